#include "ScreenComposition.h"

#include "platform/Platform.h"
#include "script/TFmBackGround.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

QImage ComposeScreen(TFmBackGround& ABackdrop, TPoint AScreen) {
  QImage Image(AScreen.X, AScreen.Y, QImage::Format_ARGB32);
  Image.fill(Qt::transparent);
  QPainter Painter(&Image);
  const auto Draw = [&](QWidget& AWindow) {
    const TRect Bounds = Platform().Screens->WindowBounds(AWindow);
    AWindow.render(&Painter, QPoint(Bounds.Left, Bounds.Top));
  };
  // The backdrop lies beneath the figure windows: each is raised over it as it shows, and one
  // figure plays at a time.
  if (ABackdrop.isVisible()) {
    Draw(ABackdrop);
  }
  for (QWidget* Window : QApplication::topLevelWidgets()) {
    if (Window != &ABackdrop && Window->isVisible()) {
      Draw(*Window);
    }
  }
  return Image;
}
