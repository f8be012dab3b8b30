#pragma once
// Script object type 6: a JPEG picture stretched over a rectangle of the screen for a fixed
// time. The picture is decoded into ScreenBitmap itself, which takes the picture's size.
#include "TFigure.h"
#include "TFigureWindow.h"
#include "platform/TTimer.h"

#include <QString>
#include <memory>

class TDrawImage : public TFigure {
public:
  TDrawImage();
  ~TDrawImage() override;

  bool SetCoord(int ALeft, int ATop, int ARight, int ABottom) override;
  bool SetCoordCenter(TPoint ACenter, int AWidth, int AHeight) override;
  bool SetProperties(const QString& AFileName, int ATmInterval, bool ARepeating);
  void StartAnimation(int AInterval) override;
  void ContinueAnimation(bool AContinue) override;

  void TmDrawTimer();
  void TmEndTimer();

  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int TmInterval = 0; // how long the picture stays, ms
  QString FileName;   // full path of the JPEG file
  bool Repeating = false;

  TTimer TmDraw;
  TTimer TmEnd;
  std::unique_ptr<TFigureWindow> FigureWindow;

private:
  // Stops both timers, clears Active and hides the window unless Repeating.
  void Stop();
};
