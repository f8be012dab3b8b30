#include "TDrawPolygon.h"

#include "FigureArea.h"
#include "FigureSteps.h"
#include "ScreenBitmap.h"

TDrawPolygon::TDrawPolygon() {
  AddTimer(TmDraw, [this] { TmDrawTimer(); });
  AddTimer(TmStep, [this] { TmStepTimer(); });
  AddTimer(TmColorStep, [this] { TmColorStepTimer(); });
  AddTimer(TmCheck, [this] { TmCheckTimer(); });
}

TDrawPolygonProperties TDrawPolygonProperties::Read(const TScriptSection& ASection) {
  const TFigureColors Colors = ASection.Colors();
  return {.Color1 = Colors.Color1,
          .Color2 = Colors.Color2,
          .PolygonMinWidth = ASection.Int("PolygonMinWidth"),
          .PolygonMaxWidth = ASection.Int("PolygonMaxWidth"),
          .TmSizeStep = ASection.Int("TmSizeStep"),
          .SizeStep = ASection.Int("SizeStep"),
          .TmColorSizeStep = ASection.Int("TmColorSizeStep"),
          .ColorSizeStep = ASection.Int("ColorSizeStep"),
          .Mode = ASection.Int("Mode"),
          .CounMove = ASection.Int("CounMove"),
          .Repeating = ASection.Bool("Repeating"),
          .RepeatingColor = ASection.Bool("RepeatingColor"),
          .Invert = ASection.Bool("Invert")};
}

bool TDrawPolygon::SetProperties(TColor AColor1, TColor AColor2, int APolygonMinWidth,
                                 int APolygonMaxWidth, int ATmSizeStep, int ASizeStep,
                                 int ATmColorSizeStep, int AColorSizeStep, int AMode, int ACounMove,
                                 bool ARepeating, bool ARepeatingColor, bool AInvert) {
  return SetProperties({.Color1 = AColor1,
                        .Color2 = AColor2,
                        .PolygonMinWidth = APolygonMinWidth,
                        .PolygonMaxWidth = APolygonMaxWidth,
                        .TmSizeStep = ATmSizeStep,
                        .SizeStep = ASizeStep,
                        .TmColorSizeStep = ATmColorSizeStep,
                        .ColorSizeStep = AColorSizeStep,
                        .Mode = AMode,
                        .CounMove = ACounMove,
                        .Repeating = ARepeating,
                        .RepeatingColor = ARepeatingColor,
                        .Invert = AInvert});
}

bool TDrawPolygon::SetProperties(const TDrawPolygonProperties& AProperties) {
  if (Active) {
    return false;
  }
  Color1 = AProperties.Color1;
  Color2 = AProperties.Color2;
  PolygonMinWidth = AProperties.PolygonMinWidth;
  PolygonMaxWidth = AProperties.PolygonMaxWidth;
  TmSizeStep = AProperties.TmSizeStep;
  SizeStep = AProperties.SizeStep;
  TmColorSizeStep = AProperties.TmColorSizeStep;
  ColorSizeStep = AProperties.ColorSizeStep;
  Mode = AProperties.Mode;
  CounMove = AProperties.CounMove;
  Repeating = AProperties.Repeating;
  RepeatingColor = AProperties.RepeatingColor;
  Invert = AProperties.Invert;
  PolygonSize = PolygonMaxWidth;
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
  PlaceWindow(EdgeRect());
  Active = true;
  Turns = 0;
  Finished = false;
  StartTimer(TmDraw, AInterval);
  StartTimer(TmStep, TmSizeStep);
  StartTimer(TmColorStep, TmColorSizeStep);
  StartTimer(TmCheck, 100);
}

void TDrawPolygon::DrawFrame() {
  if (Finished || !ScreenBitmap) {
    return;
  }
  TCanvas& Canvas = ScreenBitmap->Canvas();
  Canvas.Brush.Color = RGB(BackR, BackG, BackB);
  Canvas.FillRect(EdgeRect());

  // The box is twice the half side, so an odd size draws one pixel smaller.
  const TRect Box = SquareAround(CenterX, CenterY, PolygonSize / 2);
  Canvas.Brush.Color = RGB(ShapeR, ShapeG, ShapeB);
  if (Mode == 1) {
    // Outlined with whatever pen the canvas holds: the reset pen, black and one pixel wide.
    Canvas.Ellipse(Box);
  } else {
    Canvas.FillRect(Box);
  }

  ShowFrame();
}

void TDrawPolygon::TmDrawTimer() {
  DrawFrame();
}

void TDrawPolygon::TmStepTimer() {
  if (Finished) {
    return;
  }
  // A step that would reach or pass a limit puts the size on it and turns the course there.
  if (!StepToward(PolygonSize, Growing ? PolygonMaxWidth : PolygonMinWidth, SizeStep, Growing)) {
    ++Turns;
    Growing = !Growing;
  }
  if (CounMove == 0) {
    Turns = 0;
  } else if (Turns >= CounMove) {
    Finished = true;
  }
}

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
  if (Finished) {
    Finished = false;
    Stop();
  }
}
