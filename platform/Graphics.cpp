#include "Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Int64 = std::int64_t;
// Products of two 33-bit coordinates do not fit in 64 bits.
__extension__ using Int128 = __int128;

constexpr Int64 MaxSlantedPenWidth = 64;
// Fills of at least this many pixels (16 MiB), and the rows of bitmaps as large, do not stay in
// the caches; the string fill pays off from rows of 2 KiB on.
constexpr std::size_t StringFillPixels = std::size_t(4) * 1024 * 1024;
constexpr std::size_t StringFillRowPixels = 512;

Int64 ClampTo(Int64 AValue, Int64 ALow, Int64 AHigh) {
  return std::min(std::max(AValue, ALow), AHigh);
}

// Fills ACount pixels with AValue; a run of at least AStringFrom pixels by the processor's string
// fill, which writes whole lines without reading them first, as glibc's memset does. That wins
// where the pixels do not stay in the caches; within them, SSE2 stores keep the lines there for
// the copy that follows.
void FillRun(std::uint32_t* APixels, std::size_t ACount, std::uint32_t AValue,
             [[maybe_unused]] std::size_t AStringFrom) {
  std::uint32_t* P = APixels;
  std::uint32_t* const End = APixels + ACount;
#if defined(__SSE2__)
  // Aligned 16-byte stores, four to a step: the compiler writes std::fill 4 bytes at a time.
  while (P < End && (reinterpret_cast<std::uintptr_t>(P) & 15u) != 0) {
    *P++ = AValue;
  }
  const __m128i V = _mm_set1_epi32(int(AValue));
#if defined(__x86_64__)
  if (std::size_t(End - P) >= AStringFrom) {
    std::size_t Count = std::size_t(End - P);
    asm volatile("rep stosl" : "+D"(P), "+c"(Count) : "a"(AValue) : "memory");
    return;
  }
#endif
  for (; End - P >= 16; P += 16) {
    _mm_store_si128(reinterpret_cast<__m128i*>(P), V);
    _mm_store_si128(reinterpret_cast<__m128i*>(P + 4), V);
    _mm_store_si128(reinterpret_cast<__m128i*>(P + 8), V);
    _mm_store_si128(reinterpret_cast<__m128i*>(P + 12), V);
  }
  for (; End - P >= 4; P += 4) {
    _mm_store_si128(reinterpret_cast<__m128i*>(P), V);
  }
#endif
  while (P < End) {
    *P++ = AValue;
  }
}

// Where the string fill starts paying off for rows of ABitmap.
std::size_t StringFillFrom(const TBitmap& ABitmap) {
  return std::size_t(ABitmap.Width()) * std::size_t(ABitmap.Height()) >= StringFillPixels
             ? StringFillRowPixels
             : StringFillPixels;
}

// Fills the box [ALeft, ARight) x [ATop, ABottom), clipped to the bitmap.
void FillBox(TBitmap& ABitmap, Int64 ALeft, Int64 ATop, Int64 ARight, Int64 ABottom,
             TColor AColor) {
  const Int64 L = std::max<Int64>(ALeft, 0);
  const Int64 T = std::max<Int64>(ATop, 0);
  const Int64 R = std::min<Int64>(ARight, ABitmap.Width());
  const Int64 B = std::min<Int64>(ABottom, ABitmap.Height());
  if (L >= R || T >= B) {
    return;
  }
  const std::uint32_t Value = TBitmap::Stored(AColor);
  const std::size_t StringFrom = StringFillFrom(ABitmap);
  if (L == 0 && R == ABitmap.Width()) {
    // Whole rows lie end to end.
    FillRun(ABitmap.ScanLine(int(T)), std::size_t(B - T) * std::size_t(R), Value, StringFrom);
    return;
  }
  for (Int64 Y = T; Y < B; ++Y) {
    FillRun(ABitmap.ScanLine(int(Y)) + L, std::size_t(R - L), Value, StringFrom);
  }
}

// FillBox of the part of the box outside AKeep (none: the whole box): the rows above and below
// AKeep, then the columns beside it.
void FillBoxExcept(TBitmap& ABitmap, Int64 ALeft, Int64 ATop, Int64 ARight, Int64 ABottom,
                   TColor AColor, const TRect* AKeep) {
  if (!AKeep || AKeep->Left >= AKeep->Right || AKeep->Top >= AKeep->Bottom) {
    FillBox(ABitmap, ALeft, ATop, ARight, ABottom, AColor);
    return;
  }
  const Int64 KT = std::clamp<Int64>(AKeep->Top, ATop, std::max(ATop, ABottom));
  const Int64 KB = std::clamp<Int64>(AKeep->Bottom, KT, std::max(ATop, ABottom));
  FillBox(ABitmap, ALeft, ATop, ARight, KT, AColor);
  FillBox(ABitmap, ALeft, KB, ARight, ABottom, AColor);
  FillBox(ABitmap, ALeft, KT, std::min<Int64>(ARight, AKeep->Left), KB, AColor);
  FillBox(ABitmap, std::max<Int64>(ALeft, AKeep->Right), KT, ARight, KB, AColor);
}

bool Inside(const TRect* AKeep, Int64 AX, Int64 AY) {
  return AKeep && AX >= AKeep->Left && AX < AKeep->Right && AY >= AKeep->Top && AY < AKeep->Bottom;
}

void PutPixel(TBitmap& ABitmap, Int64 AX, Int64 AY, TColor AColor) {
  if (AX >= 0 && AY >= 0 && AX < ABitmap.Width() && AY < ABitmap.Height()) {
    ABitmap.ScanLine(int(AY))[AX] = TBitmap::Stored(AColor);
  }
}

void InvertPixel(TBitmap& ABitmap, Int64 AX, Int64 AY) {
  if (AX >= 0 && AY >= 0 && AX < ABitmap.Width() && AY < ABitmap.Height()) {
    ABitmap.ScanLine(int(AY))[AX] ^= 0x00FFFFFFu;
  }
}

// Rounds AValue / ADivisor to the nearest integer, halves up; ADivisor > 0.
Int64 DivideRounded(Int128 AValue, Int128 ADivisor) {
  const Int128 Twice = 2 * AValue + ADivisor;
  Int128 Quotient = Twice / (2 * ADivisor);
  if (Twice % (2 * ADivisor) < 0) {
    --Quotient;
  }
  return Int64(Quotient);
}

// Horizontal span of the ellipse with centre ACx and radii ARx, ARy at pixel row centre ADy
// (relative to the centre); false when the row misses it.
bool EllipseSpan(double ACx, double ARx, double ARy, double ADy, Int64& AFrom, Int64& ATo) {
  if (ARx <= 0 || ARy <= 0) {
    return false;
  }
  const double T = 1.0 - (ADy / ARy) * (ADy / ARy);
  if (T < 0) {
    return false;
  }
  const double Half = ARx * std::sqrt(T);
  AFrom = Int64(std::ceil(ACx - Half - 0.5));
  ATo = Int64(std::floor(ACx + Half - 0.5));
  return AFrom <= ATo;
}

void NormaliseRect(Int64& ALeft, Int64& ATop, Int64& ARight, Int64& ABottom) {
  if (ARight < ALeft) {
    std::swap(ALeft, ARight);
  }
  if (ABottom < ATop) {
    std::swap(ATop, ABottom);
  }
}

} // namespace

void FillPixels(std::uint32_t* APixels, std::size_t ACount, std::uint32_t AValue) {
  FillRun(APixels, ACount, AValue, StringFillPixels);
}

TBitmap::TBitmap() : FCanvas(*this) {}

TBitmap::TBitmap(int AWidth, int AHeight) : FCanvas(*this) {
  SetSize(AWidth, AHeight);
}

bool TBitmap::SetSize(int AWidth, int AHeight) {
  const bool Fits = AWidth >= 0 && AHeight >= 0 && AWidth <= MaxSide && AHeight <= MaxSide &&
                    Int64(AWidth) * AHeight <= MaxPixels;
  FMemory.reset();
  FData = nullptr;
  if (Fits) {
    const std::size_t Count = std::size_t(AWidth) * std::size_t(AHeight);
    try {
      if (FSource && Count > 0) {
        FMemory = FSource(Count * sizeof(std::uint32_t));
      }
      if (FMemory) {
        FPixels.clear();
        FPixels.shrink_to_fit();
        FData = FMemory->Pixels();
        FillPixels(FData, Count, Opaque);
      } else {
        FPixels.assign(Count, Opaque);
        FData = FPixels.data();
      }
      FWidth = AWidth;
      FHeight = AHeight;
      return true;
    } catch (const std::bad_alloc&) {
    }
  }
  FPixels.clear();
  FPixels.shrink_to_fit();
  FWidth = 0;
  FHeight = 0;
  return false;
}

void TBitmap::TakePixels(TPixelStore& APixels) {
  FMemory.reset();
  FPixels.swap(APixels);
  FData = FPixels.data();
}

TColor TBitmap::Pixel(int AX, int AY) const {
  if (AX < 0 || AY < 0 || AX >= FWidth || AY >= FHeight) {
    return 0;
  }
  return ColorOf(ScanLine(AY)[AX]);
}

void TBitmap::SetPixel(int AX, int AY, TColor AColor) {
  PutPixel(*this, AX, AY, AColor);
}

void TCanvas::FrameBands(Int64 ALeft, Int64 ATop, Int64 ARight, Int64 ABottom, const TRect* AKeep) {
  const Int64 W = std::max(Pen.Width, 1);
  const Int64 A = W / 2;
  const Int64 OuterL = ALeft - A;
  const Int64 OuterT = ATop - A;
  const Int64 OuterR = ARight + A;
  const Int64 OuterB = ABottom + A;
  FillBoxExcept(FBitmap, OuterL, OuterT, OuterR, OuterT + W, Pen.Color, AKeep);
  FillBoxExcept(FBitmap, OuterL, OuterB - W, OuterR, OuterB, Pen.Color, AKeep);
  FillBoxExcept(FBitmap, OuterL, OuterT, OuterL + W, OuterB, Pen.Color, AKeep);
  FillBoxExcept(FBitmap, OuterR - W, OuterT, OuterR, OuterB, Pen.Color, AKeep);
}

void TCanvas::DottedFrame(Int64 ALeft, Int64 ATop, Int64 ARight, Int64 ABottom,
                          const TRect* AKeep) {
  // The dots run clockwise from the top-left corner; the index along that path decides which
  // pixels are set, so only the visible part of the frame is walked.
  const Int64 R1 = ARight - 1;
  const Int64 B1 = ABottom - 1;
  const Int64 WBitmap = FBitmap.Width();
  const Int64 HBitmap = FBitmap.Height();
  const TColor C = Pen.Color;
  auto Dot = [&](Int64 AX, Int64 AY, Int64 AIndex) {
    if ((AIndex & 1) == 0 && !Inside(AKeep, AX, AY)) {
      PutPixel(FBitmap, AX, AY, C);
    }
  };
  if (ATop >= 0 && ATop < HBitmap) {
    for (Int64 X = std::max<Int64>(ALeft, 0), E = std::min(ARight, WBitmap); X < E; ++X) {
      Dot(X, ATop, X - ALeft);
    }
  }
  if (R1 >= 0 && R1 < WBitmap) {
    for (Int64 Y = std::max<Int64>(ATop + 1, 0), E = std::min(ABottom, HBitmap); Y < E; ++Y) {
      Dot(R1, Y, (R1 - ALeft) + (Y - ATop));
    }
  }
  if (B1 > ATop && B1 >= 0 && B1 < HBitmap) {
    for (Int64 X = std::max<Int64>(ALeft, 0), E = std::min(R1, WBitmap); X < E; ++X) {
      Dot(X, B1, (R1 - ALeft) + (B1 - ATop) + (R1 - X));
    }
  }
  if (R1 > ALeft && ALeft >= 0 && ALeft < WBitmap) {
    for (Int64 Y = std::max<Int64>(ATop + 1, 0), E = std::min(B1, HBitmap); Y < E; ++Y) {
      Dot(ALeft, Y, 2 * (R1 - ALeft) + (B1 - ATop) + (B1 - Y));
    }
  }
}

void TCanvas::Rectangle(int ALeft, int ATop, int ARight, int ABottom) {
  RectangleExcept(ALeft, ATop, ARight, ABottom, nullptr);
}

void TCanvas::RectangleAround(const TRect& ARect, const TRect& AKeep) {
  RectangleExcept(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, &AKeep);
}

void TCanvas::RectangleExcept(int ALeft, int ATop, int ARight, int ABottom, const TRect* AKeep) {
  Int64 L = ALeft;
  Int64 T = ATop;
  Int64 R = ARight;
  Int64 B = ABottom;
  NormaliseRect(L, T, R, B);
  if (L == R || T == B) {
    return;
  }
  FillBoxExcept(FBitmap, L, T, R, B, Brush.Color, AKeep);
  if (Pen.Width <= 1 && Pen.Style == TPenStyle::Dot) {
    DottedFrame(L, T, R, B, AKeep);
  } else {
    FrameBands(L, T, R, B, AKeep);
  }
}

void TCanvas::FillRect(const TRect& ARect) {
  FillBox(FBitmap, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, Brush.Color);
}

void TCanvas::FillRectOver(const TRect& ARect, const TRect& ABackdrop, TColor ABackdropColor) {
  const Int64 L = ARect.Left;
  const Int64 T = ARect.Top;
  const Int64 R = ARect.Right;
  const Int64 B = ARect.Bottom;
  if (L >= R || T >= B) {
    FillBox(FBitmap, ABackdrop.Left, ABackdrop.Top, ABackdrop.Right, ABackdrop.Bottom,
            ABackdropColor);
    return;
  }
  // The backdrop around the rectangle, as up to four boxes, then the rectangle.
  const Int64 BL = ABackdrop.Left;
  const Int64 BT = ABackdrop.Top;
  const Int64 BR = ABackdrop.Right;
  const Int64 BB = ABackdrop.Bottom;
  FillBox(FBitmap, BL, BT, BR, std::min(T, BB), ABackdropColor);
  FillBox(FBitmap, BL, std::max(B, BT), BR, BB, ABackdropColor);
  FillBox(FBitmap, BL, std::max(T, BT), std::min(L, BR), std::min(B, BB), ABackdropColor);
  FillBox(FBitmap, std::max(R, BL), std::max(T, BT), BR, std::min(B, BB), ABackdropColor);
  FillBox(FBitmap, L, T, R, B, Brush.Color);
}

void TCanvas::Ellipse(int ALeft, int ATop, int ARight, int ABottom) {
  EllipseOn(ALeft, ATop, ARight, ABottom, nullptr, 0);
}

void TCanvas::EllipseOver(const TRect& AEllipse, const TRect& ABackdrop, TColor ABackdropColor) {
  EllipseOn(AEllipse.Left, AEllipse.Top, AEllipse.Right, AEllipse.Bottom, &ABackdrop,
            ABackdropColor);
}

void TCanvas::EllipseOn(int ALeft, int ATop, int ARight, int ABottom, const TRect* ABackdrop,
                        TColor ABackdropColor) {
  Int64 L = ALeft;
  Int64 T = ATop;
  Int64 R = ARight;
  Int64 B = ABottom;
  NormaliseRect(L, T, R, B);
  const Int64 WBitmap = FBitmap.Width();
  const Int64 HBitmap = FBitmap.Height();
  // The backdrop's part of the bitmap; empty without one.
  Int64 BackL = 0;
  Int64 BackR = 0;
  Int64 BackT = 0;
  Int64 BackB = 0;
  if (ABackdrop) {
    BackL = std::max<Int64>(ABackdrop->Left, 0);
    BackR = std::min<Int64>(ABackdrop->Right, WBitmap);
    BackT = std::max<Int64>(ABackdrop->Top, 0);
    BackB = std::min<Int64>(ABackdrop->Bottom, HBitmap);
    if (BackL >= BackR || BackT >= BackB) {
      BackT = BackB = 0;
    }
  }
  const std::uint32_t BackValue = TBitmap::Stored(ABackdropColor);
  const std::size_t StringFrom = StringFillFrom(FBitmap);
  const auto BackRow = [&](Int64 AY) {
    FillRun(FBitmap.ScanLine(int(AY)) + BackL, std::size_t(BackR - BackL), BackValue, StringFrom);
  };
  if (L == R || T == B) {
    for (Int64 Y = BackT; Y < BackB; ++Y) {
      BackRow(Y);
    }
    return;
  }
  const double Cx = (double(L) + double(R)) / 2;
  const double Cy = (double(T) + double(B)) / 2;
  const double Rx = double(R - L) / 2;
  const double Ry = double(B - T) / 2;
  double OuterX = Rx;
  double OuterY = Ry;
  double InnerX = Rx - 1;
  double InnerY = Ry - 1;
  if (Pen.Width > 1) {
    const double Half = Pen.Width / 2.0;
    OuterX = Rx - 0.5 + Half;
    OuterY = Ry - 0.5 + Half;
    InnerX = Rx - 0.5 - Half;
    InnerY = Ry - 0.5 - Half;
  }
  const Int64 YFrom = ClampTo(Int64(std::floor(Cy - OuterY)) - 1, 0, HBitmap);
  const Int64 YTo = ClampTo(Int64(std::ceil(Cy + OuterY)) + 1, 0, HBitmap);
  const std::uint32_t PenValue = TBitmap::Stored(Pen.Color);
  const std::uint32_t BrushValue = TBitmap::Stored(Brush.Color);
  // Backdrop rows above and below the ellipse's.
  for (Int64 Y = BackT; Y < std::min(BackB, YFrom); ++Y) {
    BackRow(Y);
  }
  for (Int64 Y = std::max(BackT, YTo); Y < BackB; ++Y) {
    BackRow(Y);
  }
  for (Int64 Y = YFrom; Y < YTo; ++Y) {
    const bool OnBackdrop = Y >= BackT && Y < BackB;
    const double Dy = double(Y) + 0.5 - Cy;
    Int64 From = 0;
    Int64 To = 0;
    if (!EllipseSpan(Cx, OuterX, OuterY, Dy, From, To)) {
      if (OnBackdrop) {
        BackRow(Y);
      }
      continue;
    }
    std::uint32_t* Row = FBitmap.ScanLine(int(Y));
    // Backdrop, outline, inside, outline, backdrop: each pixel of the row is written once.
    const Int64 OuterFrom = From;
    const Int64 OuterEnd = To + 1;
    Int64 InnerFrom = OuterEnd;
    Int64 InnerEnd = OuterEnd;
    if (EllipseSpan(Cx, InnerX, InnerY, Dy, From, To)) {
      InnerFrom = std::max(From, OuterFrom);
      InnerEnd = std::min(To + 1, OuterEnd);
    }
    const auto Span = [&](Int64 AFrom, Int64 AEnd, std::uint32_t AValue) {
      const Int64 F = std::max<Int64>(AFrom, 0);
      const Int64 E = std::min(AEnd, WBitmap);
      if (F < E) {
        FillRun(Row + F, std::size_t(E - F), AValue, StringFrom);
      }
    };
    if (OnBackdrop) {
      Span(BackL, std::min(BackR, OuterFrom), BackValue);
      Span(std::max(BackL, OuterEnd), BackR, BackValue);
    }
    Span(OuterFrom, InnerFrom, PenValue);
    Span(InnerFrom, InnerEnd, BrushValue);
    Span(InnerEnd, OuterEnd, PenValue);
  }
}

void TCanvas::MoveTo(int AX, int AY) {
  FPenPos = {AX, AY};
}

void TCanvas::LineTo(int AX, int AY) {
  const Int64 X0 = FPenPos.X;
  const Int64 Y0 = FPenPos.Y;
  FPenPos = {AX, AY};
  const Int64 Dx = Int64(AX) - X0;
  const Int64 Dy = Int64(AY) - Y0;
  const Int64 Steps = std::max(Dx < 0 ? -Dx : Dx, Dy < 0 ? -Dy : Dy);
  if (Steps == 0) {
    return;
  }
  Int64 W = std::max(Pen.Width, 1);
  Int64 A = W / 2;
  if (W > 1 && (Dx == 0 || Dy == 0)) {
    // A wide straight line is one band.
    if (Dx == 0) {
      const Int64 From = Dy > 0 ? Y0 : Int64(AY) + 1;
      FillBox(FBitmap, X0 - A, From, X0 - A + W, From + Steps, Pen.Color);
    } else {
      const Int64 From = Dx > 0 ? X0 : Int64(AX) + 1;
      FillBox(FBitmap, From, Y0 - A, From + Steps, Y0 - A + W, Pen.Color);
    }
    return;
  }
  // A slanted wide line is a trail of pen squares; nothing in the program draws one, so the
  // width is capped to keep the trail cheap.
  W = std::min<Int64>(W, MaxSlantedPenWidth);
  A = W / 2;
  // Pixel K of the line lies K steps along the major axis; only the steps whose major
  // coordinate can touch the bitmap (widened by the pen) are walked.
  const bool MajorX = (Dx < 0 ? -Dx : Dx) >= (Dy < 0 ? -Dy : Dy);
  const Int64 Origin = MajorX ? X0 : Y0;
  const Int64 Sign = (MajorX ? Dx : Dy) > 0 ? 1 : -1;
  const Int64 Extent = MajorX ? FBitmap.Width() : FBitmap.Height();
  Int64 KFrom = 0;
  Int64 KTo = Steps;
  if (Sign > 0) {
    KFrom = std::max(KFrom, -W - Origin);
    KTo = std::min(KTo, Extent + W - Origin);
  } else {
    KFrom = std::max(KFrom, Origin - Extent - W);
    KTo = std::min(KTo, Origin + W + 1);
  }
  const bool Dotted = W == 1 && Pen.Style == TPenStyle::Dot;
  for (Int64 K = KFrom; K < KTo; ++K) {
    if (Dotted && (K & 1) != 0) {
      continue;
    }
    const Int64 X = X0 + DivideRounded(Int128(K) * Dx, Steps);
    const Int64 Y = Y0 + DivideRounded(Int128(K) * Dy, Steps);
    if (W == 1) {
      PutPixel(FBitmap, X, Y, Pen.Color);
    } else {
      FillBox(FBitmap, X - A, Y - A, X - A + W, Y - A + W, Pen.Color);
    }
  }
}

void TCanvas::DrawFocusRect(const TRect& ARect) {
  const Int64 L = ARect.Left;
  const Int64 T = ARect.Top;
  const Int64 R1 = Int64(ARect.Right) - 1;
  const Int64 B1 = Int64(ARect.Bottom) - 1;
  if (R1 < L || B1 < T) {
    return;
  }
  const Int64 WBitmap = FBitmap.Width();
  const Int64 HBitmap = FBitmap.Height();
  auto Invert = [&](Int64 AX, Int64 AY) {
    if (((AX + AY) & 1) == 0) {
      InvertPixel(FBitmap, AX, AY);
    }
  };
  const Int64 XFrom = std::max<Int64>(L, 0);
  const Int64 XTo = std::min(R1 + 1, WBitmap);
  for (Int64 X = XFrom; X < XTo; ++X) {
    Invert(X, T);
    if (B1 > T) {
      Invert(X, B1);
    }
  }
  const Int64 YFrom = std::max<Int64>(T + 1, 0);
  const Int64 YTo = std::min(B1, HBitmap);
  for (Int64 Y = YFrom; Y < YTo; ++Y) {
    Invert(L, Y);
    if (R1 > L) {
      Invert(R1, Y);
    }
  }
}

void TCanvas::StretchCopy(const TRect& ADest, const TBitmap& ASourceBitmap, const TRect& ASource) {
  const Int64 DW = Int64(ADest.Right) - ADest.Left;
  const Int64 DH = Int64(ADest.Bottom) - ADest.Top;
  const Int64 SW = Int64(ASource.Right) - ASource.Left;
  const Int64 SH = Int64(ASource.Bottom) - ASource.Top;
  if (DW <= 0 || DH <= 0 || SW <= 0 || SH <= 0) {
    return;
  }
  const Int64 XFrom = std::max<Int64>(ADest.Left, 0);
  const Int64 XTo = std::min<Int64>(ADest.Right, FBitmap.Width());
  const Int64 YFrom = std::max<Int64>(ADest.Top, 0);
  const Int64 YTo = std::min<Int64>(ADest.Bottom, FBitmap.Height());
  if (XFrom >= XTo || YFrom >= YTo) {
    return;
  }
  const Int64 SourceW = ASourceBitmap.Width();
  const Int64 SourceH = ASourceBitmap.Height();
  // Nearest source pixel: the one under the destination pixel's centre.
  auto Map = [](Int64 AOffset, Int64 ASourceSize, Int64 ADestSize) {
    return Int64((Int128(2 * AOffset + 1) * ASourceSize) / (2 * Int128(ADestSize)));
  };
  if (DW == SW && DH == SH) {
    const Int64 Shift = Int64(ASource.Left) - ADest.Left;
    const Int64 F = std::max(XFrom, -Shift);
    const Int64 E = std::min(XTo, SourceW - Shift);
    if (F >= E) {
      return;
    }
    for (Int64 Y = YFrom; Y < YTo; ++Y) {
      const Int64 SY = ASource.Top + (Y - ADest.Top);
      if (SY < 0 || SY >= SourceH) {
        continue;
      }
      // memmove: the source may be this very bitmap.
      std::memmove(FBitmap.ScanLine(int(Y)) + F, ASourceBitmap.ScanLine(int(SY)) + F + Shift,
                   std::size_t(E - F) * sizeof(std::uint32_t));
    }
    return;
  }
  // Source column of each destination column; the columns outside the source are left out, so
  // they form a prefix and a suffix of the span that are not written.
  Int64 ColumnFrom = XTo;
  Int64 ColumnTo = XFrom;
  std::vector<std::uint32_t> Columns(std::size_t(XTo - XFrom));
  for (Int64 X = XFrom; X < XTo; ++X) {
    const Int64 SX = ASource.Left + Map(X - ADest.Left, SW, DW);
    if (SX >= 0 && SX < SourceW) {
      Columns[std::size_t(X - XFrom)] = std::uint32_t(SX);
      ColumnFrom = std::min(ColumnFrom, X);
      ColumnTo = std::max(ColumnTo, X + 1);
    }
  }
  if (ColumnFrom >= ColumnTo) {
    return;
  }
  const bool SameBitmap = &ASourceBitmap == &FBitmap;
  std::vector<std::uint32_t> RowCopy;
  Int64 LastSY = -1;
  const std::uint32_t* LastRow = nullptr;
  for (Int64 Y = YFrom; Y < YTo; ++Y) {
    const Int64 SY = ASource.Top + Map(Y - ADest.Top, SH, DH);
    if (SY < 0 || SY >= SourceH) {
      continue;
    }
    std::uint32_t* Dest = FBitmap.ScanLine(int(Y));
    if (SY == LastSY && !SameBitmap) {
      // The row above came from the same source row: it is the same pixels.
      std::memcpy(Dest + ColumnFrom, LastRow + ColumnFrom,
                  std::size_t(ColumnTo - ColumnFrom) * sizeof(std::uint32_t));
      LastRow = Dest;
      continue;
    }
    const std::uint32_t* Source = ASourceBitmap.ScanLine(int(SY));
    if (SameBitmap) {
      RowCopy.assign(Source, Source + SourceW);
      Source = RowCopy.data();
    }
    for (Int64 X = ColumnFrom; X < ColumnTo; ++X) {
      Dest[X] = Source[Columns[std::size_t(X - XFrom)]];
    }
    LastSY = SY;
    LastRow = Dest;
  }
}
