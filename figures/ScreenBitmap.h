#pragma once
// The one off-screen bitmap all figures compose on, in screen coordinates. Null while no
// visualization runs.
#include "platform/Graphics.h"

#include <cstddef>
#include <memory>

extern TBitmap* ScreenBitmap;

// True: creates ScreenBitmap at the primary screen's size (it must be absent); false: frees it.
void AllocScreenBitmap(bool ACreate);
// Brush solid white, pen solid black of width 1, on ScreenBitmap's canvas.
void ResetBitmapTools();
// Memory for a bitmap that windows show (ScreenBitmap, a figure window's own surface): the
// screens service's where it has some the display reads as it is. While ScreenBitmap exists,
// memory given back is kept for the next such bitmap, so that a figure starting meets pages
// that are already there rather than a screen's worth of page faults in its first tick.
std::unique_ptr<TPixelMemory> ShownPixels(std::size_t ABytes);
