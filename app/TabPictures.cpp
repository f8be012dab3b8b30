/*
 * Draws three 16 by 16 icons with QPainter, each on its own transparent pixmap, painting from back
 * to front so that later shapes cover earlier ones.
 */
#include "TabPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int PictureSize = 16;

// A new QPixmap holds undefined pixels, so it is cleared before any drawing.
QPixmap Blank() {
  QPixmap Pixmap(PictureSize, PictureSize);
  Pixmap.fill(Qt::transparent);
  return Pixmap;
}

} // namespace

QIcon OptionsPicture() {
  QPixmap Pixmap = Blank();
  QPainter Painter(&Pixmap);
  Painter.setPen(QColor(64, 64, 64));
  Painter.setBrush(Qt::white);
  Painter.drawRect(2, 1, 11, 13);
  Painter.setPen(QColor(0, 0, 160));
  for (int Row = 0; Row < 3; ++Row) {
    // Y is 4, 8 and 12, the middle row of each box, which level with its line covers Y - 1 to Y +
    // 1.
    const int Y = 4 + Row * 4;
    Painter.drawRect(4, Y - 1, 2, 2);
    Painter.drawLine(8, Y, 11, Y);
  }
  return QIcon(Pixmap);
}

QIcon EyePicture() {
  QPixmap Pixmap = Blank();
  QPainter Painter(&Pixmap);
  Painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath Lids;
  Lids.moveTo(1, 8);
  // The curve gets only halfway to its control point, so the lids span y 4.5 to 11.5 and the iris,
  // 4.8 to 11.2, fits between.
  Lids.quadTo(8, 1, 15, 8);
  Lids.quadTo(8, 15, 1, 8);
  Painter.setPen(QPen(QColor(40, 40, 40), 1.2));
  Painter.setBrush(Qt::white);
  Painter.drawPath(Lids);
  Painter.setPen(Qt::NoPen);
  Painter.setBrush(QColor(30, 110, 200));
  Painter.drawEllipse(QPointF(8, 8), 3.2, 3.2);
  Painter.setBrush(Qt::black);
  Painter.drawEllipse(QPointF(8, 8), 1.4, 1.4);
  return QIcon(Pixmap);
}

QIcon BellPicture() {
  QPixmap Pixmap = Blank();
  QPainter Painter(&Pixmap);
  Painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath Bell;
  Bell.moveTo(3, 12);
  Bell.quadTo(4.5, 10.5, 4.5, 7);
  Bell.quadTo(4.5, 2.5, 8, 2.5);
  Bell.quadTo(11.5, 2.5, 11.5, 7);
  Bell.quadTo(11.5, 10.5, 13, 12);
  // Closing adds the straight rim from (13, 12) back to (3, 12).
  Bell.closeSubpath();
  Painter.setPen(QPen(QColor(90, 60, 0), 1.0));
  Painter.setBrush(QColor(240, 190, 40));
  Painter.drawPath(Bell);
  Painter.setPen(Qt::NoPen);
  Painter.setBrush(QColor(90, 60, 0));
  Painter.drawEllipse(QPointF(8, 13.5), 1.6, 1.6);
  return QIcon(Pixmap);
}
