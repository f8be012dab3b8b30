#pragma once
// Graphics (service 9): a 32-bit bitmap whose pixels are colours 0x00BBGGRR and a canvas with
// the Windows GDI conventions the figures rely on:
//  - rectangles are (Left, Top, Right, Bottom) with the right and bottom edges exclusive;
//  - Rectangle fills the inside with the brush and outlines with the pen; a pen of width w draws
//    its frame inside the rectangle... (exact rule documented with the implementation);
//  - a dotted pen wider than one pixel draws solid; a one-pixel dotted pen draws every other pixel;
//  - DrawFocusRect inverts (XOR) the pixels of a dotted one-pixel frame;
//  - LineTo draws from the current position up to, but not including, its end point, and moves
//    the current position there;
//  - Ellipse fills with the brush and outlines with the pen, inscribed in its rectangle;
//  - StretchCopy copies a source rectangle onto a destination rectangle, scaling by nearest pixel.
// Everything is clipped to the bitmap; any coordinates (negative, huge) are safe.
#include "Types.h"

#include <QString>
#include <cstdint>
#include <vector>

class TBitmap;

enum class TPenStyle { Solid, Dot };

struct TPen {
  TColor Color = 0;
  int Width = 1;
  TPenStyle Style = TPenStyle::Solid;
};

struct TBrush {
  TColor Color = 0xFFFFFF; // always solid
};

class TCanvas {
public:
  explicit TCanvas(TBitmap& ABitmap) : FBitmap(ABitmap) {}
  TPen Pen;
  TBrush Brush;

  void Rectangle(int ALeft, int ATop, int ARight, int ABottom);
  void Rectangle(const TRect& ARect) { Rectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom); }
  void FillRect(const TRect& ARect);
  void Ellipse(int ALeft, int ATop, int ARight, int ABottom);
  void Ellipse(const TRect& ARect) { Ellipse(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom); }
  void MoveTo(int AX, int AY);
  void LineTo(int AX, int AY);
  void DrawFocusRect(const TRect& ARect);
  // Copies ASource of ASourceBitmap onto ADest of this canvas's bitmap, stretched.
  void StretchCopy(const TRect& ADest, const TBitmap& ASourceBitmap, const TRect& ASource);

private:
  TBitmap& FBitmap;
  TPoint FPenPos;
};

class TBitmap {
public:
  TBitmap();
  TBitmap(int AWidth, int AHeight);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // New size, filled black; false (and size 0 x 0) when the size is negative or too large.
  bool SetSize(int AWidth, int AHeight);
  TColor Pixel(int AX, int AY) const;
  void SetPixel(int AX, int AY, TColor AColor);
  // Raw rows for fast loops; each row holds Width() pixels.
  std::uint32_t* ScanLine(int AY) { return FPixels.data() + std::size_t(AY) * std::size_t(FWidth); }
  const std::uint32_t* ScanLine(int AY) const {
    return FPixels.data() + std::size_t(AY) * std::size_t(FWidth);
  }
  // Decodes a JPEG file into this bitmap (its size becomes the picture's); false, bitmap
  // unchanged, for a missing, damaged, non-JPEG or too-large file.
  bool LoadJpeg(const QString& AFileName);
  TCanvas& Canvas() { return FCanvas; }

private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<std::uint32_t> FPixels;
  TCanvas FCanvas;
};
