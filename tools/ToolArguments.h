#pragma once
// What the command-line tools share: a screen size "WxH", the picture folder, and writing
// their answer.
#include "platform/Types.h"

#include <QString>
#include <cstdio>
#include <optional>

// The largest screen side a tool plays a script at: every figure draws on a bitmap of the
// screen's size.
constexpr int MaxToolScreenSide = 8192;

// "WxH" (also "W×H" or "WXH"), each side 1 to MaxToolScreenSide; nothing otherwise.
std::optional<TPoint> ParseScreenSize(const QString& AText);
// The picture folder: ADir when given (with a '/' added), else the layout's Image/.
QString ToolImageDir(const QString& ADir);
// Writes AText in UTF-8 and flushes: 0 when it was written whole, 1 otherwise (a closed pipe, a
// full disk).
int WriteText(std::FILE* AStream, const QString& AText);
