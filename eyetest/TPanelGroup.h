#pragma once
// The group box around the eye test's panels. It draws the keyboard focus of a panel as a frame
// in its own pixels around the panel, a few pixels clear of the panel's edge, so nothing the
// panel shows changes with the focus and the frame looks the same on every panel.
#include <QGroupBox>
#include <QList>

class TPanelGroup : public QGroupBox {
  Q_OBJECT
public:
  // Distance from the panel's edge to the frame, and the frame's width, in pixels.
  static constexpr int FrameGap = 2;
  static constexpr int FrameWidth = 2;

  TPanelGroup(const QString& ATitle, QWidget* AParent);

  // A child panel whose focus is shown.
  void Watch(QWidget* APanel);
  // The frame drawn around APanel while it has the focus.
  static QRect FrameRect(const QWidget* APanel);

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void paintEvent(QPaintEvent* AEvent) override;

private:
  QList<QWidget*> FPanels;
};
