/*
 * Draws one break window from two numbers, the eye's openness and the share of time gone.
 * ShowState stores them and asks for a repaint, and paintEvent then draws text, eye and bar from
 * the current size. A mouse press only calls OnClick, leaving the end of the break to the owner.
 */
#include "TFmEyeBreak.h"

#include "platform/Fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

TFmEyeBreak::TFmEyeBreak() {
  setObjectName(QStringLiteral("FmEyeBreak"));
  setWindowTitle(QStringLiteral("Mirovale"));
  // No frame, above the user's windows, and never the keyboard: typing goes on where it was.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Qt does not clear the background for an opaque widget, so paintEvent has to fill the whole
  // rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setToolTip(tr("单击结束休息"));
}

QString TFmEyeBreak::LookAwayText() {
  return tr("看向 6 米以外");
}

void TFmEyeBreak::ShowState(double AOpenness, double ADone) {
  FOpenness = std::clamp(AOpenness, 0.0, 1.0);
  // A frame that comes late can give a share above 1, which would draw the bar past its track.
  FDone = std::clamp(ADone, 0.0, 1.0);
  update();
}

QRectF TFmEyeBreak::BarTrack() const {
  const double H = height();
  const double BarHeight = std::max(3.0, H * 0.03);
  // In a window 440 by 200 the bar is 6 high, its top at 178, and runs from 35.2 for 369.6.
  return {width() * 0.08, H * 0.92 - BarHeight, width() * 0.84, BarHeight};
}

QPointF TFmEyeBreak::EyeCentre() const {
  return {width() / 2.0, height() * 0.60};
}

void TFmEyeBreak::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  const double H = height();
  Painter.fillRect(rect(), QColor::fromRgb(BackColor));
  Painter.setRenderHint(QPainter::Antialiasing);

  Painter.setPen(Qt::white);
  Painter.setFont(SongFont(std::max(10, int(H * 0.15))));
  Painter.drawText(QRectF(0, H * 0.05, width(), H * 0.26), Qt::AlignCenter, LookAwayText());

  // The eye: the lower lid a fixed arc, the upper lid coming down onto it as the eye closes;
  // closed, both lie on the same downward arc.
  const QPointF Centre = EyeCentre();
  const double HalfWidth = H * 0.40;
  const double Lift = H * 0.34; // a quadratic arc's control point lies twice its height away
  const QPointF Left(Centre.x() - HalfWidth, Centre.y());
  const QPointF Right(Centre.x() + HalfWidth, Centre.y());
  // Openness 1 puts the control point Lift above the centre, 0.5 puts it on the centre for a
  // straight lid, and 0 puts it on LowerControl.
  const QPointF UpperControl(Centre.x(), Centre.y() - Lift + 2 * Lift * (1 - FOpenness));
  const QPointF LowerControl(Centre.x(), Centre.y() + Lift);
  QPainterPath Open(Left);
  Open.quadTo(UpperControl, Right);
  Open.quadTo(LowerControl, Left);
  if (FOpenness > 0) {
    Painter.save();
    // The clip lets the lids cover the iris as they close. It is undone by restore, or it would
    // also cut the outer half of the lid strokes below.
    Painter.setClipPath(Open);
    Painter.fillPath(Open, QColor::fromRgb(EyeWhite));
    const double Iris = H * 0.13;
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(70, 110, 160));
    Painter.drawEllipse(Centre, Iris, Iris);
    Painter.setBrush(QColor(20, 20, 24));
    Painter.drawEllipse(Centre, Iris * 0.45, Iris * 0.45);
    Painter.restore();
  }
  // The lids are separate paths so that the upper one can have the thicker pen.
  QPainterPath Upper(Left);
  Upper.quadTo(UpperControl, Right);
  QPainterPath Lower(Left);
  Lower.quadTo(LowerControl, Right);
  Painter.setBrush(Qt::NoBrush);
  Painter.setPen(QPen(Qt::white, std::max(2.0, H * 0.025), Qt::SolidLine, Qt::RoundCap));
  Painter.drawPath(Upper);
  Painter.setPen(QPen(Qt::white, std::max(1.0, H * 0.012), Qt::SolidLine, Qt::RoundCap));
  Painter.drawPath(Lower);

  Painter.setRenderHint(QPainter::Antialiasing, false);
  const QRectF Track = BarTrack();
  Painter.fillRect(Track, QColor::fromRgb(BarTrackColor));
  Painter.fillRect(QRectF(Track.topLeft(), QSizeF(Track.width() * FDone, Track.height())),
                   QColor::fromRgb(BarColor));
}

void TFmEyeBreak::mousePressEvent(QMouseEvent* AEvent) {
  AEvent->accept();
  if (OnClick) {
    OnClick();
  }
}
