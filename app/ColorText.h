#pragma once
// A colour said in words, for assistive tools: its nearest plain name and its red, green and blue
// levels, e.g. "白色 (255, 255, 255)".
#include "platform/Types.h"

#include <QString>

QString ColorText(TColor AColor);
