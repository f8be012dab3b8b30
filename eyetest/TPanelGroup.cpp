/*
 * A focus change in a watched panel only schedules a repaint of its frame's area; painting then
 * asks each panel whether it has the focus, so no focus state is stored.
 */
#include "TPanelGroup.h"

#include <QEvent>
#include <QPainter>

TPanelGroup::TPanelGroup(const QString& ATitle, QWidget* AParent) : QGroupBox(ATitle, AParent) {}

void TPanelGroup::Watch(QWidget* APanel) {
  FPanels.append(APanel);
  APanel->installEventFilter(this);
}

QRect TPanelGroup::FrameRect(const QWidget* APanel) {
  const int Margin = FrameGap + FrameWidth;
  // geometry() is in the parent's coordinates, so a watched panel must be a direct child. A 100 by
  // 50 panel at (10, 10) gives 108 by 58 at (6, 6).
  return APanel->geometry().adjusted(-Margin, -Margin, Margin, Margin);
}

bool TPanelGroup::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if ((AEvent->type() == QEvent::FocusIn || AEvent->type() == QEvent::FocusOut) &&
      FPanels.contains(AWatched)) {
    update(FrameRect(static_cast<QWidget*>(AWatched)));
  }
  return QGroupBox::eventFilter(AWatched, AEvent);
}

void TPanelGroup::paintEvent(QPaintEvent* AEvent) {
  QGroupBox::paintEvent(AEvent);
  for (const QWidget* Panel : FPanels) {
    if (!Panel->hasFocus()) {
      continue;
    }
    QPainter Painter(this);
    const QRect Outer = FrameRect(Panel);
    const QColor Color = palette().color(QPalette::Highlight);
    // Four bars, so that not a pixel inside the frame is touched.
    Painter.fillRect(Outer.left(), Outer.top(), Outer.width(), FrameWidth, Color);
    // bottom() is the last row inside: with top 6 and height 58 it is 63, so the bar fills rows 62
    // and 63.
    Painter.fillRect(Outer.left(), Outer.bottom() - FrameWidth + 1, Outer.width(), FrameWidth,
                     Color);
    Painter.fillRect(Outer.left(), Outer.top(), FrameWidth, Outer.height(), Color);
    Painter.fillRect(Outer.right() - FrameWidth + 1, Outer.top(), FrameWidth, Outer.height(),
                     Color);
  }
}
