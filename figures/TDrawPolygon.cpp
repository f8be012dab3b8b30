#include "TDrawPolygon.h"

#include "FigureArea.h"
#include "ScreenBitmap.h"

#include <algorithm>
#include <cstdint>

TDrawPolygon::TDrawPolygon() {
  TmDraw.OnTimer = [this] { TmDrawTimer(); };
  TmStep.OnTimer = [this] { TmStepTimer(); };
  TmColorStep.OnTimer = [this] { TmColorStepTimer(); };
  TmCheck.OnTimer = [this] { TmCheckTimer(); };
  FigureWindow = std::make_unique<TFigureWindow>();
}

TDrawPolygon::~TDrawPolygon() {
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

bool TDrawPolygon::SetCoord(int ALeft, int ATop, int ARight, int ABottom) {
  if (Active) {
    return false;
  }
  CenterX = ClampToInt((std::int64_t(ALeft) + ARight) / 2);
  CenterY = ClampToInt((std::int64_t(ATop) + ABottom) / 2);
  Left = ALeft;
  Top = ATop;
  Right = ARight;
  Bottom = ABottom;
  Width = ClampToInt(std::int64_t(ARight) - ALeft);
  Height = ClampToInt(std::int64_t(ABottom) - ATop);
  return true;
}

bool TDrawPolygon::SetCoordCenter(TPoint ACenter, int AWidth, int AHeight) {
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

bool TDrawPolygon::SetProperties(TColor AColor1, TColor AColor2, int APolygonMinWidth,
                                 int APolygonMaxWidth, int ATmSizeStep, int ASizeStep,
                                 int ATmColorSizeStep, int AColorSizeStep, int AMode, int ACounMove,
                                 bool ARepeating, bool ARepeatingColor, bool AInvert) {
  if (Active) {
    return false;
  }
  Color1 = AColor1;
  Color2 = AColor2;
  PolygonMinWidth = APolygonMinWidth;
  PolygonMaxWidth = APolygonMaxWidth;
  TmSizeStep = ATmSizeStep;
  SizeStep = ASizeStep;
  TmColorSizeStep = ATmColorSizeStep;
  ColorSizeStep = AColorSizeStep;
  Mode = AMode;
  CounMove = ACounMove;
  Repeating = ARepeating;
  RepeatingColor = ARepeatingColor;
  Invert = AInvert;
  PolygonSize = APolygonMaxWidth;
  Color1R = GetRValue(Color1);
  Color1G = GetGValue(Color1);
  Color1B = GetBValue(Color1);
  Color2R = GetRValue(Color2);
  Color2G = GetGValue(Color2);
  Color2B = GetBValue(Color2);
  BackR = Color1R;
  BackG = Color1G;
  BackB = Color1B;
  ShapeR = Color2R;
  ShapeG = Color2G;
  ShapeB = Color2B;
  return true;
}

void TDrawPolygon::StartAnimation(int AInterval) {
  if (Active) {
    return;
  }
  FigureWindow->SetBounds(Left, Top, ClampToInt(std::int64_t(Right) - Left),
                          ClampToInt(std::int64_t(Bottom) - Top));
  Active = true;
  Turns = 0;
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

void TDrawPolygon::ContinueAnimation(bool AContinue) {
  if (!Active) {
    return;
  }
  TmDraw.SetEnabled(AContinue);
  TmStep.SetEnabled(AContinue);
  TmColorStep.SetEnabled(AContinue);
  TmCheck.SetEnabled(AContinue);
}

void TDrawPolygon::DrawFrame() {
  if (Finished || !ScreenBitmap) {
    return;
  }
  TCanvas& Canvas = ScreenBitmap->Canvas();
  const TRect Area{Left, Top, Right, Bottom};
  Canvas.Brush.Color = RGB(BackR, BackG, BackB);
  Canvas.FillRect(Area);

  // The box is twice the half side, so an odd size draws one pixel smaller.
  const int Half = PolygonSize / 2;
  const TRect Box{
      ClampToInt(std::int64_t(CenterX) - Half), ClampToInt(std::int64_t(CenterY) - Half),
      ClampToInt(std::int64_t(CenterX) + Half), ClampToInt(std::int64_t(CenterY) + Half)};
  Canvas.Brush.Color = RGB(ShapeR, ShapeG, ShapeB);
  if (Mode == 1) {
    // Outlined with whatever pen the canvas holds: the reset pen, black and one pixel wide.
    Canvas.Ellipse(Box);
  } else {
    Canvas.FillRect(Box);
  }

  FigureWindow->ShowFront();
  FigureWindow->CopyFrom(*ScreenBitmap, Area);
}

void TDrawPolygon::TmDrawTimer() {
  DrawFrame();
}

void TDrawPolygon::TmStepTimer() {
  if (Finished) {
    return;
  }
  if (Growing) {
    if (std::int64_t(PolygonMaxWidth) - SizeStep < PolygonSize) {
      PolygonSize = PolygonMaxWidth;
      ++Turns;
      Growing = false;
    } else {
      PolygonSize = ClampToInt(std::int64_t(PolygonSize) + SizeStep);
    }
  } else {
    if (std::int64_t(PolygonMinWidth) + SizeStep > PolygonSize) {
      PolygonSize = PolygonMinWidth;
      ++Turns;
      Growing = true;
    } else {
      PolygonSize = ClampToInt(std::int64_t(PolygonSize) - SizeStep);
    }
  }
  if (CounMove == 0) {
    Turns = 0;
  } else if (Turns >= CounMove) {
    Finished = true;
  }
}

namespace {

// One colour component moved by AStep toward ATarget, from below (AUp) or from above. A
// component that would reach or pass its target is set to it, which is not a step.
bool StepToward(int& AValue, int ATarget, int AStep, bool AUp) {
  if (AUp) {
    if (std::int64_t(ATarget) - AStep < AValue) {
      AValue = ATarget;
      return false;
    }
    AValue = ClampToInt(std::int64_t(AValue) + AStep);
  } else {
    if (std::int64_t(ATarget) + AStep > AValue) {
      AValue = ATarget;
      return false;
    }
    AValue = ClampToInt(std::int64_t(AValue) - AStep);
  }
  return true;
}

} // namespace

void TDrawPolygon::TmColorStepTimer() {
  if (Finished) {
    return;
  }
  const int S = ColorSizeStep;
  bool Stepped = false;
  // Away from the base colours: background to black and shape to 254, or with Invert the
  // background to white and the shape to black. Returning runs each back to its base colour.
  const bool BackUp = Invert != ColorReturning;
  const bool ShapeUp = !BackUp;
  const int BackTarget[3] = {ColorReturning ? Color1R : (Invert ? 255 : 0),
                             ColorReturning ? Color1G : (Invert ? 255 : 0),
                             ColorReturning ? Color1B : (Invert ? 255 : 0)};
  const int ShapeTarget[3] = {ColorReturning ? Color2R : (Invert ? 0 : 254),
                              ColorReturning ? Color2G : (Invert ? 0 : 254),
                              ColorReturning ? Color2B : (Invert ? 0 : 254)};
  int* Back[3] = {&BackR, &BackG, &BackB};
  int* Shape[3] = {&ShapeR, &ShapeG, &ShapeB};
  for (int I = 0; I < 3; ++I) {
    Stepped = StepToward(*Back[I], BackTarget[I], S, BackUp) || Stepped;
  }
  for (int I = 0; I < 3; ++I) {
    Stepped = StepToward(*Shape[I], ShapeTarget[I], S, ShapeUp) || Stepped;
  }
  if (!Stepped) {
    if (RepeatingColor) {
      ColorReturning = !ColorReturning;
    } else {
      Finished = true;
    }
  }
}

void TDrawPolygon::TmCheckTimer() {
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
