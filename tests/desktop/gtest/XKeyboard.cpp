#include "XKeyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {
Display* GOther = nullptr; // the other client, while it holds Esc
} // namespace

bool XSetLockKeys(bool AOn) {
  Display* X = XOpenDisplay(nullptr);
  if (!X) {
    return false;
  }
  const unsigned NumLock = XkbKeysymToModifiers(X, XK_Num_Lock);
  const unsigned Locks = LockMask | NumLock;
  XkbLockModifiers(X, XkbUseCoreKbd, Locks, AOn ? Locks : 0);
  XkbStateRec State{};
  const bool Read = XkbGetState(X, XkbUseCoreKbd, &State) == Success;
  XCloseDisplay(X);
  return NumLock != 0 && Read && (State.locked_mods & Locks) == (AOn ? Locks : 0);
}

bool XOtherClientGrabsEscape(bool ATakes) {
  if (!ATakes) {
    if (GOther) {
      // Given back before the connection goes, so that no later request of another client can
      // come before it.
      XUngrabKey(GOther, AnyKey, AnyModifier, DefaultRootWindow(GOther));
      XSync(GOther, False);
      XCloseDisplay(GOther);
      GOther = nullptr;
    }
    return true;
  }
  if (!GOther) {
    GOther = XOpenDisplay(nullptr);
  }
  if (!GOther) {
    return false;
  }
  XGrabKey(GOther, XKeysymToKeycode(GOther, XK_Escape), 0, DefaultRootWindow(GOther), False,
           GrabModeAsync, GrabModeAsync);
  XSync(GOther, False);
  return true;
}
