#include "TDrawIntro.h"

#include "FigureArea.h"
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
  TmDraw.OnTimer = [this] { TmDrawTimer(); };
  TmStep.OnTimer = [this] { TmStepTimer(); };
  TmColorStep.OnTimer = [this] { TmColorStepTimer(); };
  TmCheck.OnTimer = [this] { TmCheckTimer(); };
  FigureWindow = std::make_unique<TFigureWindow>();
}

TDrawIntro::~TDrawIntro() {
  if (ScreenBitmap) {
    ResetBitmapTools();
  }
  Active = false;
  TmDraw.SetEnabled(false);
  TmStep.SetEnabled(false);
  TmColorStep.SetEnabled(false);
  TmCheck.SetEnabled(false);
  FigureWindow.reset();
}

bool TDrawIntro::SetCoord(int ALeft, int ATop, int ARight, int ABottom) {
  if (Active) {
    return false;
  }
  Left = ALeft;
  Top = ATop;
  Right = ARight;
  Bottom = ABottom;
  CenterX = ClampToInt((std::int64_t(ALeft) + ARight) / 2);
  CenterY = ClampToInt((std::int64_t(ATop) + ABottom) / 2);
  Width = ClampToInt(std::int64_t(ARight) - ALeft);
  Height = ClampToInt(std::int64_t(ABottom) - ATop);
  return true;
}

bool TDrawIntro::SetCoordCenter(TPoint ACenter, int AWidth, int AHeight) {
  if (Active) {
    return false;
  }
  CenterX = ACenter.X;
  CenterY = ACenter.Y;
  Width = AWidth;
  Height = AHeight;
  Left = ClampToInt(std::int64_t(CenterX) - AWidth / 2);
  Top = ClampToInt(std::int64_t(CenterY) - AHeight / 2);
  Right = ClampToInt(std::int64_t(CenterX) + AWidth / 2);
  Bottom = ClampToInt(std::int64_t(CenterY) + AHeight / 2);
  return true;
}

bool TDrawIntro::SetProperties(TColor AColor1, TColor AColor2, int AIntroRectSize,
                               int AIntroRectWidth, int ATmSizeStep, int ASizeStep,
                               int ATmColorSizeStep, int AColorSizeStep, int AMode, int ACounMove,
                               long double AAngle, bool ARepeating, bool ARepeatingColor,
                               bool AInvertDirect, bool AInvert) {
  if (Active) {
    return false;
  }
  Color1 = AColor1;
  Color2 = AColor2;
  IntroRectSize = AIntroRectSize;
  IntroRectWidth = AIntroRectWidth;
  TmSizeStep = ATmSizeStep;
  SizeStep = ASizeStep;
  TmColorSizeStep = ATmColorSizeStep;
  ColorSizeStep = AColorSizeStep;
  Mode = AMode;
  CounMove = ACounMove;
  // An infinite or undefined angle would put the dot nowhere; it starts to the right instead.
  Angle = std::isfinite(AAngle) ? AAngle : 0.0L;
  Repeating = ARepeating;
  RepeatingColor = ARepeatingColor;
  InvertDirect = AInvertDirect;
  Invert = AInvert;
  MoveRight = true;
  MoveDown = true;
  MoveHorizontal = !AInvertDirect;
  Color1R = GetRValue(Color1);
  Color1G = GetGValue(Color1);
  Color1B = GetBValue(Color1);
  Color2R = GetRValue(Color2);
  Color2G = GetGValue(Color2);
  Color2B = GetBValue(Color2);
  CurR = Color1R;
  CurG = Color1G;
  CurB = Color1B;
  return true;
}

void TDrawIntro::PlaceDotOnCircle() {
  const long double Half = IntroRectWidth / 2;
  DotX = ClampToInt(Nearest(cosl(Angle) * Half) + CenterX);
  DotY = ClampToInt(Nearest(sinl(Angle) * Half) + CenterY);
}

void TDrawIntro::StartAnimation(int AInterval) {
  if (Active) {
    return;
  }
  FigureWindow->SetBounds(Left, Top, ClampToInt(std::int64_t(Right) - Left),
                          ClampToInt(std::int64_t(Bottom) - Top));
  const int Half = IntroRectWidth / 2;
  PathRect =
      TRect{ClampToInt(std::int64_t(CenterX) - Half), ClampToInt(std::int64_t(CenterY) - Half),
            ClampToInt(std::int64_t(CenterX) + Half), ClampToInt(std::int64_t(CenterY) + Half)};
  if (Mode == 1) {
    PlaceDotOnCircle();
  } else {
    DotX = PathRect.Left;
    DotY = PathRect.Top;
  }
  Active = true;
  MoveCount = 0;
  Finished = false;
  TmDraw.SetInterval(AInterval);
  TmDraw.SetEnabled(true);
  TmStep.SetInterval(TmSizeStep);
  TmStep.SetEnabled(true);
  TmColorStep.SetInterval(TmColorSizeStep);
  TmColorStep.SetEnabled(true);
  TmCheck.SetInterval(100);
  TmCheck.SetEnabled(true);
}

void TDrawIntro::ContinueAnimation(bool AContinue) {
  if (!Active) {
    return;
  }
  TmDraw.SetEnabled(AContinue);
  TmStep.SetEnabled(AContinue);
  TmColorStep.SetEnabled(AContinue);
  TmCheck.SetEnabled(AContinue);
}

void TDrawIntro::DrawFrame() {
  if (Finished || !ScreenBitmap) {
    return;
  }
  TCanvas& Canvas = ScreenBitmap->Canvas();
  const TRect Area{Left, Top, Right, Bottom};
  Canvas.Brush.Color = RGB(CurR, CurG, CurB);
  Canvas.FillRect(Area);

  // The brush still holds the field colour, so only the outline of the path shows.
  Canvas.Pen.Width = IntroRectSize;
  Canvas.Pen.Color = RGB(Color2R, Color2G, Color2B);
  if (Mode == 1) {
    Canvas.Ellipse(PathRect);
  } else {
    Canvas.Rectangle(PathRect);
  }

  const TColor DotColor = Invert ? RGB(0, 0, 0) : RGB(255, 255, 255);
  Canvas.Pen.Color = DotColor;
  Canvas.Brush.Color = DotColor;
  const std::int64_t Half = IntroRectSize / 2;
  const TRect Dot{ClampToInt(DotX - Half - 1), ClampToInt(DotY - Half - 1),
                  ClampToInt(DotX + Half + 1), ClampToInt(DotY + Half + 1)};
  if (Mode == 1) {
    Canvas.Ellipse(Dot);
  } else {
    Canvas.FillRect(Dot);
  }

  FigureWindow->ShowFront();
  FigureWindow->CopyFrom(*ScreenBitmap, Area);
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
    if (fabsl(Angle) >= LapAngle) {
      Angle = copysignl(fabsl(Angle) - LapAngle, Angle);
      ++MoveCount;
    }
  } else if (MoveHorizontal) {
    if (MoveRight) {
      if (std::int64_t(PathRect.Right) - SizeStep < DotX) {
        DotX = PathRect.Right;
        MoveRight = false;
        MoveHorizontal = false;
        ++MoveCount;
      } else {
        DotX = ClampToInt(std::int64_t(DotX) + SizeStep);
      }
    } else {
      if (std::int64_t(PathRect.Left) + SizeStep > DotX) {
        DotX = PathRect.Left;
        MoveRight = true;
        MoveHorizontal = false;
        ++MoveCount;
      } else {
        DotX = ClampToInt(std::int64_t(DotX) - SizeStep);
      }
    }
  } else {
    if (MoveDown) {
      if (std::int64_t(PathRect.Bottom) - SizeStep < DotY) {
        DotY = PathRect.Bottom;
        MoveDown = false;
        MoveHorizontal = true;
        ++MoveCount;
      } else {
        DotY = ClampToInt(std::int64_t(DotY) + SizeStep);
      }
    } else {
      if (std::int64_t(PathRect.Top) + SizeStep > DotY) {
        DotY = PathRect.Top;
        MoveDown = true;
        MoveHorizontal = true;
        ++MoveCount;
      } else {
        DotY = ClampToInt(std::int64_t(DotY) - SizeStep);
      }
    }
  }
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
  const int S = ColorSizeStep;
  bool Changed = false;
  int* Cur[3] = {&CurR, &CurG, &CurB};
  const int Base[3] = {Color1R, Color1G, Color1B};
  for (int I = 0; I < 3; ++I) {
    int& C = *Cur[I];
    const int B = Base[I];
    // Away from Color1 toward black (white with Invert); returning runs back to Color1. A
    // component set to its limit does not count as changed.
    const bool Up = Invert != ColorReturning;
    const int Target = ColorReturning ? B : (Invert ? 255 : 0);
    if (Up ? std::int64_t(Target) - S < C : std::int64_t(Target) + S > C) {
      C = Target;
    } else {
      C = ClampToInt(Up ? std::int64_t(C) + S : std::int64_t(C) - S);
      Changed = true;
    }
  }
  if (!Changed) {
    if (RepeatingColor) {
      ColorReturning = !ColorReturning;
    } else {
      Finished = true;
    }
  }
}

void TDrawIntro::TmCheckTimer() {
  if (!Finished) {
    return;
  }
  TmStep.SetEnabled(false);
  TmColorStep.SetEnabled(false);
  TmDraw.SetEnabled(false);
  TmCheck.SetEnabled(false);
  Finished = false;
  Active = false;
  if (!Repeating) {
    FigureWindow->HideWindow();
  }
}
