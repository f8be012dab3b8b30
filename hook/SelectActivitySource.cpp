/*
 * Tries the input sources in order and returns the first that opens; an empty WAYLAND_DISPLAY
 * counts as unset and leads straight to X11.
 */
#include "SelectActivitySource.h"

#include "TMutterIdleSource.h"
#include "TWaylandIdleSource.h"
#include "TX11Source.h"

#include <cstdlib>

std::unique_ptr<IActivitySource> SelectActivitySource(IActivitySink& ASink) {
  const char* Wayland = std::getenv("WAYLAND_DISPLAY");
  if (Wayland && *Wayland) {
    if (auto Source = TWaylandIdleSource::Open(ASink)) {
      return Source;
    }
    if (auto Source = TMutterIdleSource::Open(ASink)) {
      return Source;
    }
  }
  return TX11Source::Open(ASink);
}
