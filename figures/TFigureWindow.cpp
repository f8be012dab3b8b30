#include "TFigureWindow.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {
// Qt needs a size of at least 1; a window larger than any screen shows nothing more.
int ClampSide(int ASize) {
  return std::clamp(ASize, 1, TBitmap::MaxSide);
}

// The offscreen platform has no stacking order: raise() does nothing there but warn.
bool CanRaise() {
  static const bool Result = QGuiApplication::platformName() != QLatin1String("offscreen");
  return Result;
}
} // namespace

TFigureWindow::TFigureWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QString());
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  QPalette Black = palette();
  Black.setColor(QPalette::Window, Qt::black);
  setPalette(Black);
  setAutoFillBackground(false);
  setGeometry(0, 0, 100, 100);
  FSurface.SetSize(100, 100);
}

TFigureWindow::~TFigureWindow() = default;

void TFigureWindow::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const int W = ClampSide(AWidth);
  const int H = ClampSide(AHeight);
  setGeometry(ALeft, ATop, W, H);
  if (FSurface.Width() != W || FSurface.Height() != H) {
    FSurface.SetSize(W, H);
  }
}

void TFigureWindow::ShowFront() {
  // Called on every frame: a window that is already shown and active is left alone rather
  // than restacked 30 times a second.
  if (!isVisible()) {
    show();
  } else if (isActiveWindow()) {
    return;
  }
  if (CanRaise()) {
    raise();
  }
  activateWindow();
}

void TFigureWindow::HideWindow() {
  hide();
}

void TFigureWindow::CopyFrom(const TBitmap& ABitmap, const TRect& ASource) {
  CopyFrom(ABitmap, ASource, {0, 0, FSurface.Width(), FSurface.Height()});
}

void TFigureWindow::CopyFrom(const TBitmap& ABitmap, const TRect& ASource, const TRect& ADest) {
  FSurface.Canvas().StretchCopy(ADest, ABitmap, ASource);
  update();
}

const TBitmap& TFigureWindow::Surface() const {
  return FSurface;
}

void TFigureWindow::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  if (FSurface.Width() <= 0 || FSurface.Height() <= 0) {
    Painter.fillRect(rect(), Qt::black);
    return;
  }
  // The surface's rows are 0xFFBBGGRR, which is RGBX8888 on this little-endian machine: Qt
  // paints them without a conversion pass of ours.
  const QImage Image(reinterpret_cast<const uchar*>(FSurface.ScanLine(0)), FSurface.Width(),
                     FSurface.Height(), qsizetype(FSurface.Width()) * 4, QImage::Format_RGBX8888);
  Painter.drawImage(0, 0, Image);
}
