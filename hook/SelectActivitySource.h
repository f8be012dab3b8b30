#pragma once
// Chooses where the library learns about user input.
#include "TActivitySource.h"

#include <memory>

// On a Wayland session (WAYLAND_DISPLAY set) the X server sees only the input of X clients, so
// the compositor is asked first: ext-idle-notify-v1 or org_kde_kwin_idle, then GNOME's idle
// monitor on the session bus. The X server (XInput2, else the XScreenSaver counter) is the
// source otherwise and when none of those answers. nullptr when nothing can be opened.
std::unique_ptr<IActivitySource> SelectActivitySource(IActivitySink& ASink);
