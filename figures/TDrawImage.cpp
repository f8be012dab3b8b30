#include "TDrawImage.h"

#include "FigureArea.h"
#include "ScreenBitmap.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>

namespace {

// A picture may hold four screens' worth of pixels: the decode then stays a few screen bitmaps
// large, whatever a file's header claims.
TJpegLimits PictureLimits(const TRect& ATarget) {
  const std::int64_t Screen = std::int64_t(std::max(Platform().Desktop->ScreenWidth(), 1)) *
                              std::max(Platform().Desktop->ScreenHeight(), 1);
  TJpegLimits Limits;
  Limits.MaxPixels = std::min(4 * Screen, Limits.MaxPixels);
  Limits.TargetWidth = ClampToInt(std::int64_t(ATarget.Right) - ATarget.Left);
  Limits.TargetHeight = ClampToInt(std::int64_t(ATarget.Bottom) - ATarget.Top);
  return Limits;
}

} // namespace

TDrawImage::TDrawImage() {
  AddDrawTimer(TmDraw, [this] { TmDrawTimer(); });
  AddTimer(TmEnd, [this] { TmEndTimer(); });
}

TDrawImageProperties TDrawImageProperties::Read(const TScriptSection& ASection) {
  const TPicturePath Picture =
      ASection.ImagePath(ASection.String("ImageRoot", QStringLiteral("Black.JPG")));
  return {.FileName = Picture.FileName,
          .OutsideFolder = Picture.Outside,
          .TmInterval = ASection.Int("TmInterval"),
          .Repeating = ASection.Bool("Repeating")};
}

bool TDrawImage::SetProperties(const QString& AFileName, int ATmInterval, bool ARepeating) {
  return SetProperties({.FileName = AFileName, .TmInterval = ATmInterval, .Repeating = ARepeating});
}

bool TDrawImage::SetProperties(const TDrawImageProperties& AProperties) {
  if (Active) {
    return false;
  }
  FileName = AProperties.FileName;
  OutsideFolder = AProperties.OutsideFolder;
  TmInterval = AProperties.TmInterval;
  Repeating = AProperties.Repeating;
  return true;
}

void TDrawImage::StartAnimation(int AInterval) {
  if (Active) {
    return;
  }
  Active = true;
  if (OutsideFolder || !ScreenBitmap ||
      !ScreenBitmap->LoadJpeg(FileName, PictureLimits(EdgeRect()))) {
    // The figure ends before the box opens: the box is modal, timers go on meanwhile and the
    // sequencer, seeing the figure inactive, may destroy it. Nothing of it is touched after.
    const QString Text = QCoreApplication::translate("TDrawImage", "Cannot open file: ") + FileName;
    Stop();
    Platform().Dialogs->ShowMessage(Text);
    return;
  }
  // ScreenBitmap now has the picture's size: the part that can be seen is found on the screen.
  PlaceWindow(EdgeRect(), Platform().Desktop->ScreenWidth(), Platform().Desktop->ScreenHeight());
  if (TmInterval <= 0) {
    // The end timer would never fire and the sequencer would wait for ever.
    Stop();
    return;
  }
  FPictureShown = false;
  StartTimer(TmDraw, AInterval);
  StartTimer(TmEnd, TmInterval);
}

void TDrawImage::TmDrawTimer() {
  const TRect& Shown = WindowArea();
  if (!ScreenBitmap || Shown.Width() <= 0) {
    return;
  }
  ShowWindow();
  if (FPictureShown) {
    return;
  }
  FPictureShown = true;
  // The whole picture is stretched over the figure's rectangle; the window shows its part.
  const TRect Stretched{
      ClampToInt(std::int64_t(Left) - Shown.Left), ClampToInt(std::int64_t(Top) - Shown.Top),
      ClampToInt(std::int64_t(Right) - Shown.Left), ClampToInt(std::int64_t(Bottom) - Shown.Top)};
  FigureWindow->CopyFrom(*ScreenBitmap, {0, 0, ScreenBitmap->Width(), ScreenBitmap->Height()},
                         Stretched);
}

void TDrawImage::TmEndTimer() {
  Stop();
}
