#pragma once
// A centred square shape that stands still, shrinks to its centre or grows out of it, drawn as a
// filled square, a filled circle or a dotted focus frame over a square background.
#include "TScriptSection.h"
#include "TWindowedFigure.h"

// SetProperties' parameters; each comes from the script key of its name, the colours from the
// loader's colour rule.
struct TDrawRectangleProperties {
  TColor Color1 = 0;
  TColor Color2 = 0;
  int Direction = 0;
  int TmSizeStep = 0;
  int SizeStep = 0;
  int Mode = 0;
  bool Repeating = false;

  static TDrawRectangleProperties Read(const TScriptSection& ASection);
};

class TDrawRectangle : public TWindowedFigure {
public:
  TDrawRectangle();

  bool SetCoord(int ALeft, int ATop, int ARight, int ABottom) override;
  bool SetCoordCenter(TPoint ACenter, int AWidth, int AHeight) override;
  bool SetProperties(const TDrawRectangleProperties& AProperties);
  bool SetProperties(TColor AColor1, TColor AColor2, int ADirection, int ATmSizeStep, int ASizeStep,
                     int AMode, bool ARepeating);
  void StartAnimation(int AInterval) override;
  void EndAnimation();

  void TmDrawTimer();
  void TmStepTimer();
  void TmCheckTimer();

  TRect InnerRect;
  int SizeStep = 0;
  int TmSizeStep = 0;
  int Direction = 0; // 0 still, 1 shrink, 2 grow
  int HalfSize = 0;
  int GrowSize = 0;
  TColor Color = 0;
  TColor SecondColor = 0;
  TRect AreaRect;
  int CenterX = 0;
  int CenterY = 0;
  bool Finished = false;
  int Mode = 0; // 0 square, 1 circle, 2 focus frame, other: square
  TTimer TmDraw;
  TTimer TmStep;
  TTimer TmCheck;
};
