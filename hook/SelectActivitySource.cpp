/*
 * Begin keeps the first connection it can open, and Finish asks it to watch, falling from the
 * compositor to the idle monitor to the X server as each one declines. Finish hands the source
 * over by moving it out, so it serves one call per Begin.
 */
#include "SelectActivitySource.h"

#include "TMutterIdleSource.h"
#include "TWaylandIdleSource.h"
#include "TX11Source.h"
#include "WaitForAnswer.h"

#include <cstdlib>

TActivitySourceChoice::TActivitySourceChoice(IActivitySink& ASink) : FSink(ASink) {}

TActivitySourceChoice::~TActivitySourceChoice() = default;

bool TActivitySourceChoice::Begin() {
  const char* Wayland = std::getenv("WAYLAND_DISPLAY");
  FWaylandSession = Wayland && *Wayland;
  if (FWaylandSession) {
    if ((FWayland = TWaylandIdleSource::Connect(FSink))) {
      return true;
    }
    if ((FMutter = TMutterIdleSource::Connect(FSink))) {
      return true;
    }
  }
  FReady = TX11Source::Open(FSink);
  return FReady != nullptr;
}

std::unique_ptr<IActivitySource> TActivitySourceChoice::Finish(int AStopFd) {
  if (FReady) {
    return std::move(FReady);
  }
  if (FWayland) {
    if (FWayland->Watch(AStopFd)) {
      return std::move(FWayland);
    }
    FWayland.reset();
    if (StopAsked(AStopFd)) {
      return nullptr;
    }
    // The compositor has neither idle protocol: GNOME Shell's monitor may be on the bus.
    FMutter = TMutterIdleSource::Connect(FSink);
  }
  if (FMutter) {
    if (FMutter->Watch(AStopFd)) {
      return std::move(FMutter);
    }
    FMutter.reset();
    // Watch returns false for a stop as well as for a refusal, so the two are told apart here;
    // otherwise a stop would go on to open the X server.
    if (StopAsked(AStopFd)) {
      return nullptr;
    }
  }
  return TX11Source::Open(FSink);
}
