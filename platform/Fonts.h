#pragma once
// The program's fonts. "宋体" is asked for first; on systems without it the CJK fonts that are
// commonly installed follow, so Chinese captions never show as boxes.
#include <QFont>

QFont SongFont(int APixelSize, bool ABold = false);
QFont ArialFont(int APixelSize, bool ABold = false);
