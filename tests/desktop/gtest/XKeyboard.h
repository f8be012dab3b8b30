#pragma once
// The X keyboard as other clients change it, each on an X connection of its own: the lock keys
// locked or not, and another program's grab of Esc on the root window.

// Caps Lock and Num Lock both locked, or both not (XKB); true once the server says so.
bool XSetLockKeys(bool AOn);
// Another client grabs Esc (without modifiers) on the root window and holds it, or gives it back;
// true once the server has done it.
bool XOtherClientGrabsEscape(bool ATakes);
