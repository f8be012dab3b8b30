#pragma once
// Chooses where the library learns about user input, in two steps so that the caller's thread
// never waits for a compositor's or a bus's answer.
#include "TActivitySource.h"

#include <memory>

class TMutterIdleSource;
class TWaylandIdleSource;

// On a Wayland session (WAYLAND_DISPLAY set) the X server sees only the input of X clients, so
// the compositor is asked first: ext-idle-notify-v1 or org_kde_kwin_idle, then GNOME's idle
// monitor on the session bus. The X server (XInput2, else the XScreenSaver counter) is the
// source otherwise and when none of those offers a way. However slowly the compositor or the
// monitor answers, the answer is waited for: a slow Wayland session never ends up with the X
// server's view of it.
class TActivitySourceChoice {
public:
  explicit TActivitySourceChoice(IActivitySink& ASink);
  ~TActivitySourceChoice();
  TActivitySourceChoice(const TActivitySourceChoice&) = delete;
  TActivitySourceChoice& operator=(const TActivitySourceChoice&) = delete;

  // On the caller's thread: connects to what can be reached without waiting for an answer (on
  // a Wayland session the compositor, or the session bus when no compositor is there; else the
  // X server). false when nothing can be reached.
  bool Begin();
  // On the watcher's thread, after a successful Begin: waits for the answers and returns the
  // source; nullptr when none offers a way or AStopFd became readable meanwhile.
  std::unique_ptr<IActivitySource> Finish(int AStopFd);

private:
  IActivitySink& FSink;
  std::unique_ptr<TWaylandIdleSource> FWayland;
  std::unique_ptr<TMutterIdleSource> FMutter;
  std::unique_ptr<IActivitySource> FReady;
  bool FWaylandSession = false;
};
