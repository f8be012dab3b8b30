#include "TTestPanel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cstring>

namespace {

QColor ToQColor(TColor AColor) {
  return QColor(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor));
}

// Assistive tools see a panel as a button they can press; its name says which panel it is and
// nothing of what it shows.
class TTestPanelAccessible : public QAccessibleWidget {
public:
  explicit TTestPanelAccessible(TTestPanel* APanel)
      : QAccessibleWidget(APanel, QAccessible::Button) {}

  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& AAction) override {
    auto* Panel = static_cast<TTestPanel*>(widget());
    if (AAction == pressAction()) {
      if (Panel->OnClick) {
        Panel->OnClick();
      }
      return;
    }
    QAccessibleWidget::doAction(AAction);
  }
};

QAccessibleInterface* TestPanelAccessible(const QString& AClassName, QObject* AObject) {
  if (AClassName == QLatin1String("TTestPanel")) {
    return new TTestPanelAccessible(static_cast<TTestPanel*>(AObject));
  }
  return nullptr;
}

} // namespace

TTestPanel::TTestPanel(int ATag, QWidget* AParent) : QWidget(AParent), Tag(ATag) {
  static const bool FactoryInstalled = [] {
    QAccessible::installFactory(TestPanelAccessible);
    return true;
  }();
  (void)FactoryInstalled;
  setFocusPolicy(Qt::TabFocus);
  // The panel covers every pixel itself, so a repaint of it never repaints the window below.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(QFont(QStringLiteral("Arial"), 8));
}

void TTestPanel::SetColor(TColor AColor) {
  FColor = AColor;
  Invalidate();
}

void TTestPanel::SetCaption(const QString& ACaption) {
  FCaption = ACaption;
  Invalidate();
}

void TTestPanel::SetFontColor(TColor AColor) {
  FFontColor = AColor;
  Invalidate();
}

void TTestPanel::SetFontSize(int APoints) {
  QFont Font = font();
  Font.setPointSize(APoints);
  setFont(Font);
  Invalidate();
}

void TTestPanel::Repaint() {
  PaintOwn();
  repaint();
}

void TTestPanel::Present() {
  update();
}

void TTestPanel::Invalidate() {
  PaintOwn();
  update();
}

QSize TTestPanel::DeviceSize() const {
  return (QSizeF(size()) * devicePixelRatioF()).toSize();
}

void TTestPanel::PaintOwn() {
  // The image follows the window's size in the screen's pixels; a hidden widget gets no resize
  // event, so check here.
  const QSize Device = DeviceSize();
  if (FWindowImage.Width() != Device.width() || FWindowImage.Height() != Device.height()) {
    FWindowImage.SetSize(Device.width(), Device.height());
  }
  ++FPaintCount;
  const int W = FWindowImage.Width();
  const int H = FWindowImage.Height();
  if (W <= 0 || H <= 0) {
    return;
  }
  QImage Image(W, H, QImage::Format_RGB32);
  // Painted in the widget's own units at the screen's resolution, so letters are drawn with
  // every pixel of the screen; they get the size in points they would have on the panel's screen.
  Image.setDevicePixelRatio(devicePixelRatioF());
  Image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
  Image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
  {
    const int LW = width();
    const int LH = height();
    QPainter Painter(&Image);
    Painter.fillRect(0, 0, LW, LH, ToQColor(FColor));
    if (!FCaption.isEmpty()) {
      Painter.setFont(font());
      Painter.setPen(ToQColor(FFontColor));
      Painter.drawText(QRect(0, 0, LW, LH), Qt::AlignCenter, FCaption);
    }
    // Raised one-pixel bevel: light on the top and left edges, shadow on the bottom and right.
    // Filled, so that it covers the edge's whole pixels at any scale.
    const QColor Light = palette().color(QPalette::Light);
    const QColor Dark = palette().color(QPalette::Dark);
    Painter.fillRect(0, 0, LW, 1, Light);
    Painter.fillRect(0, 0, 1, LH, Light);
    Painter.fillRect(0, LH - 1, LW, 1, Dark);
    Painter.fillRect(LW - 1, 0, 1, LH, Dark);
  }
  // RGB32 rows are the bitmap's own layout.
  for (int Y = 0; Y < H; ++Y) {
    std::memcpy(FWindowImage.ScanLine(Y), Image.constScanLine(Y), std::size_t(W) * 4);
  }
}

void TTestPanel::paintEvent(QPaintEvent*) {
  // Moved to a screen of another resolution: the image is made again at the new one.
  const QSize Device = DeviceSize();
  if (FWindowImage.Width() != Device.width() || FWindowImage.Height() != Device.height()) {
    PaintOwn();
  }
  QPainter Painter(this);
  const int W = FWindowImage.Width();
  const int H = FWindowImage.Height();
  if (W <= 0 || H <= 0) {
    Painter.fillRect(rect(), ToQColor(FColor));
    return;
  }
  QImage Image(reinterpret_cast<const uchar*>(FWindowImage.ScanLine(0)), W, H, qsizetype(W) * 4,
               QImage::Format_RGB32);
  Image.setDevicePixelRatio(devicePixelRatioF());
  Painter.drawImage(QPointF(0, 0), Image);
}

void TTestPanel::resizeEvent(QResizeEvent*) {
  PaintOwn();
}

void TTestPanel::mousePressEvent(QMouseEvent* AEvent) {
  if (AEvent->button() == Qt::LeftButton) {
    FPressed = true;
  }
}

void TTestPanel::mouseReleaseEvent(QMouseEvent* AEvent) {
  if (AEvent->button() != Qt::LeftButton || !FPressed) {
    return;
  }
  FPressed = false;
  if (rect().contains(AEvent->position().toPoint()) && OnClick) {
    OnClick();
  }
}

// The second press of a double click is not a click of its own: a quick double click on the odd
// panel answers once, instead of also answering the next task wrong.
void TTestPanel::mouseDoubleClickEvent(QMouseEvent*) {
  FPressed = false;
}

void TTestPanel::keyPressEvent(QKeyEvent* AEvent) {
  switch (AEvent->key()) {
  case Qt::Key_Space:
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (AEvent->modifiers() & ~Qt::KeypadModifier) {
      break;
    }
    AEvent->accept();
    // A key held down answers once.
    if (!AEvent->isAutoRepeat() && OnClick) {
      OnClick();
    }
    return;
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Up:
  case Qt::Key_Down:
    if (AEvent->modifiers() & ~Qt::KeypadModifier) {
      break;
    }
    AEvent->accept();
    if (OnArrow) {
      OnArrow(AEvent->key());
    }
    return;
  default:
    break;
  }
  QWidget::keyPressEvent(AEvent);
}
