#pragma once
// Script object type 2: a field whose colour fades from the first colour toward black or white
// (and optionally back), a square or circle outline in the second colour, and a small dot that
// runs around that outline for the eyes to follow.
#include "FigureSteps.h"
#include "TPlacedFigure.h"
#include "TScriptSection.h"

// SetProperties' parameters; each comes from the script key of its name, the colours from the
// loader's colour rule.
struct TDrawIntroProperties {
  TColor Color1 = 0;
  TColor Color2 = 0;
  int IntroRectSize = 0;
  int IntroRectWidth = 0;
  int TmSizeStep = 0;
  int SizeStep = 0;
  int TmColorSizeStep = 0;
  int ColorSizeStep = 0;
  int Mode = 0;
  int CounMove = 0;
  long double Angle = 0;
  bool Repeating = false;
  bool RepeatingColor = false;
  bool InvertDirect = false;
  bool Invert = false;

  static TDrawIntroProperties Read(const TScriptSection& ASection);
};

// Placed by edges, size and centre (FigurePlacement.h).
class TDrawIntro : public TPlacedFigure<TCenteredFigureBox> {
public:
  TDrawIntro();

  bool SetProperties(const TDrawIntroProperties& AProperties);
  bool SetProperties(TColor AColor1, TColor AColor2, int AIntroRectSize, int AIntroRectWidth,
                     int ATmSizeStep, int ASizeStep, int ATmColorSizeStep, int AColorSizeStep,
                     int AMode, int ACounMove, long double AAngle, bool ARepeating,
                     bool ARepeatingColor, bool AInvertDirect, bool AInvert);
  void StartAnimation(int AInterval) override;

  // Composes the current frame on ScreenBitmap and copies it into FigureWindow.
  void DrawFrame();
  void TmDrawTimer();
  void TmStepTimer();
  void TmColorStepTimer();
  void TmCheckTimer();

  int IntroRectSize = 0;  // outline width; also sets the dot's size
  int IntroRectWidth = 0; // side of the path square, diameter of the path circle
  int TmSizeStep = 0;
  int TmColorSizeStep = 0;
  int SizeStep = 0;
  int ColorSizeStep = 0;
  int Mode = 0; // 1: circle, anything else: square
  int CounMove = 0;
  int MoveCount = 0;
  long double Angle = 0; // radians; a growing angle runs clockwise on the screen
  bool RepeatingColor = false;
  bool Finished = false;
  bool InvertDirect = false;
  bool MoveRight = false;
  bool MoveDown = false;
  bool ColorReturning = false;
  bool Invert = false;
  bool MoveHorizontal = false;
  int DotX = 0;
  int DotY = 0;
  TColor Color1 = 0;
  TColor Color2 = 0;
  TRect PathRect;
  TRgb Color1Rgb;
  TRgb Color2Rgb;
  TRgb Cur; // the field's colour as it fades

  TTimer TmDraw;
  TTimer TmStep;
  TTimer TmColorStep;
  TTimer TmCheck;

private:
  // Puts the dot on the path circle at Angle.
  void PlaceDotOnCircle();
  // What the last frame drew: while the field colour stays, a new frame differs from it only
  // where the dot was and where it is.
  bool FFrameShown = false;
  TColor FShownField = 0;
  TRect FShownDot;
};
