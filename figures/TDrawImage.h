#pragma once
// Script object type 6: a JPEG picture stretched over a rectangle of the screen for a fixed
// time. The picture is decoded into ScreenBitmap itself, which takes the picture's size.
#include "TPlacedFigure.h"
#include "TScriptSection.h"

#include <QString>

// SetProperties' parameters: the picture's path from the script key "ImageRoot" (default
// "Black.JPG") by the loader's picture rule, the others from the keys of their names.
struct TDrawImageProperties {
  QString FileName;
  bool OutsideFolder = false; // the name leaves the picture folder: refused, never opened
  int TmInterval = 0;
  bool Repeating = false;

  static TDrawImageProperties Read(const TScriptSection& ASection);
};

// Placed by its edges alone (FigurePlacement.h).
class TDrawImage : public TPlacedFigure<TFigureEdges> {
public:
  TDrawImage();

  bool SetProperties(const TDrawImageProperties& AProperties);
  bool SetProperties(const QString& AFileName, int ATmInterval, bool ARepeating);
  void StartAnimation(int AInterval) override;

  void TmDrawTimer();
  void TmEndTimer();

  int TmInterval = 0; // how long the picture stays, ms
  QString FileName;   // full path of the JPEG file
  bool OutsideFolder = false;

  TTimer TmDraw;
  TTimer TmEnd;

private:
  // The picture does not change while the figure runs: it is stretched once per start.
  bool FPictureShown = false;
};
