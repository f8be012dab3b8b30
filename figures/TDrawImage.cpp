#include "TDrawImage.h"

#include "FigureArea.h"
#include "ScreenBitmap.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstdint>

TDrawImage::TDrawImage() {
  TmDraw.OnTimer = [this] { TmDrawTimer(); };
  TmEnd.OnTimer = [this] { TmEndTimer(); };
  FigureWindow = std::make_unique<TFigureWindow>();
}

TDrawImage::~TDrawImage() {
  if (ScreenBitmap) {
    ResetBitmapTools();
  }
  Active = false;
  TmDraw.SetEnabled(false);
  TmEnd.SetEnabled(false);
  FigureWindow.reset();
}

bool TDrawImage::SetCoord(int ALeft, int ATop, int ARight, int ABottom) {
  if (Active) {
    return false;
  }
  Left = ALeft;
  Top = ATop;
  Right = ARight;
  Bottom = ABottom;
  return true;
}

bool TDrawImage::SetCoordCenter(TPoint ACenter, int AWidth, int AHeight) {
  if (Active) {
    return false;
  }
  Left = ClampToInt(std::int64_t(ACenter.X) - AWidth / 2);
  Top = ClampToInt(std::int64_t(ACenter.Y) - AHeight / 2);
  Right = ClampToInt(std::int64_t(ACenter.X) + AWidth / 2);
  Bottom = ClampToInt(std::int64_t(ACenter.Y) + AHeight / 2);
  return true;
}

bool TDrawImage::SetProperties(const QString& AFileName, int ATmInterval, bool ARepeating) {
  if (Active) {
    return false;
  }
  FileName = AFileName;
  TmInterval = ATmInterval;
  Repeating = ARepeating;
  return true;
}

void TDrawImage::StartAnimation(int AInterval) {
  if (Active) {
    return;
  }
  Active = true;
  if (!ScreenBitmap || !ScreenBitmap->LoadJpeg(FileName)) {
    // The figure ends before the box opens: the box is modal, timers go on meanwhile and the
    // sequencer, seeing the figure inactive, may destroy it. Nothing of it is touched after.
    const QString Text = "Cannot open file: " + FileName;
    Stop();
    Platform().Dialogs->ShowMessage(Text);
    return;
  }
  FigureWindow->SetBounds(Left, Top, ClampToInt(std::int64_t(Right) - Left),
                          ClampToInt(std::int64_t(Bottom) - Top));
  if (TmInterval <= 0) {
    // The end timer would never fire and the sequencer would wait for ever.
    Stop();
    return;
  }
  TmDraw.SetInterval(AInterval);
  TmDraw.SetEnabled(true);
  TmEnd.SetInterval(TmInterval);
  TmEnd.SetEnabled(true);
}

void TDrawImage::ContinueAnimation(bool AContinue) {
  if (!Active) {
    return;
  }
  TmDraw.SetEnabled(AContinue);
  TmEnd.SetEnabled(AContinue);
}

void TDrawImage::TmDrawTimer() {
  if (!ScreenBitmap) {
    return;
  }
  FigureWindow->ShowFront();
  FigureWindow->CopyFrom(*ScreenBitmap, TRect{0, 0, ScreenBitmap->Width(), ScreenBitmap->Height()});
}

void TDrawImage::TmEndTimer() {
  Stop();
}

void TDrawImage::Stop() {
  TmDraw.SetEnabled(false);
  TmEnd.SetEnabled(false);
  Active = false;
  if (!Repeating) {
    FigureWindow->HideWindow();
  }
}
