#pragma once
// Graphics: a 32-bit bitmap whose pixels are colours 0x00BBGGRR and a canvas that
// follows the Windows GDI conventions the figures rely on:
//  - rectangles are (Left, Top, Right, Bottom) with the right and bottom edges exclusive;
//  - Rectangle fills the inside with the brush and outlines with the pen. A pen of width <= 1
//    draws a one-pixel frame on the rectangle's outermost pixels (columns Left and Right - 1,
//    rows Top and Bottom - 1). A wider pen of width w is centred on that frame: the left band
//    covers columns Left - w / 2 ... Left - w / 2 + w - 1 and the right band mirrors it, so half
//    the pen lies outside the rectangle (as for a GDI PS_SOLID pen). A rectangle given with
//    Right < Left or Bottom < Top is normalised first; an empty one draws nothing;
//  - a dotted pen wider than one pixel draws solid; a one-pixel dotted pen sets every other pixel
//    along its path, starting with the first (the gaps of a dotted Rectangle frame show the brush);
//  - DrawFocusRect inverts (XOR 0xFFFFFF) the pixels of a one-pixel frame whose x + y is even,
//    so drawing it twice restores the pixels; it ignores pen and brush;
//  - LineTo draws from the current position up to, but not including, its end point, and moves
//    the current position there. A pen of width w > 1 draws a band w pixels across, centred like
//    the rectangle's bands (columns x - w / 2 ... x - w / 2 + w - 1 for a vertical line), with flat
//    ends: the band runs from the start point to the end point, end excluded. A slanted wide line
//    is a trail of pen squares at most 64 pixels wide. Gaps of a dotted line are left unchanged;
//  - Ellipse is inscribed in its rectangle: filled with the brush and outlined with the pen, the
//    outline centred on the curve through the outermost pixels' centres (width <= 1: one pixel
//    inside the rectangle); its outline is always solid;
//  - StretchCopy copies a source rectangle onto a destination rectangle by nearest pixel; parts of
//    the source outside the source bitmap leave the destination pixels as they were.
// Everything is clipped to the bitmap; any int coordinates (negative, near the 32-bit limits) are
// safe and never loop over pixels that lie outside the bitmap.
#include "Types.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <vector>

class TBitmap;

// How far a picture may be decoded. A picture of more than MaxPixels pixels is refused before
// decoding. A progressive picture larger than the target area is decoded reduced (by 2, 4 or 8,
// libjpeg's scaled decoding) to the smallest size that still covers that area; it is stretched
// over the area anyway, and a progressive decode holds the whole picture's coefficients besides.
// The bitmap still takes the picture's own size, the reduced pixels widened over it.
struct TJpegLimits {
  std::int64_t MaxPixels = std::int64_t(64) * 1024 * 1024;
  int TargetWidth = 0; // 0: no target, full size
  int TargetHeight = 0;
};

// Page-aligned pixel storage. Two bitmaps whose rows lie a few bytes apart modulo the page size
// make row copies several times slower (the processor mistakes loads for dependent stores).
template <class T> struct TPageAllocator {
  using value_type = T;
  static constexpr std::size_t Alignment = 4096;
  TPageAllocator() = default;
  template <class U> TPageAllocator(const TPageAllocator<U>&) noexcept {}
  T* allocate(std::size_t ACount) {
    return static_cast<T*>(::operator new(ACount * sizeof(T), std::align_val_t(Alignment)));
  }
  void deallocate(T* APointer, std::size_t) noexcept {
    ::operator delete(APointer, std::align_val_t(Alignment));
  }
  template <class U> bool operator==(const TPageAllocator<U>&) const noexcept { return true; }
};
using TPixelStore = std::vector<std::uint32_t, TPageAllocator<std::uint32_t>>;

// Memory for a bitmap's pixels that its owner hands out: memory the display reads as it is, or
// memory kept from one bitmap to the next.
class TPixelMemory {
public:
  virtual ~TPixelMemory() = default;
  virtual std::uint32_t* Pixels() = 0;
  virtual std::size_t Bytes() const = 0;
};
// Gives memory of at least the bytes asked for; null, and the bitmap takes its own.
using TPixelSource = std::function<std::unique_ptr<TPixelMemory>(std::size_t)>;

// Sets ACount pixels from APixels on to AValue, at the speed of the memory.
void FillPixels(std::uint32_t* APixels, std::size_t ACount, std::uint32_t AValue);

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
  void Rectangle(const TRect& ARect) {
    Rectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
  }
  // The pixels of Rectangle(ARect) outside AKeep, for a caller that writes every pixel of AKeep
  // itself: the same picture with those pixels written once.
  void RectangleAround(const TRect& ARect, const TRect& AKeep);
  // Fills with the brush, no outline; an empty or inverted rectangle fills nothing.
  void FillRect(const TRect& ARect);
  // The pixels of FillRect(ABackdrop) in ABackdropColor followed by FillRect(ARect), with each
  // pixel written once.
  void FillRectOver(const TRect& ARect, const TRect& ABackdrop, TColor ABackdropColor);
  void Ellipse(int ALeft, int ATop, int ARight, int ABottom);
  void Ellipse(const TRect& ARect) { Ellipse(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom); }
  // The pixels of FillRect(ABackdrop) in ABackdropColor followed by Ellipse(AEllipse), with
  // each pixel written once.
  void EllipseOver(const TRect& AEllipse, const TRect& ABackdrop, TColor ABackdropColor);
  void MoveTo(int AX, int AY);
  void LineTo(int AX, int AY);
  TPoint PenPos() const { return FPenPos; }
  void DrawFocusRect(const TRect& ARect);
  // Copies ASource of ASourceBitmap onto ADest of this canvas's bitmap, stretched. Same sizes copy
  // whole rows at once; negative or zero sizes copy nothing.
  void StretchCopy(const TRect& ADest, const TBitmap& ASourceBitmap, const TRect& ASource);

private:
  void EllipseOn(int ALeft, int ATop, int ARight, int ABottom, const TRect* ABackdrop,
                 TColor ABackdropColor);
  // AKeep: pixels left as they are (none when null).
  void RectangleExcept(int ALeft, int ATop, int ARight, int ABottom, const TRect* AKeep);
  void FrameBands(std::int64_t ALeft, std::int64_t ATop, std::int64_t ARight, std::int64_t ABottom,
                  const TRect* AKeep);
  void DottedFrame(std::int64_t ALeft, std::int64_t ATop, std::int64_t ARight, std::int64_t ABottom,
                   const TRect* AKeep);
  TBitmap& FBitmap;
  TPoint FPenPos;
};

class TBitmap {
public:
  // Largest side and largest pixel count (256 MiB of pixels) a bitmap accepts.
  static constexpr int MaxSide = 16384;
  static constexpr std::int64_t MaxPixels = std::int64_t(64) * 1024 * 1024;
  // Rows hold each colour as 0xFFRRGGBB, the layout of QImage::Format_RGB32 and of the X
  // server's 24-bit visual, so that a row reaches a window by plain copies. Stored and ColorOf
  // convert between that and a TColor 0x00BBGGRR.
  static constexpr std::uint32_t Opaque = 0xFF000000u;
  static constexpr std::uint32_t Stored(TColor AColor) {
    return Opaque | (AColor & 0xFFu) << 16 | (AColor & 0xFF00u) | (AColor >> 16 & 0xFFu);
  }
  static constexpr TColor ColorOf(std::uint32_t AStored) {
    return (AStored & 0xFFu) << 16 | (AStored & 0xFF00u) | (AStored >> 16 & 0xFFu);
  }

  TBitmap();
  TBitmap(int AWidth, int AHeight);
  // Every size the bitmap takes from now on has its memory from ASource first.
  void SetPixelSource(TPixelSource ASource) { FSource = std::move(ASource); }
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // New size, filled black; false (and size 0 x 0) when the size is negative or too large.
  bool SetSize(int AWidth, int AHeight);
  // The colour at (AX, AY); 0 outside the bitmap.
  TColor Pixel(int AX, int AY) const;
  // Ignored outside the bitmap.
  void SetPixel(int AX, int AY, TColor AColor);
  // Raw rows for fast loops (stored values, see Stored); each row holds Width() pixels.
  std::uint32_t* ScanLine(int AY) { return FData + std::size_t(AY) * std::size_t(FWidth); }
  const std::uint32_t* ScanLine(int AY) const {
    return FData + std::size_t(AY) * std::size_t(FWidth);
  }
  // Decodes a JPEG file into this bitmap (its size becomes the picture's); false, bitmap
  // unchanged, for a missing, damaged, truncated, non-JPEG or too-large file (Jpeg.cpp).
  bool LoadJpeg(const QString& AFileName, const TJpegLimits& ALimits = {});
  TCanvas& Canvas() { return FCanvas; }

private:
  // The bitmap's pixels become APixels, in memory of its own.
  void TakePixels(TPixelStore& APixels);
  int FWidth = 0;
  int FHeight = 0;
  // The pixels lie in FMemory when the source gave some, else in FPixels; FData is the first.
  TPixelStore FPixels;
  std::unique_ptr<TPixelMemory> FMemory;
  std::uint32_t* FData = nullptr;
  TPixelSource FSource;
  TCanvas FCanvas;
};
