#pragma once
// The Esc key taken from the whole desktop for a while, whichever window has the keyboard: an
// eye break, whose window never takes the keyboard, ends by Esc pressed in the user's own
// window. While the key is taken it reaches no window, so it is taken only for that while and
// given back the moment it ends.
#include <functional>

class IKeyGrab {
public:
  virtual ~IKeyGrab() = default;
  // Takes Esc, also with Caps Lock or Num Lock on, until ReleaseEscape; AOnPress hears each
  // press, from the event loop, never from inside a call of this service. False when the key
  // cannot be taken (another program holds it, or the session gives no program keys meant for
  // another: a Wayland session), and nothing is heard; the key then goes on to its window.
  // Taking it again while taken only replaces AOnPress.
  virtual bool GrabEscape(std::function<void()> AOnPress) = 0;
  // Gives the key back: it reaches the window with the keyboard again. Nothing when not taken.
  virtual void ReleaseEscape() = 0;
};
