#include "Graphics.h"
// Placeholder bodies until the rasteriser lands.
TBitmap::TBitmap() : FCanvas(*this) {}
TBitmap::TBitmap(int AWidth, int AHeight) : FCanvas(*this) { SetSize(AWidth, AHeight); }
bool TBitmap::SetSize(int, int) { return false; }
TColor TBitmap::Pixel(int, int) const { return 0; }
void TBitmap::SetPixel(int, int, TColor) {}
bool TBitmap::LoadJpeg(const QString&) { return false; }
void TCanvas::Rectangle(int, int, int, int) {}
void TCanvas::FillRect(const TRect&) {}
void TCanvas::Ellipse(int, int, int, int) {}
void TCanvas::MoveTo(int AX, int AY) { FPenPos = {AX, AY}; }
void TCanvas::LineTo(int AX, int AY) { FPenPos = {AX, AY}; }
void TCanvas::DrawFocusRect(const TRect&) {}
void TCanvas::StretchCopy(const TRect&, const TBitmap&, const TRect&) {}
