#pragma once
// Placing a figure's window over its screen rectangle. Figure rectangles may reach far beyond
// the screen (or beyond int range when computed from extreme placements); only the part on
// ScreenBitmap can be seen, so the window covers just that part and copies it unstretched.
// This also keeps window managers from pushing a partly off-screen window back on screen.
#include "ScreenBitmap.h"
#include "TFigureWindow.h"

#include <algorithm>
#include <cstdint>
#include <limits>

inline int ClampToInt(std::int64_t AValue) {
  return int(std::clamp<std::int64_t>(AValue, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
}

// The part of (ALeft, ATop, ARight, ABottom) that lies on ScreenBitmap; empty (all zero) when
// none does.
inline TRect VisibleArea(std::int64_t ALeft, std::int64_t ATop, std::int64_t ARight,
                         std::int64_t ABottom) {
  const std::int64_t W = ScreenBitmap ? ScreenBitmap->Width() : 0;
  const std::int64_t H = ScreenBitmap ? ScreenBitmap->Height() : 0;
  const std::int64_t L = std::max<std::int64_t>(ALeft, 0);
  const std::int64_t T = std::max<std::int64_t>(ATop, 0);
  const std::int64_t R = std::min(ARight, W);
  const std::int64_t B = std::min(ABottom, H);
  if (L >= R || T >= B) {
    return {};
  }
  return {int(L), int(T), int(R), int(B)};
}

// Moves and sizes AWindow over the visible part of the rectangle and returns that part.
inline TRect PlaceFigureWindow(TFigureWindow& AWindow, std::int64_t ALeft, std::int64_t ATop,
                               std::int64_t ARight, std::int64_t ABottom) {
  const TRect Visible = VisibleArea(ALeft, ATop, ARight, ABottom);
  AWindow.SetBounds(Visible.Left, Visible.Top, Visible.Width(), Visible.Height());
  return Visible;
}
