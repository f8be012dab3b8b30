// The main window's own behaviour as a window: shown and hidden (closing and minimising only
// hide it), its keys, and its snap to the screen's edges.
#include "TForm1.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int SnapDistance = 12;
} // namespace

void TForm1::ShowMainWindow() {
  // A window that was minimised would map iconic again; it shows in its normal state.
  if (windowState() & Qt::WindowMinimized) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
  }
  show();
}

void TForm1::HideMainWindow() {
  hide();
}

bool TForm1::MainWindowVisible() const {
  return isVisible();
}

void TForm1::changeEvent(QEvent* AEvent) {
  QWidget::changeEvent(AEvent);
  // A window manager may minimise the window by its own keys or title bar; it only hides, as
  // SC_MINIMIZE. The minimised state is left for ShowMainWindow to clear: clearing it now would
  // map the withdrawn window again, as an empty frame.
  if (AEvent->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
    HideMainWindow();
  }
}

void TForm1::closeEvent(QCloseEvent* AEvent) {
  AEvent->ignore();
  HideMainWindow();
}

void TForm1::keyPressEvent(QKeyEvent* AEvent) {
  switch (AEvent->key()) {
  case Qt::Key_Escape:
    // The message filter has already seen the key (and hidden the window); now the cancel button.
    AEvent->accept();
    BtQuitClick();
    return;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    if (AEvent->modifiers() & ~Qt::KeypadModifier) {
      break;
    }
    AEvent->accept();
    if (auto* Focused = qobject_cast<QPushButton*>(focusWidget()); Focused && Focused != BtOk) {
      Focused->click();
    } else {
      BtOkClick();
    }
    return;
  default:
    break;
  }
  QWidget::keyPressEvent(AEvent);
}

void TForm1::moveEvent(QMoveEvent* AEvent) {
  QWidget::moveEvent(AEvent);
  if (FSnapping || !FSnapReady || !isVisible()) {
    return;
  }
  const QScreen* Screen = screen();
  if (!Screen) {
    return;
  }
  const QRect Area = Screen->availableGeometry();
  const QRect Frame = frameGeometry();
  QPoint Shift;
  if (std::abs(Frame.left() - Area.left()) <= SnapDistance) {
    Shift.setX(Area.left() - Frame.left());
  } else if (std::abs(Frame.right() - Area.right()) <= SnapDistance) {
    Shift.setX(Area.right() - Frame.right());
  }
  if (std::abs(Frame.top() - Area.top()) <= SnapDistance) {
    Shift.setY(Area.top() - Frame.top());
  } else if (std::abs(Frame.bottom() - Area.bottom()) <= SnapDistance) {
    Shift.setY(Area.bottom() - Frame.bottom());
  }
  if (!Shift.isNull()) {
    FSnapping = true;
    move(pos() + Shift);
    FSnapping = false;
  }
}
