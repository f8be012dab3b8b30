/*
 * Paints a contact sheet into one image from content the caller has already gathered.
 * DrawContactSheet works out the whole layout first, because the image needs its size before
 * anything is painted, then draws header, grid and timeline from top to bottom with one painter.
 * SheetFrameSize decides the size of a grid cell, and a caller can use it to shrink its pictures
 * to match beforehand. Figure types find their colour and their name in two tables of the same
 * order, so a new type needs an entry in both.
 */
#include "TContactSheet.h"

#include "platform/Fonts.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <iterator>

namespace {

constexpr int Margin = 12;
constexpr int Gap = 10;
constexpr int FrameSide = 240; // the longer side of a frame on the sheet
constexpr int MaxColumns = 6;
constexpr int LabelHeight = 20;
constexpr int TitleHeight = 30;
constexpr int BarHeight = 36;
constexpr int ScaleHeight = 20;
constexpr int MinWidth = 720;

const QColor Paper(30, 30, 30);
const QColor Ink(224, 224, 224);
const QColor Faint(150, 150, 150);

// The texts in one translation context.
class TSheetText {
  Q_DECLARE_TR_FUNCTIONS(ContactSheet)
};

// One colour per figure type on the timeline, far enough apart to tell neighbours apart.
QColor KindColor(TObjectType AType) {
  static const QColor Colors[] = {QColor(70, 110, 200), QColor(60, 160, 90),  QColor(210, 130, 40),
                                  QColor(150, 80, 190), QColor(40, 160, 170), QColor(160, 110, 70)};
  // Types count from 1, so type 1 takes the first colour. A value outside the table gets the grey.
  const int Index = int(AType) - 1;
  return Index >= 0 && Index < int(std::size(Colors)) ? Colors[Index] : Faint;
}

// Where the desktop would show through (no backdrop): a chequer, as image editors show it.
void DrawDesktop(QPainter& APainter, const QRect& AArea) {
  constexpr int Cell = 8;
  APainter.save();
  // Cells at the right and bottom overrun the area when a side is no multiple of 8. The clip cuts
  // them off, and save and restore keep it from later drawing.
  APainter.setClipRect(AArea);
  for (int Y = AArea.top(); Y <= AArea.bottom(); Y += Cell) {
    for (int X = AArea.left(); X <= AArea.right(); X += Cell) {
      const bool Dark = ((X - AArea.left()) / Cell + (Y - AArea.top()) / Cell) % 2 == 0;
      APainter.fillRect(X, Y, Cell, Cell, Dark ? QColor(85, 85, 85) : QColor(120, 120, 120));
    }
  }
  APainter.restore();
}

// A step between scale marks of a nice length that gives at most about a dozen marks.
std::int64_t ScaleStep(std::int64_t AEnd) {
  static const std::int64_t Steps[] = {1000,    2000,     5000,     10000,   15000,   30000,
                                       60000,   120000,   300000,   600000,  1800000, 3600000,
                                       7200000, 21600000, 43200000, 86400000};
  for (std::int64_t Step : Steps) {
    // The division drops the remainder and 0 is marked too, so up to 13 marks result. For 65000
    // ms, 5000 gives 13 and is passed over; 10000 gives 6 and is taken.
    if (AEnd / Step <= 12) {
      return Step;
    }
  }
  // Reached from 13 days on. The added 1 keeps the step above a twelfth of the span and never
  // zero.
  return AEnd / 12 + 1;
}

QString Seconds(std::int64_t AMs, int ADecimals) {
  return QString::number(double(AMs) / 1000.0, 'f', ADecimals);
}

// Decimals enough to tell two frames AEvery ms apart.
int DecimalsFor(std::int64_t AEvery) {
  // An interval of 1500 ms needs one decimal, 250 two and 125 three.
  if (AEvery % 1000 == 0) {
    return 0;
  }
  if (AEvery % 100 == 0) {
    return 1;
  }
  return AEvery % 10 == 0 ? 2 : 3;
}

} // namespace

QSize SheetFrameSize(const QSize& AScreen) {
  // The 1 keeps the divisor from being zero for an empty screen. 1920 x 1080 becomes 240 x 135; a
  // very thin screen still keeps one pixel on its short side.
  const int Longer = std::max({AScreen.width(), AScreen.height(), 1});
  return {std::max(1, AScreen.width() * FrameSide / Longer),
          std::max(1, AScreen.height() * FrameSide / Longer)};
}

QString FigureKindName(TObjectType AType) {
  static const char* const Names[] = {
      QT_TRANSLATE_NOOP("ContactSheet", "网格"), QT_TRANSLATE_NOOP("ContactSheet", "引导点"),
      QT_TRANSLATE_NOOP("ContactSheet", "棋盘"), QT_TRANSLATE_NOOP("ContactSheet", "多边形"),
      QT_TRANSLATE_NOOP("ContactSheet", "矩形"), QT_TRANSLATE_NOOP("ContactSheet", "图片")};
  const int Index = int(AType) - 1;
  return Index >= 0 && Index < int(std::size(Names)) ? TSheetText::tr(Names[Index])
                                                     : QString::number(int(AType));
}

QImage DrawContactSheet(const TSheetContent& AContent) {
  const QSize Frame = SheetFrameSize(AContent.Screen);
  const int Count = int(AContent.Frames.size());
  const int Columns = std::clamp(Count, 1, MaxColumns);
  // Rounds up: 7 frames in 6 columns take 2 rows. With no frames the clamp still gives one column,
  // so nothing divides by zero, and one empty row stays.
  const int Rows = std::max(1, (Count + Columns - 1) / Columns);
  const int CellHeight = Frame.height() + LabelHeight;
  const int Width = std::max(MinWidth, 2 * Margin + Columns * Frame.width() + (Columns - 1) * Gap);
  const int GridTop = Margin + TitleHeight;
  // The last three terms make room for the timeline's caption, which is placed by counting back
  // from BarTop.
  const int BarTop = GridTop + Rows * CellHeight + (Rows - 1) * Gap + Gap + LabelHeight + 6;
  const int Height = BarTop + BarHeight + ScaleHeight + Margin;

  QImage Sheet(Width, Height, QImage::Format_RGB32);
  Sheet.fill(Paper);
  QPainter Painter(&Sheet);
  const QFont Font = SongFont(13);
  const QFont Small = SongFont(12);
  Painter.setFont(Font);
  Painter.setPen(Ink);
  const int Decimals = DecimalsFor(AContent.Every);
  const QString Header = TSheetText::tr("%1   %2 x %3   共 %4 秒   每 %5 秒一帧")
                             .arg(AContent.Title)
                             .arg(AContent.Screen.width())
                             .arg(AContent.Screen.height())
                             .arg(Seconds(AContent.End, 3), Seconds(AContent.Every, Decimals));
  Painter.drawText(QRect(Margin, Margin, Width - 2 * Margin, TitleHeight),
                   Qt::AlignLeft | Qt::AlignTop, Header);

  for (int I = 0; I < Count; ++I) {
    const TSheetFrame& Shot = AContent.Frames[std::size_t(I)];
    const QPoint Corner(Margin + (I % Columns) * (Frame.width() + Gap),
                        GridTop + (I / Columns) * (CellHeight + Gap));
    const QRect Area(Corner, Frame);
    DrawDesktop(Painter, Area);
    Painter.drawImage(Area, Shot.Picture);
    Painter.setPen(QColor(80, 80, 80));
    // An outline covers one pixel more than its rectangle at the right and bottom, so this one
    // runs just outside the picture on all four sides.
    Painter.drawRect(Area.adjusted(-1, -1, 0, 0));
    Painter.setPen(Ink);
    const QRect Label(Corner.x(), Area.bottom() + 1, Frame.width(), LabelHeight);
    const QString Text = TSheetText::tr("%1 秒  %2").arg(Seconds(Shot.At, Decimals), Shot.Playing);
    Painter.setFont(Small);
    Painter.drawText(Label, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(Small).elidedText(Text, Qt::ElideRight, Label.width()));
  }

  // The timeline: the figures in their colours on a hatched field, which is what shows in the
  // pauses between them; a mark on top for each frame of the grid.
  Painter.setFont(Small);
  Painter.drawText(QRect(Margin, BarTop - LabelHeight - 6, Width - 2 * Margin, LabelHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, TSheetText::tr("时间线（阴影为停顿）"));
  const QRect Bar(Margin, BarTop, Width - 2 * Margin, BarHeight);
  // XOf divides by this, so a run of no length counts as 1 ms.
  const std::int64_t End = std::max<std::int64_t>(AContent.End, 1);
  const auto XOf = [&](std::int64_t AMs) {
    // Multiplies before dividing, in 64 bits, to keep precision: 30000 of 60000 ms on a bar 1490
    // pixels wide lands 745 from its left edge. Times past the end stay at the right edge.
    return Bar.left() + int(std::clamp<std::int64_t>(AMs, 0, End) * Bar.width() / End);
  };
  Painter.fillRect(Bar, QColor(60, 60, 60));
  Painter.fillRect(Bar, QBrush(QColor(100, 100, 100), Qt::BDiagPattern));
  for (const TPlayedFigure& Figure : AContent.Course) {
    if (!Figure.Started) {
      continue;
    }
    const std::int64_t Stop = Figure.Ended ? Figure.End : AContent.End;
    // A figure too short for the scale still gets one pixel, and one that never ended reaches to
    // the end of the run.
    const QRect Piece(XOf(Figure.Start), Bar.top(), std::max(1, XOf(Stop) - XOf(Figure.Start)),
                      Bar.height());
    Painter.fillRect(Piece, KindColor(Figure.Type));
    Painter.setPen(Qt::white);
    const QString Name = Figure.Section + u'\n' + FigureKindName(Figure.Type);
    if (QFontMetrics(Small).horizontalAdvance(Figure.Section) + 4 <= Piece.width()) {
      Painter.drawText(Piece.adjusted(2, 0, -2, 0), Qt::AlignCenter, Name);
    }
  }
  Painter.setPen(Ink);
  for (const TSheetFrame& Shot : AContent.Frames) {
    const int X = XOf(Shot.At);
    Painter.drawLine(X, Bar.top() - 4, X, Bar.top() - 1);
  }
  const std::int64_t Step = ScaleStep(End);
  Painter.setPen(Faint);
  for (std::int64_t T = 0; T <= End; T += Step) {
    const int X = XOf(T);
    Painter.drawLine(X, Bar.bottom() + 1, X, Bar.bottom() + 4);
    const QRect Mark(X - 40, Bar.bottom() + 4, 80, ScaleHeight - 4);
    Painter.drawText(Mark, Qt::AlignHCenter | Qt::AlignTop, Seconds(T, 0) + u's');
  }
  return Sheet;
}
