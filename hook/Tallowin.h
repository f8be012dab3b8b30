#pragma once
// The activity hook library's exports, bound by name at run time: between SetUserHook and
// UserUnHook the library posts AMessage to AWindow about once a second while the user works
// with keyboard or mouse, in any application on the X display.
#include <cstdint>

extern "C" {
// Nonzero on success; fails when the X display cannot be opened or the program exports no
// MvPostMessage. A second call replaces the window and message.
int SetUserHook(std::uintptr_t AWindow, unsigned AMessage);
// Stops the watcher and waits for its thread; without a hook, nothing happens.
void UserUnHook();
}
