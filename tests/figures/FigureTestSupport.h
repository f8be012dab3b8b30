#pragma once
// What the figure tests share: the drawing surface for the length of a test, and two colours.
#include "figures/ScreenBitmap.h"

inline constexpr TColor Black = 0x000000;
inline constexpr TColor White = 0xFFFFFF;

// ScreenBitmap at the fake screen's size while the object lives.
struct TScreenBitmapScope {
  TScreenBitmapScope() { AllocScreenBitmap(true); }
  ~TScreenBitmapScope() { AllocScreenBitmap(false); }
};
