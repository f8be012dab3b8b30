#pragma once
// The activity hook library's exports, bound by name at run time: between SetUserHook and
// UserUnHook the library posts AMessage to AWindow about once a second while the user works
// with keyboard or mouse, in any application of the session.
#include <cstdint>

extern "C" {
// Nonzero on success; fails when no activity source can be reached or the program exports no
// MvPostMessage. It waits for no answer of a compositor or bus: the source is chosen on the
// library's own thread. A second call replaces the window and message.
int SetUserHook(std::uintptr_t AWindow, unsigned AMessage);
// Stops the watcher and waits for its thread; without a hook, nothing happens.
void UserUnHook();
// The name of the source the hook watches ("ext-idle-notify-v1", "org_kde_kwin_idle",
// "org.gnome.Mutter.IdleMonitor", "XInput2" or "XScreenSaver"); empty without a hook, while
// the source is being chosen, and when none offers a way. The text
// lives as long as the library.
const char* UserHookSource();
}
