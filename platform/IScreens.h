#pragma once
// Screens: the monitors and the placing of our full-screen and figure windows, in device pixels
// (the screen's physical pixels), whatever scale factor the desktop uses. Coordinates have the
// primary monitor's top-left corner at 0,0; other monitors may lie at negative coordinates.
#include "Graphics.h"
#include "Types.h"

#include <cstddef>
#include <functional>
#include <memory>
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

  // Showing bitmaps in windows. Where the platform can hand a bitmap's own memory to the display,
  // a window's pixels go there by ShowPixels, with no copy of the program's own (the toolkit's
  // backing store would be one); elsewhere windows paint through the toolkit and these keep
  // their defaults.
  // Memory of at least ABytes the display reads as it is, for a bitmap that windows show, each
  // block its own; null where there is none, for no bytes, and for more than can be had.
  virtual std::unique_ptr<TPixelMemory> ShownPixels(std::size_t /*ABytes*/) { return nullptr; }
  // Whether windows show their pixels by ShowPixels and ShowBlack.
  virtual bool ShowsPixels() { return false; }
  // Puts ASource of ABitmap (clipped to it, and to the window) at ATo in AWindow's client area,
  // in device pixels, and returns once the display has taken the pixels, so that the bitmap may
  // change again; a bitmap without pixels shows nothing.
  virtual void ShowPixels(QWidget& /*AWindow*/, const TBitmap& /*ABitmap*/,
                          const TRect& /*ASource*/, TPoint /*ATo*/) {}
  // Fills what of ARect lies in AWindow's client area black, in device pixels; the fill
  // reaches the screen with no later call.
  virtual void ShowBlack(QWidget& /*AWindow*/, const TRect& /*ARect*/) {}
};
