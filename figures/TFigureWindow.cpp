#include "TFigureWindow.h"

#include "ScreenBitmap.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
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

// The bitmap's rows as an image Qt paints by plain row copies: its layout is Format_RGB32, the
// backing store's own on a 24-bit screen.
QImage ImageOf(const TBitmap& ABitmap) {
  return QImage(reinterpret_cast<const uchar*>(ABitmap.ScanLine(0)), ABitmap.Width(),
                ABitmap.Height(), qsizetype(ABitmap.Width()) * 4, QImage::Format_RGB32);
}

// ARect of device-independent pixels in device pixels, and back, rounded outwards.
QRect Scaled(const QRect& ARect, qreal AFactor) {
  const int L = qFloor(ARect.left() * AFactor);
  const int T = qFloor(ARect.top() * AFactor);
  const int R = qCeil((ARect.left() + ARect.width()) * AFactor);
  const int B = qCeil((ARect.top() + ARect.height()) * AFactor);
  return {L, T, R - L, B - T};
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
  FSurface.SetPixelSource(ShownPixels);
  FShowsPixels = Platform().Screens->ShowsPixels();
  if (FShowsPixels) {
    setAttribute(Qt::WA_PaintOnScreen);
  }
  setGeometry(0, 0, 100, 100);
}

QPaintEngine* TFigureWindow::paintEngine() const {
  return FShowsPixels ? nullptr : QWidget::paintEngine();
}

TFigureWindow::~TFigureWindow() = default;

void TFigureWindow::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  FDeviceSize = QSize(ClampSide(AWidth), ClampSide(AHeight));
  // In device pixels, so that a bitmap pixel is a screen pixel at any scale factor.
  Platform().Screens->PlaceWindow(
      *this, {ALeft, ATop, ALeft + FDeviceSize.width(), ATop + FDeviceSize.height()});
}

void TFigureWindow::ShowFront() {
  // A box the program shows meanwhile stays in front with the keyboard: the figure only shows
  // beneath it.
  if (QWidget* Box = QApplication::activeModalWidget()) {
    if (!isVisible()) {
      show();
      if (CanRaise()) {
        Box->raise();
      }
    }
    return;
  }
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

void TFigureWindow::ShowScreenArea(const TRect& AArea) {
  ShowScreenArea(AArea, AArea);
}

void TFigureWindow::ShowScreenArea(const TRect& AArea, const TRect& AChanged) {
  const bool Moved = !FShowsScreen || !(FScreenArea == AArea);
  FShowsScreen = true;
  FScreenArea = AArea;
  if (Moved) {
    update();
    return;
  }
  // Cut to the area first: the changed rectangle may reach to the ends of the int range.
  const int L = std::max(AChanged.Left, AArea.Left);
  const int T = std::max(AChanged.Top, AArea.Top);
  const int R = std::min(AChanged.Right, AArea.Right);
  const int B = std::min(AChanged.Bottom, AArea.Bottom);
  if (L < R && T < B) {
    update(Scaled(QRect(L - AArea.Left, T - AArea.Top, R - L, B - T), 1 / devicePixelRatioF()));
  }
}

void TFigureWindow::KeepFrame() {
  if (FShowsScreen) {
    Surface();
    FShowsScreen = false;
  }
}

void TFigureWindow::CopyFrom(const TBitmap& ABitmap, const TRect& ASource, const TRect& ADest) {
  // The surface starts from what the window showed.
  KeepFrame();
  SizeSurface();
  FSurface.Canvas().StretchCopy(ADest, ABitmap, ASource);
  update();
}

void TFigureWindow::SizeSurface() const {
  if (FSurface.Width() != FDeviceSize.width() || FSurface.Height() != FDeviceSize.height()) {
    FSurface.SetSize(FDeviceSize.width(), FDeviceSize.height());
  }
}

const TBitmap& TFigureWindow::Surface() const {
  SizeSurface();
  if (FShowsScreen && ScreenBitmap) {
    FSurface.Canvas().StretchCopy({0, 0, FSurface.Width(), FSurface.Height()}, *ScreenBitmap,
                                  FScreenArea);
  }
  return FSurface;
}

void TFigureWindow::paintEvent(QPaintEvent* AEvent) {
  // Painted in device pixels: one pixel of the bitmap is one pixel of the screen.
  const qreal Ratio = devicePixelRatioF();
  const QRect Dirty = Scaled(AEvent->rect(), Ratio).intersected(QRect(QPoint(0, 0), FDeviceSize));
  if (Dirty.isEmpty()) {
    return;
  }
  // What of the screen area lies outside ScreenBitmap (or all, once it is gone) shows black.
  const QRect Area(FScreenArea.Left, FScreenArea.Top, FScreenArea.Width(), FScreenArea.Height());
  const QRect Wanted = Dirty.translated(Area.topLeft());
  const QRect Source =
      !FShowsScreen ? Dirty
      : ScreenBitmap
          ? Wanted.intersected(QRect(0, 0, ScreenBitmap->Width(), ScreenBitmap->Height()))
          : QRect();
  const QPoint To = FShowsScreen ? Source.topLeft() - Area.topLeft() : Source.topLeft();
  if (!FShowsScreen) {
    SizeSurface();
  }
  const TBitmap* Shown = FShowsScreen ? ScreenBitmap : &FSurface;
  if (FShowsPixels) {
    if (FShowsScreen && Source != Wanted) {
      Platform().Screens->ShowBlack(*this, {Dirty.left(), Dirty.top(), Dirty.left() + Dirty.width(),
                                            Dirty.top() + Dirty.height()});
    }
    if (!Source.isEmpty()) {
      Platform().Screens->ShowPixels(*this, *Shown,
                                     {Source.left(), Source.top(), Source.left() + Source.width(),
                                      Source.top() + Source.height()},
                                     {To.x(), To.y()});
    }
    return;
  }
  QPainter Painter(this);
  Painter.setCompositionMode(QPainter::CompositionMode_Source);
  Painter.scale(1 / Ratio, 1 / Ratio);
  if (FShowsScreen && Source != Wanted) {
    Painter.fillRect(Dirty, Qt::black);
  }
  if (!Source.isEmpty()) {
    Painter.drawImage(To, ImageOf(*Shown), Source);
  }
}
