#pragma once
// Script object type 4: a filled square or circle centred in its rectangle that breathes
// between a smallest and a largest side while the background fades from the first colour and
// the shape from the second, toward black and white (or the reverse), and optionally back.
#include "FigureSteps.h"
#include "TPlacedFigure.h"
#include "TScriptSection.h"

// SetProperties' parameters; each comes from the script key of its name, the colours from the
// loader's colour rule.
struct TDrawPolygonProperties {
  TColor Color1 = 0;
  TColor Color2 = 0;
  int PolygonMinWidth = 0;
  int PolygonMaxWidth = 0;
  int TmSizeStep = 0;
  int SizeStep = 0;
  int TmColorSizeStep = 0;
  int ColorSizeStep = 0;
  int Mode = 0;
  int CounMove = 0;
  bool Repeating = false;
  bool RepeatingColor = false;
  bool Invert = false;

  static TDrawPolygonProperties Read(const TScriptSection& ASection);
};

// Placed by edges, size and centre (FigurePlacement.h).
class TDrawPolygon : public TPlacedFigure<TCenteredFigureBox> {
public:
  TDrawPolygon();

  bool SetProperties(const TDrawPolygonProperties& AProperties);
  bool SetProperties(TColor AColor1, TColor AColor2, int APolygonMinWidth, int APolygonMaxWidth,
                     int ATmSizeStep, int ASizeStep, int ATmColorSizeStep, int AColorSizeStep,
                     int AMode, int ACounMove, bool ARepeating, bool ARepeatingColor, bool AInvert);
  void StartAnimation(int AInterval) override;

  // Composes the current frame on ScreenBitmap and copies it into FigureWindow.
  void DrawFrame();
  void TmDrawTimer();
  void TmStepTimer();
  void TmColorStepTimer();
  void TmCheckTimer();

  int PolygonMinWidth = 0;
  int PolygonMaxWidth = 0;
  int PolygonSize = 0;
  int TmSizeStep = 0;
  int TmColorSizeStep = 0;
  int SizeStep = 0;
  int ColorSizeStep = 0;
  int Mode = 0; // 1: circle, anything else: square
  int CounMove = 0;
  int Turns = 0;
  bool RepeatingColor = false;
  bool Finished = false;
  bool Invert = false;
  bool Growing = false;
  bool ColorReturning = false;
  TColor Color1 = 0;
  TColor Color2 = 0;
  TRgb Color1Rgb;
  TRgb Color2Rgb;
  TRgb Back;  // the background's colour as it fades
  TRgb Shape; // the shape's colour as it fades

  TTimer TmDraw;
  TTimer TmStep;
  TTimer TmColorStep;
  TTimer TmCheck;
};
