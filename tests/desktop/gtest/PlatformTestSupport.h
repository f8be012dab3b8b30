#pragma once
// Helpers of the desktop suite: the installed desktop platform, the program folder, external
// tools (xdotool, xprop) and waiting on the real event loop.
#include "platform/desktop/TDesktopPlatform.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <qwindowdefs.h>
#include <vector>

TDesktopPlatform& Desktop();
// The copy of the program folder the test runs on, ending in '/'.
QString TestAppDir();
// Runs a tool to its end; its standard output, trimmed.
QString RunTool(const QString& AProgram, const QStringList& AArguments);
// A window's place on the X screen by xwininfo: absolute position and size.
QRect XGeometry(WId AWindow);
// The monitors as RandR lists them, in X screen pixels, the primary one first.
std::vector<QRect> XMonitors();
// How long a test waits for what it expects to happen (a window exposed or activated, a pixel,
// a message, a process): on a loaded machine the window manager, the X server and the bus can
// take seconds. The wait ends as soon as the thing happens.
constexpr int WaitLimitMs = 30000;
// Runs the event loop until APredicate holds or ALimitMs passed; true if it held.
bool WaitFor(const std::function<bool()>& APredicate, int ALimitMs);
// Runs the event loop until ATimes() holds a time after AAt or ALimitMs passed; the first such
// time, or nothing.
std::optional<std::int64_t> WaitTimeAfter(const std::function<std::vector<std::int64_t>()>& ATimes,
                                          std::int64_t AAt, int ALimitMs);
// Runs the event loop for AMs.
void Spin(int AMs);
// Runs this test program again with only the named (disabled) helper test; returns its exit code.
int RunHelper(const QString& ATest, QString* AOutput = nullptr);
