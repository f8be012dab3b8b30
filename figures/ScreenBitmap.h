#pragma once
// The one off-screen bitmap all figures compose on, in screen coordinates. Null while no
// visualization runs.
#include "platform/Graphics.h"

extern TBitmap* ScreenBitmap;

// True: creates ScreenBitmap at the primary screen's size (it must be absent); false: frees it.
void AllocScreenBitmap(bool ACreate);
// Brush solid white, pen solid black of width 1, on ScreenBitmap's canvas.
void ResetBitmapTools();
