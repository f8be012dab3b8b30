#pragma once
// The arguments the script tools share: a screen size "WxH" and the picture folder.
#include "platform/Types.h"

#include <QString>
#include <optional>

// The largest screen side a tool plays a script at: every figure draws on a bitmap of the
// screen's size.
constexpr int MaxToolScreenSide = 8192;

// "WxH" (also "W×H" or "WXH"), each side 1 to MaxToolScreenSide; nothing otherwise.
std::optional<TPoint> ParseScreenSize(const QString& AText);
// The picture folder: ADir when given (with a '/' added), else the layout's Image/.
QString ToolImageDir(const QString& ADir);
