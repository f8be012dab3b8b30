#pragma once
// Placing a figure's window over its screen rectangle. Figure rectangles may reach far beyond
// the screen; only the part on the screen can be seen, so the window covers just that part.
// This also keeps window managers from pushing a partly off-screen window back on screen.
#include "ScreenBitmap.h"
#include "TFigureWindow.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Sums of coordinates and steps are taken in 64 bits and brought back into int range with this,
// so extreme script values neither overflow nor wrap around.
inline int ClampToInt(std::int64_t AValue) {
  return int(std::clamp<std::int64_t>(AValue, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
}

// The rectangle reaching AHalfWidth and AHalfHeight from the centre each way, in int range.
inline TRect RectAround(std::int64_t ACenterX, std::int64_t ACenterY, std::int64_t AHalfWidth,
                        std::int64_t AHalfHeight) {
  return {ClampToInt(ACenterX - AHalfWidth), ClampToInt(ACenterY - AHalfHeight),
          ClampToInt(ACenterX + AHalfWidth), ClampToInt(ACenterY + AHalfHeight)};
}

// The square of half side AHalf around the centre, in int range.
inline TRect SquareAround(std::int64_t ACenterX, std::int64_t ACenterY, std::int64_t AHalf) {
  return RectAround(ACenterX, ACenterY, AHalf, AHalf);
}

// The part of ARect inside (0, 0, AWidth, AHeight); empty (all zero) when none is.
inline TRect VisibleArea(const TRect& ARect, int AWidth, int AHeight) {
  const int L = std::max(ARect.Left, 0);
  const int T = std::max(ARect.Top, 0);
  const int R = std::min(ARect.Right, AWidth);
  const int B = std::min(ARect.Bottom, AHeight);
  if (L >= R || T >= B) {
    return {};
  }
  return {L, T, R, B};
}

// The part of ARect that lies on ScreenBitmap.
inline TRect VisibleArea(const TRect& ARect) {
  return ScreenBitmap ? VisibleArea(ARect, ScreenBitmap->Width(), ScreenBitmap->Height()) : TRect{};
}

// Moves and sizes AWindow over the part of ARect inside (0, 0, AWidth, AHeight) and returns
// that part.
inline TRect PlaceFigureWindow(TFigureWindow& AWindow, const TRect& ARect, int AWidth,
                               int AHeight) {
  const TRect Visible = VisibleArea(ARect, AWidth, AHeight);
  AWindow.SetBounds(Visible.Left, Visible.Top, Visible.Width(), Visible.Height());
  return Visible;
}

// The same over the part of ARect that lies on ScreenBitmap.
inline TRect PlaceFigureWindow(TFigureWindow& AWindow, const TRect& ARect) {
  return ScreenBitmap
             ? PlaceFigureWindow(AWindow, ARect, ScreenBitmap->Width(), ScreenBitmap->Height())
             : PlaceFigureWindow(AWindow, ARect, 0, 0);
}
