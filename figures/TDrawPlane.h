#pragma once
// A chequerboard of square cells centred on the figure's centre that zooms: the cells grow to a
// largest size, rest, shrink back, rest, and so on.
#include "TFigure.h"
#include "TFigureWindow.h"
#include "platform/TTimer.h"

#include <memory>

class TDrawPlane : public TFigure {
public:
  TDrawPlane();
  ~TDrawPlane() override;

  bool SetCoord(int ALeft, int ATop, int ARight, int ABottom) override;
  bool SetCoordCenter(TPoint ACenter, int AWidth, int AHeight) override;
  bool SetProperties(TColor AColor1, TColor AColor2, int ARectMinWidth, int ARectMaxWidth,
                     int ATmSizeStep, int ASizeStep, int ACountMove, bool ARepeating);
  void StartAnimation(int AInterval) override;
  void ContinueAnimation(bool AContinue) override;
  void EndAnimation();

  void TmDrawTimer();
  void TmStepTimer();
  void TmCheckTimer();
  void DrawFrame();

  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width = 0;
  int Height = 0;
  int RectMinWidth = 0;
  int RectMaxWidth = 0;
  int CellSize = 0;
  int TmSizeStep = 100;
  int SizeStep = 1;
  int CountMove = 0;
  int Turns = 0;
  int HoldTicks = 0;
  long double SizeRatio = 0;
  bool Repeating = false;
  bool Finished = false;
  bool Shrinking = false;
  int CenterX = 0;
  int CenterY = 0;
  TColor Color1 = 0;
  TColor Color2 = 0;
  TTimer TmDraw;
  TTimer TmStep;
  TTimer TmCheck;
  std::unique_ptr<TFigureWindow> FigureWindow;

private:
  // False when the mean cell size is 0: the figure then ends as soon as it is started.
  bool RatioValid = true;
};
