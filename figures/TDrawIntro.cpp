/*
 * Moves a dot along a circle (Mode 1) or the edge of a square (other modes) while the field behind
 * it fades between Color1 and black or white. SetProperties must run first, since it sets the
 * directions and the starting colour; StartAnimation then places the path and the dot and starts
 * four timers. The step and colour timers only change the dot's position and the current colour,
 * and the draw timer composes both on ScreenBitmap and copies them to the window. Either of the
 * two can end the figure by setting Finished, which halts stepping and drawing until the check
 * timer stops the figure.
 */
#include "TDrawIntro.h"

#include "FigureArea.h"
#include "FigureSteps.h"
#include "ScreenBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Angle units per SizeStep and the angle after which a lap counts: deliberately not pi/180
// and 2 pi, so every lap starts a little further on.
constexpr long double AngleUnit = 0.0174L;
constexpr long double LapAngle = 6.264L;

// Nearest integer, halves to the even neighbour (the default rounding mode).
std::int64_t Nearest(long double AValue) {
  return std::llrintl(AValue);
}

} // namespace

TDrawIntro::TDrawIntro() {
  AddDrawTimer(TmDraw, [this] { TmDrawTimer(); });
  AddTimer(TmStep, [this] { TmStepTimer(); });
  AddTimer(TmColorStep, [this] { TmColorStepTimer(); });
  AddTimer(TmCheck, [this] { TmCheckTimer(); });
}

TDrawIntroProperties TDrawIntroProperties::Read(const TScriptSection& ASection) {
  const TFigureColors Colors = ASection.Colors();
  return {.Color1 = Colors.Color1,
          .Color2 = Colors.Color2,
          .IntroRectSize = ASection.Int("IntroRectSize"),
          .IntroRectWidth = ASection.Int("IntroRectWidth"),
          .TmSizeStep = ASection.Int("TmSizeStep"),
          .SizeStep = ASection.Int("SizeStep"),
          .TmColorSizeStep = ASection.Int("TmColorSizeStep"),
          .ColorSizeStep = ASection.Int("ColorSizeStep"),
          .Mode = ASection.Int("Mode"),
          .CounMove = ASection.Int("CounMove"),
          .Angle = ASection.Float("Angle"),
          .Repeating = ASection.Bool("Repeating"),
          .RepeatingColor = ASection.Bool("RepeatingColor"),
          .InvertDirect = ASection.Bool("InvertDirect"),
          .Invert = ASection.Bool("Invert")};
}

bool TDrawIntro::SetProperties(TColor AColor1, TColor AColor2, int AIntroRectSize,
                               int AIntroRectWidth, int ATmSizeStep, int ASizeStep,
                               int ATmColorSizeStep, int AColorSizeStep, int AMode, int ACounMove,
                               long double AAngle, bool ARepeating, bool ARepeatingColor,
                               bool AInvertDirect, bool AInvert) {
  return SetProperties({.Color1 = AColor1,
                        .Color2 = AColor2,
                        .IntroRectSize = AIntroRectSize,
                        .IntroRectWidth = AIntroRectWidth,
                        .TmSizeStep = ATmSizeStep,
                        .SizeStep = ASizeStep,
                        .TmColorSizeStep = ATmColorSizeStep,
                        .ColorSizeStep = AColorSizeStep,
                        .Mode = AMode,
                        .CounMove = ACounMove,
                        .Angle = AAngle,
                        .Repeating = ARepeating,
                        .RepeatingColor = ARepeatingColor,
                        .InvertDirect = AInvertDirect,
                        .Invert = AInvert});
}

// Refused while the figure runs, leaving every field as it was.
bool TDrawIntro::SetProperties(const TDrawIntroProperties& AProperties) {
  if (Active) {
    return false;
  }
  Color1 = AProperties.Color1;
  Color2 = AProperties.Color2;
  IntroRectSize = AProperties.IntroRectSize;
  IntroRectWidth = AProperties.IntroRectWidth;
  TmSizeStep = AProperties.TmSizeStep;
  SizeStep = AProperties.SizeStep;
  TmColorSizeStep = AProperties.TmColorSizeStep;
  ColorSizeStep = AProperties.ColorSizeStep;
  Mode = AProperties.Mode;
  CounMove = AProperties.CounMove;
  // An infinite or undefined angle would put the dot nowhere; it starts to the right instead.
  Angle = std::isfinite(AProperties.Angle) ? AProperties.Angle : 0.0L;
  Repeating = AProperties.Repeating;
  RepeatingColor = AProperties.RepeatingColor;
  InvertDirect = AProperties.InvertDirect;
  Invert = AProperties.Invert;
  // The dot starts at the top left corner, from where only right and down lead along the path. The
  // rounds go right, down, left, up, or with InvertDirect down, right, up, left.
  MoveRight = true;
  MoveDown = true;
  MoveHorizontal = !InvertDirect;
  Color1Rgb = TRgb::Of(Color1);
  Color2Rgb = TRgb::Of(Color2);
  Cur = Color1Rgb;
  return true;
}

// The radius is halved in whole numbers, so a width of 101 gives 50, the same as the half side of
// PathRect. At angle 0 the dot lies 50 pixels right of the centre; since Y grows downward, a
// growing angle moves it clockwise.
void TDrawIntro::PlaceDotOnCircle() {
  const long double Half = IntroRectWidth / 2;
  DotX = ClampToInt(Nearest(cosl(Angle) * Half) + CenterX);
  DotY = ClampToInt(Nearest(sinl(Angle) * Half) + CenterY);
}

void TDrawIntro::StartAnimation(int AInterval) {
  if (Active) {
    return;
  }
  PlaceWindow(EdgeRect());
  PathRect = SquareAround(CenterX, CenterY, IntroRectWidth / 2);
  if (Mode == 1) {
    PlaceDotOnCircle();
  } else {
    DotX = PathRect.Left;
    DotY = PathRect.Top;
  }
  Active = true;
  // CounMove is compared with this count, so each start has its full number of moves.
  MoveCount = 0;
  Finished = false;
  FFrameShown = false;
  StartTimer(TmDraw, AInterval);
  StartTimer(TmStep, TmSizeStep);
  StartTimer(TmColorStep, TmColorSizeStep);
  StartTimer(TmCheck, 100);
}

void TDrawIntro::DrawFrame() {
  if (Finished || !ScreenBitmap) {
    return;
  }
  TCanvas& Canvas = ScreenBitmap->Canvas();
  const TColor Field = Cur.Color();
  Canvas.Brush.Color = Field;
  Canvas.FillRect(EdgeRect());

  // The brush still holds the field colour, so only the outline of the path shows.
  Canvas.Pen.Width = IntroRectSize;
  Canvas.Pen.Color = Color2Rgb.Color();
  if (Mode == 1) {
    Canvas.Ellipse(PathRect);
  } else {
    Canvas.Rectangle(PathRect);
  }

  // The dot takes the shade opposite to the one the field fades toward, so it stands out more as
  // the fade goes on.
  const TColor DotColor = Invert ? RGB(0, 0, 0) : RGB(255, 255, 255);
  Canvas.Pen.Color = DotColor;
  Canvas.Brush.Color = DotColor;
  // With IntroRectSize 9 the dot reaches 4 + 1 = 5 pixels each way; the added 1 keeps it from
  // vanishing at sizes 0 and 1.
  const TRect Dot = SquareAround(DotX, DotY, std::int64_t(IntroRectSize / 2) + 1);
  if (Mode == 1) {
    Canvas.Ellipse(Dot);
  } else {
    Canvas.FillRect(Dot);
  }

  ShowWindow();
  // With the field unchanged, copying the box around the dot's old and new squares both shows the
  // dot and clears its former place. A new field colour changes the whole frame, and the first
  // frame of a run has no earlier one to build on, so these are copied whole.
  if (FFrameShown && Field == FShownField) {
    CopyFrame({std::min(Dot.Left, FShownDot.Left), std::min(Dot.Top, FShownDot.Top),
               std::max(Dot.Right, FShownDot.Right), std::max(Dot.Bottom, FShownDot.Bottom)});
  } else {
    CopyFrame();
  }
  FFrameShown = true;
  FShownField = Field;
  FShownDot = Dot;
}

void TDrawIntro::TmDrawTimer() {
  DrawFrame();
}

void TDrawIntro::TmStepTimer() {
  if (Finished) {
    return;
  }
  if (Mode == 1) {
    const long double Step = static_cast<long double>(SizeStep) * AngleUnit;
    Angle = InvertDirect ? Angle - Step : Angle + Step;
    PlaceDotOnCircle();
    // Laps are counted from angle zero, not from the starting angle: starting at 1.0 and growing,
    // the first lap is shorter. At most one lap is taken off per tick, and the remainder keeps its
    // sign.
    if (fabsl(Angle) >= LapAngle) {
      Angle = copysignl(fabsl(Angle) - LapAngle, Angle);
      ++MoveCount;
    }
  } else if (MoveHorizontal) {
    // An edge is done when a step would reach or pass its corner: the dot is put there.
    if (!StepToward(DotX, MoveRight ? PathRect.Right : PathRect.Left, SizeStep, MoveRight)) {
      MoveRight = !MoveRight;
      MoveHorizontal = false;
      ++MoveCount;
    }
  } else if (!StepToward(DotY, MoveDown ? PathRect.Bottom : PathRect.Top, SizeStep, MoveDown)) {
    MoveDown = !MoveDown;
    MoveHorizontal = true;
    ++MoveCount;
  }
  // A move is a whole lap in Mode 1 but a single edge otherwise, so there CounMove 4 is one round.
  // Zero sets no limit on moves, and a negative value ends the figure at the first step.
  if (CounMove == 0) {
    MoveCount = 0;
  } else if (MoveCount >= CounMove) {
    Finished = true;
  }
}

void TDrawIntro::TmColorStepTimer() {
  if (Finished) {
    return;
  }
  // Away from Color1 toward black (white with Invert); returning runs back to Color1. A
  // component set to its limit does not count as changed.
  const bool Up = Invert != ColorReturning;
  const TRgb Target = ColorReturning ? Color1Rgb : TRgb::Grey(Invert ? 255 : 0);
  // The fade turns or ends only when no component took a step, so the slowest one decides. Without
  // RepeatingColor this ends the figure even when CounMove is 0.
  if (!StepToward(Cur, Target, ColorSizeStep, Up)) {
    if (RepeatingColor) {
      ColorReturning = !ColorReturning;
    } else {
      Finished = true;
    }
  }
}

// Finished is cleared before Stop, so this handler touches nothing of the figure afterwards.
void TDrawIntro::TmCheckTimer() {
  if (Finished) {
    Finished = false;
    Stop();
  }
}
