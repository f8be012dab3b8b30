/*
 * Four timers drive a pulsing, fading shape: one draws, one moves PolygonSize, one moves the
 * colours Back and Shape, and one stops the figure. They meet only in those fields and in
 * Finished, which the two step timers raise and TmCheckTimer turns into a Stop. SetProperties has
 * to come before StartAnimation, because it gives the size and both colours their starting values.
 */
#include "TDrawPolygon.h"

#include "FigureArea.h"
#include "FigureSteps.h"
#include "ScreenBitmap.h"

TDrawPolygon::TDrawPolygon() {
  AddDrawTimer(TmDraw, [this] { TmDrawTimer(); });
  AddTimer(TmStep, [this] { TmStepTimer(); });
  AddTimer(TmColorStep, [this] { TmColorStepTimer(); });
  AddTimer(TmCheck, [this] { TmCheckTimer(); });
}

TDrawPolygonProperties TDrawPolygonProperties::Read(const TScriptSection& ASection) {
  const TFigureColors Colors = ASection.Colors();
  // Designated initialisers must keep the order of the struct's fields, so a new field goes in the
  // same place in both.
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

// Refused while Active, because the running timers work on these same fields.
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
  // The size begins at its upper limit; Growing is false in a new figure, so its first course
  // shrinks.
  PolygonSize = PolygonMaxWidth;
  Color1Rgb = TRgb::Of(Color1);
  Color2Rgb = TRgb::Of(Color2);
  Back = Color1Rgb;
  Shape = Color2Rgb;
  return true;
}

void TDrawPolygon::StartAnimation(int AInterval) {
  if (Active) {
    return;
  }
  PlaceWindow(EdgeRect());
  Active = true;
  // Only the turn count and Finished start afresh here; size, course and colours go on from the
  // values they hold.
  Turns = 0;
  Finished = false;
  StartTimer(TmDraw, AInterval);
  StartTimer(TmStep, TmSizeStep);
  StartTimer(TmColorStep, TmColorSizeStep);
  StartTimer(TmCheck, 100);
}

void TDrawPolygon::DrawFrame() {
  // Once Finished is set no further frame is composed, so the last one stands until TmCheckTimer
  // stops the figure.
  if (Finished || !ScreenBitmap) {
    return;
  }
  TCanvas& Canvas = ScreenBitmap->Canvas();
  // The background and the shape on it, each pixel written once. The box is twice the half
  // side, so an odd size draws one pixel smaller.
  const TRect Box = SquareAround(CenterX, CenterY, PolygonSize / 2);
  Canvas.Brush.Color = Shape.Color();
  if (Mode == 1) {
    // Outlined with whatever pen the canvas holds: the reset pen, black and one pixel wide.
    Canvas.EllipseOver(Box, EdgeRect(), Back.Color());
  } else {
    Canvas.FillRectOver(Box, EdgeRect(), Back.Color());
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
    // With limits 10 and 50 and a step of 15 the size runs 50, 35, 20, 10 and counts one turn,
    // then 25, 40, 50 and counts the second.
    ++Turns;
    Growing = !Growing;
  }
  // CounMove 0 means no limit on turns, which leaves the end to the colour fade. A value of 2 ends
  // after one shrink and one growth; a negative one ends on the first tick.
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
  // Away from the base colours: background to black and shape to 254, or with Invert the
  // background to white and the shape to black. Returning runs each back to its base colour.
  const bool BackUp = Invert != ColorReturning;
  const TRgb BackTarget = ColorReturning ? Color1Rgb : TRgb::Grey(Invert ? 255 : 0);
  const TRgb ShapeTarget = ColorReturning ? Color2Rgb : TRgb::Grey(Invert ? 0 : 254);
  // Both results are stored before they are tested: inside the && below, the shape would not be
  // stepped whenever the background still moved.
  const bool BackStepped = StepToward(Back, BackTarget, ColorSizeStep, BackUp);
  const bool ShapeStepped = StepToward(Shape, ShapeTarget, ColorSizeStep, !BackUp);
  if (!BackStepped && !ShapeStepped) {
    // The fade turns or ends only when neither colour has a step left, so the quicker one waits
    // for the other. Without RepeatingColor this ends the whole figure, even with turns still to
    // go.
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
