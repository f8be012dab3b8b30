#pragma once
// Script object type 4: a filled square or circle centred in its rectangle that breathes
// between a smallest and a largest side while the background fades from the first colour and
// the shape from the second, toward black and white (or the reverse), and optionally back.
#include "TFigure.h"
#include "TFigureWindow.h"
#include "platform/TTimer.h"

#include <memory>

class TDrawPolygon : public TFigure {
public:
  TDrawPolygon();
  ~TDrawPolygon() override;

  bool SetCoord(int ALeft, int ATop, int ARight, int ABottom) override;
  bool SetCoordCenter(TPoint ACenter, int AWidth, int AHeight) override;
  bool SetProperties(TColor AColor1, TColor AColor2, int APolygonMinWidth, int APolygonMaxWidth,
                     int ATmSizeStep, int ASizeStep, int ATmColorSizeStep, int AColorSizeStep,
                     int AMode, int ACounMove, bool ARepeating, bool ARepeatingColor, bool AInvert);
  void StartAnimation(int AInterval) override;
  void ContinueAnimation(bool AContinue) override;

  // Composes the current frame on ScreenBitmap and copies it into FigureWindow.
  void DrawFrame();
  void TmDrawTimer();
  void TmStepTimer();
  void TmColorStepTimer();
  void TmCheckTimer();

  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width = 0;
  int Height = 0;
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
  bool Repeating = false;
  bool RepeatingColor = false;
  bool Finished = false;
  bool Invert = false;
  bool Growing = false;
  bool ColorReturning = false;
  int CenterX = 0;
  int CenterY = 0;
  TColor Color1 = 0;
  TColor Color2 = 0;
  int Color1R = 0;
  int Color1G = 0;
  int Color1B = 0;
  int Color2R = 0;
  int Color2G = 0;
  int Color2B = 0;
  int BackR = 0;
  int BackG = 0;
  int BackB = 0;
  int ShapeR = 0;
  int ShapeG = 0;
  int ShapeB = 0;

  TTimer TmDraw;
  TTimer TmStep;
  TTimer TmColorStep;
  TTimer TmCheck;
  std::unique_ptr<TFigureWindow> FigureWindow;
};
