/*
 * Animates a square area with a shape at its centre that stands still, shrinks or grows.
 * StartAnimation fixes the background AreaRect and the first InnerRect from the centre and
 * HalfSize; after that TmStepTimer changes only InnerRect and the size behind it, while
 * TmDrawTimer paints both. The end is always signalled through Finished, and TmCheckTimer alone
 * calls Stop. The canvas of ScreenBitmap carries state between calls: its pen colour, set at the
 * start, is the background colour of every frame.
 */
#include "TDrawRectangle.h"

#include "FigureArea.h"
#include "ScreenBitmap.h"

#include <algorithm>

namespace {
// Strict comparisons, so a rectangle without width or height fails too and takes the general
// drawing path.
bool Upright(const TRect& ARect) {
  return ARect.Left < ARect.Right && ARect.Top < ARect.Bottom;
}

// What a solid Rectangle with a pen of AWidth covers: the rectangle, and half of a wide pen
// outside it.
struct TBox {
  // 64 bits wide, so that widening a rectangle near the ends of the int range cannot overflow.
  std::int64_t Left, Top, Right, Bottom;
};
TBox PenBox(const TRect& ARect, int AWidth) {
  // A pen of 5 adds 2 pixels on each side; a pen of 1 or less adds none.
  const std::int64_t A = AWidth > 1 ? AWidth / 2 : 0;
  return {ARect.Left - A, ARect.Top - A, ARect.Right + A, ARect.Bottom + A};
}

// Fills AOuter without AInner with the brush, as up to four rectangles.
void FillAround(const TBox& AOuter, const TBox& AInner) {
  TCanvas& Canvas = ScreenBitmap->Canvas();
  const auto Fill = [&](std::int64_t L, std::int64_t T, std::int64_t R, std::int64_t B) {
    Canvas.FillRect({ClampToInt(L), ClampToInt(T), ClampToInt(R), ClampToInt(B)});
  };
  // The side strips keep to the rows both boxes share, so they never overlap the top and bottom
  // strips.
  const std::int64_t MidTop = std::max(AOuter.Top, AInner.Top);
  const std::int64_t MidBottom = std::min(AOuter.Bottom, AInner.Bottom);
  // For an outer box 0..100 and an inner one 30..70 both ways: rows 0..30 and 70..100 at full
  // width, then columns 0..30 and 70..100 in rows 30..70. Where the inner box reaches past the
  // outer one, that strip comes out empty or reversed.
  Fill(AOuter.Left, AOuter.Top, AOuter.Right, std::min(AInner.Top, AOuter.Bottom));
  Fill(AOuter.Left, std::max(AInner.Bottom, AOuter.Top), AOuter.Right, AOuter.Bottom);
  Fill(AOuter.Left, MidTop, std::min(AInner.Left, AOuter.Right), MidBottom);
  Fill(std::max(AInner.Right, AOuter.Left), MidTop, AOuter.Right, MidBottom);
}
} // namespace

TDrawRectangle::TDrawRectangle() {
  AddDrawTimer(TmDraw, [this] { TmDrawTimer(); });
  AddTimer(TmStep, [this] { TmStepTimer(); });
  AddTimer(TmCheck, [this] { TmCheckTimer(); });
}

bool TDrawRectangle::SetCoord(int ALeft, int ATop, int ARight, int ABottom) {
  if (Active) {
    return false;
  }
  CenterX = int((std::int64_t(ALeft) + ARight) / 2);
  CenterY = int((std::int64_t(ATop) + ABottom) / 2);
  // The side comes from the width alone; the height only moves the centre. Edges 100 and 301 give
  // centre 200 and half side 100.
  HalfSize = int((std::int64_t(ARight) - ALeft) / 2);
  GrowSize = 0;
  return true;
}

// The height is ignored, since the area is always a square of side AWidth, less one pixel when
// that is odd.
bool TDrawRectangle::SetCoordCenter(TPoint ACenter, int AWidth, int) {
  if (Active) {
    return false;
  }
  CenterX = ACenter.X;
  CenterY = ACenter.Y;
  HalfSize = AWidth / 2;
  GrowSize = 0;
  return true;
}

TDrawRectangleProperties TDrawRectangleProperties::Read(const TScriptSection& ASection) {
  const TFigureColors Colors = ASection.Colors();
  return {.Color1 = Colors.Color1,
          .Color2 = Colors.Color2,
          .Direction = ASection.Int("Direction"),
          .TmSizeStep = ASection.Int("TmSizeStep"),
          .SizeStep = ASection.Int("SizeStep"),
          .Mode = ASection.Int("Mode"),
          .Repeating = ASection.Bool("Repeating")};
}

bool TDrawRectangle::SetProperties(TColor AColor1, TColor AColor2, int ADirection, int ATmSizeStep,
                                   int ASizeStep, int AMode, bool ARepeating) {
  return SetProperties({.Color1 = AColor1,
                        .Color2 = AColor2,
                        .Direction = ADirection,
                        .TmSizeStep = ATmSizeStep,
                        .SizeStep = ASizeStep,
                        .Mode = AMode,
                        .Repeating = ARepeating});
}

bool TDrawRectangle::SetProperties(const TDrawRectangleProperties& AProperties) {
  if (Active) {
    return false;
  }
  Color = AProperties.Color1;
  SecondColor = AProperties.Color2;
  Direction = AProperties.Direction;
  TmSizeStep = AProperties.TmSizeStep;
  SizeStep = AProperties.SizeStep;
  Mode = AProperties.Mode;
  Repeating = AProperties.Repeating;
  return true;
}

void TDrawRectangle::StartAnimation(int AInterval) {
  if (Active) {
    return;
  }
  TCanvas& Canvas = ScreenBitmap->Canvas();
  // TmDrawTimer takes its background colour from the pen, so SecondColor has to be in place before
  // the first frame.
  Canvas.Brush.Color = Color;
  Canvas.Pen.Color = SecondColor;
  Active = true;
  switch (Direction) {
  case 0:
    InnerRect = SquareAround(CenterX, CenterY, HalfSize);
    AreaRect = InnerRect;
    // The first step tick already finishes a still figure, so TmSizeStep sets how long it stands.
    TmCheck.SetInterval(TmSizeStep);
    break;
  case 1:
    InnerRect = SquareAround(CenterX, CenterY, HalfSize);
    AreaRect = InnerRect;
    TmCheck.SetInterval(100);
    break;
  case 2:
    AreaRect = SquareAround(CenterX, CenterY, HalfSize);
    // Growth starts from nothing: the shape has no extent until the first step.
    InnerRect = TRect{};
    TmCheck.SetInterval(100);
    break;
  default:
    break;
  }
  // TmCheckTimer leaves Finished set after a stop, so it must be cleared here or the new run would
  // end at its first check.
  Finished = false;
  GrowSize = 0;
  PlaceWindow(AreaRect);
  StartTimer(TmDraw, AInterval);
  StartTimer(TmStep, TmSizeStep);
  TmCheck.SetEnabled(true);
}

void TDrawRectangle::EndAnimation() {
  Finished = true;
}

void TDrawRectangle::TmStepTimer() {
  switch (Direction) {
  case 0:
    Finished = true;
    break;
  case 1:
    // A step of 0 or less would never reach the end: such a figure ends at once.
    if (SizeStep <= 0 || std::int64_t(HalfSize) - SizeStep < 0) {
      Finished = true;
      return;
    }
    HalfSize -= SizeStep;
    InnerRect = SquareAround(CenterX, CenterY, HalfSize);
    break;
  case 2:
    // HalfSize stays fixed as the limit here: with 50 and a step of 20, GrowSize reaches 20 and
    // 40, and the next tick ends the run.
    if (SizeStep <= 0 || std::int64_t(GrowSize) + SizeStep > HalfSize) {
      Finished = true;
      return;
    }
    GrowSize += SizeStep;
    InnerRect = SquareAround(CenterX, CenterY, GrowSize);
    break;
  default:
    // No course is defined for another direction; end rather than run for ever.
    Finished = true;
    break;
  }
}

void TDrawRectangle::TmDrawTimer() {
  TCanvas& Canvas = ScreenBitmap->Canvas();
  // The background is filled in the pen's colour; the brush changes to the shape's colour only
  // after the background is done.
  Canvas.Brush.Color = Canvas.Pen.Color;
  const bool Square = Mode != 1 && Mode != 2;
  if (Mode == 1 && Upright(AreaRect)) {
    // The background is a solid box (pen and brush alike); the circle is drawn into it row by
    // row, so that each pixel is written once.
    const TBox Back = PenBox(AreaRect, Canvas.Pen.Width);
    // Colour and box of the background are taken before the pen width changes, because PenBox
    // depends on the width the canvas still holds.
    const TColor BackColor = Canvas.Pen.Color;
    Canvas.Brush.Color = Color;
    Canvas.Pen.Width = SizeStep;
    Canvas.EllipseOver(InnerRect,
                       {ClampToInt(Back.Left), ClampToInt(Back.Top), ClampToInt(Back.Right),
                        ClampToInt(Back.Bottom)},
                       BackColor);
    ShowFrame();
    return;
  }
  if (Square && Canvas.Pen.Style == TPenStyle::Solid && Upright(AreaRect) && Upright(InnerRect)) {
    // The square shape covers its own box solidly, so the background only needs the part
    // around it: each pixel is then written once.
    FillAround(PenBox(AreaRect, Canvas.Pen.Width), PenBox(InnerRect, SizeStep));
  } else {
    Canvas.Rectangle(AreaRect);
  }
  Canvas.Brush.Color = Color;
  // SizeStep doubles as the pen width of the shape, and it stays on the canvas for the next
  // frame's background.
  Canvas.Pen.Width = SizeStep;
  switch (Mode) {
  case 1:
    Canvas.Ellipse(InnerRect);
    break;
  case 2:
    Canvas.DrawFocusRect(InnerRect);
    break;
  default:
    Canvas.Rectangle(InnerRect);
    break;
  }
  ShowFrame();
}

void TDrawRectangle::TmCheckTimer() {
  if (Finished) {
    Stop();
  }
}
