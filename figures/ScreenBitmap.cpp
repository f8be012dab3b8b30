/*
 * Creates, replaces and frees the shared bitmap, and resets its drawing tools.
 */
#include "ScreenBitmap.h"

#include "platform/Platform.h"

TBitmap* ScreenBitmap = nullptr;

void AllocScreenBitmap(bool ACreate) {
  delete ScreenBitmap;
  // Nulled at once, since the placement helpers test this pointer before reading the bitmap's
  // size.
  ScreenBitmap = nullptr;
  if (ACreate) {
    ScreenBitmap =
        new TBitmap(Platform().Desktop->ScreenWidth(), Platform().Desktop->ScreenHeight());
  }
}

void ResetBitmapTools() {
  if (ScreenBitmap == nullptr) {
    return;
  }
  TCanvas& Canvas = ScreenBitmap->Canvas();
  Canvas.Brush.Color = 0xFFFFFF;
  Canvas.Pen = TPen{0x000000, 1, TPenStyle::Solid};
}
