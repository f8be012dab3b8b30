#include "ScreenBitmap.h"
// Placeholder bodies until the figures land.
TBitmap* ScreenBitmap = nullptr;
void AllocScreenBitmap(bool) {}
void ResetBitmapTools() {}
