#pragma once
// The layout of the program's files on the system it was built for (the build picks the
// implementation: TAppLayout::Find on Linux, TAppLayout::FindWindows on Windows).
#include "TAppLayout.h"

// From the executable's path and the user's folders as the desktop service gives them
// (UserConfigFolder, UserDataFolder).
TAppLayout SystemLayout(const QString& AExecutablePath, const QString& AConfigFolder,
                        const QString& ADataFolder);
// The running executable's layout where no platform is installed (the command line).
TAppLayout RunningLayout();
