#pragma once
// Screens: the monitors and the placing of our full-screen and figure windows, in device pixels
// (the screen's physical pixels), whatever scale factor the desktop uses. Coordinates have the
// primary monitor's top-left corner at 0,0; other monitors may lie at negative coordinates.
#include "Types.h"

#include <functional>
#include <vector>

class QWidget;

class IScreens {
public:
  virtual ~IScreens() = default;
  // Every monitor, the primary one first; empty when there is no screen.
  virtual std::vector<TRect> Monitors() = 0;
  // Moves and sizes the top-level AWindow so that it covers ABounds exactly: one pixel of a
  // surface the window paints at its device pixel ratio is one pixel of the screen.
  virtual void PlaceWindow(QWidget& AWindow, const TRect& ABounds) = 0;
  // Places the top-level AWindow over the monitor AMonitor and asks the window manager for its
  // full-screen state, so that it covers the desktop's panels and docks there too; a window
  // manager keeps a full-screen window where it put it, so moving one to another monitor takes
  // it out of that state first.
  virtual void CoverMonitor(QWidget& AWindow, const TRect& AMonitor) = 0;
  // Where AWindow lies, in the same coordinates.
  virtual TRect WindowBounds(QWidget& AWindow) = 0;
  // AHandler runs after a monitor was added, removed, moved or resized.
  virtual void SetOnChange(std::function<void()> AHandler) = 0;
};
