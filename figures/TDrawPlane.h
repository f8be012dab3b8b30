#pragma once
// A chequerboard of square cells centred on the figure's centre that zooms: the cells grow to a
// largest size, rest, shrink back, rest, and so on.
#include "TPlacedFigure.h"
#include "TScriptSection.h"

// SetProperties' parameters; each comes from the script key of its name, the colours from the
// loader's colour rule.
struct TDrawPlaneProperties {
  TColor Color1 = 0;
  TColor Color2 = 0;
  int RectMinWidth = 0;
  int RectMaxWidth = 0;
  int TmSizeStep = 0;
  int SizeStep = 0;
  int CountMove = 0;
  bool Repeating = false;

  static TDrawPlaneProperties Read(const TScriptSection& ASection);
};

// Placed by edges, size and centre (FigurePlacement.h).
class TDrawPlane : public TPlacedFigure<TCenteredFigureBox> {
public:
  TDrawPlane();

  bool SetProperties(const TDrawPlaneProperties& AProperties);
  bool SetProperties(TColor AColor1, TColor AColor2, int ARectMinWidth, int ARectMaxWidth,
                     int ATmSizeStep, int ASizeStep, int ACountMove, bool ARepeating);
  void StartAnimation(int AInterval) override;
  void EndAnimation();

  void TmDrawTimer();
  void TmStepTimer();
  void TmCheckTimer();
  void DrawFrame();

  int RectMinWidth = 0;
  int RectMaxWidth = 0;
  int CellSize = 0;
  int TmSizeStep = 100;
  int SizeStep = 1;
  int CountMove = 0;
  int Turns = 0;
  int HoldTicks = 0;
  long double SizeRatio = 0;
  bool Finished = false;
  bool Shrinking = false;
  TColor Color1 = 0;
  TColor Color2 = 0;
  TTimer TmDraw;
  TTimer TmStep;
  TTimer TmCheck;

private:
  // False when the mean cell size is 0: the figure then ends as soon as it is started.
  bool RatioValid = true;
};
