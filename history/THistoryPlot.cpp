#include "THistoryPlot.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

constexpr double MarkerSize = 13;
constexpr double MarkerPen = 1.5;
constexpr int Gap = 6;
const QColor AxisColor(80, 80, 80);
const QColor GridColor(225, 225, 225);

// The marker drawn at each point of a series: its outline only, and each shape of its own size,
// a circle around a diamond around a square, so that points of the three series on one spot
// stay visible inside each other.
QPixmap MarkerPixmap(const TPlotSeries& ASeries, qreal ARatio) {
  const int Side = int(std::ceil(MarkerSize + 2 * MarkerPen));
  QPixmap Pixmap(QSize(Side, Side) * ARatio);
  Pixmap.setDevicePixelRatio(ARatio);
  Pixmap.fill(Qt::transparent);
  QPainter Painter(&Pixmap);
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setPen(QPen(ASeries.Color, MarkerPen));
  Painter.setBrush(Qt::NoBrush);
  const QPointF Centre(Side / 2.0, Side / 2.0);
  const double R = MarkerSize / 2;
  switch (ASeries.Marker) {
  case TPlotSeries::TMarker::Circle:
    Painter.drawEllipse(Centre, R, R);
    break;
  case TPlotSeries::TMarker::Square:
    Painter.drawRect(QRectF(Centre.x() - R * 0.36, Centre.y() - R * 0.36, R * 0.72, R * 0.72));
    break;
  case TPlotSeries::TMarker::Diamond: {
    const double D = R * 0.78;
    const QPointF Corners[] = {Centre + QPointF(0, -D), Centre + QPointF(D, 0),
                               Centre + QPointF(0, D), Centre + QPointF(-D, 0)};
    Painter.drawPolygon(Corners, 4);
    break;
  }
  }
  return Pixmap;
}

QString ValueText(double AValue) {
  return QString::number(std::lround(AValue));
}

} // namespace

THistoryPlot::THistoryPlot(QWidget* AParent) : QWidget(AParent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void THistoryPlot::SetTitle(const QString& ATitle) {
  FArea = QRectF();
  FTitle = ATitle;
  update();
}

void THistoryPlot::SetAxisTitles(const QString& ADays, const QString& AValues) {
  FArea = QRectF();
  FDaysTitle = ADays;
  FValuesTitle = AValues;
  update();
}

void THistoryPlot::SetDays(QDate AFirst, int ACount, const QString& AFormat) {
  FFirst = AFirst;
  FDayCount = std::max(1, ACount);
  FDateFormat = AFormat;
  update();
}

void THistoryPlot::SetValueRange(double ALow, double AHigh, double AStep) {
  FArea = QRectF();
  FLow = ALow;
  FHigh = AHigh > ALow ? AHigh : ALow + 1;
  FStep = AStep > 0 ? AStep : FHigh - FLow;
  update();
}

void THistoryPlot::SetSeries(std::vector<TPlotSeries> ASeries) {
  FSeries = std::move(ASeries);
  update();
}

QRectF THistoryPlot::PlotArea() const {
  // Every point asks for it: worked out once for each size, font and set of axes.
  if (FArea.isValid() && FAreaSize == size()) {
    return FArea;
  }
  const QFontMetrics Metrics = fontMetrics();
  const int Line = Metrics.height();
  int ValueWidth = 0;
  for (double Value = FLow; Value <= FHigh + FStep / 2; Value += FStep) {
    ValueWidth = std::max(ValueWidth, Metrics.horizontalAdvance(ValueText(Value)));
  }
  const double Left = Gap + (FValuesTitle.isEmpty() ? 0 : Line + Gap) + ValueWidth + Gap;
  const double Top = Gap + (FTitle.isEmpty() ? 0 : Line + Gap) + Line / 2.0;
  // Under the axis: the dates, the axis title and the legend.
  const double Bottom = Gap + Line + (FDaysTitle.isEmpty() ? 0 : Line + Gap / 2) + Line + Gap * 2;
  FAreaSize = size();
  FArea = QRectF(Left, Top, std::max(1.0, width() - Left - 2 * Gap),
                 std::max(1.0, height() - Top - Bottom));
  return FArea;
}

void THistoryPlot::changeEvent(QEvent* AEvent) {
  if (AEvent->type() == QEvent::FontChange) {
    FArea = QRectF();
  }
  QWidget::changeEvent(AEvent);
}

double THistoryPlot::DayWidth() const {
  return PlotArea().width() / FDayCount;
}

double THistoryPlot::DayX(double ADay) const {
  return PlotArea().left() + (ADay + 0.5) * DayWidth();
}

double THistoryPlot::ValueY(double AValue) const {
  const QRectF Area = PlotArea();
  return Area.bottom() - (AValue - FLow) / (FHigh - FLow) * Area.height();
}

std::vector<std::pair<int, QString>> THistoryPlot::DateLabels() const {
  const int Width =
      fontMetrics().horizontalAdvance(QDate(2000, 12, 30).toString(FDateFormat)) + 2 * Gap;
  // Whole days, weeks, months of four weeks, ... so that the labels keep a steady rhythm.
  int Step = 1;
  for (const int Days : {1, 2, 3, 7, 14, 28, 56, 91, 182, 364, 728, 1456, 3640}) {
    Step = Days;
    if (Days * DayWidth() >= Width) {
      break;
    }
  }
  while (Step * DayWidth() < Width) {
    Step *= 2;
  }
  // Counted back from the last day, so that the newest day always has its date.
  std::vector<std::pair<int, QString>> Labels;
  for (int Day = FDayCount - 1; Day >= 0; Day -= Step) {
    Labels.emplace_back(Day, FFirst.addDays(Day).toString(FDateFormat));
  }
  std::reverse(Labels.begin(), Labels.end());
  return Labels;
}

void THistoryPlot::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.fillRect(rect(), palette().base());
  Painter.setFont(font());
  DrawAxes(Painter);
  std::vector<double> Base(std::size_t(FDayCount), 0.0);
  const QRectF Area = PlotArea();
  Painter.save();
  Painter.setClipRect(Area.adjusted(-MarkerSize, -MarkerSize, MarkerSize, 0));
  for (const TPlotSeries& Series : FSeries) {
    switch (Series.Kind) {
    case TPlotSeries::TKind::Bars:
      DrawBars(Painter, Series, Base);
      break;
    case TPlotSeries::TKind::Line:
      DrawLine(Painter, Series);
      break;
    case TPlotSeries::TKind::Trend:
      DrawTrend(Painter, Series);
      break;
    }
  }
  Painter.restore();
  DrawLegend(Painter);
}

void THistoryPlot::DrawAxes(QPainter& APainter) const {
  const QRectF Area = PlotArea();
  const QFontMetrics Metrics = fontMetrics();
  const int Line = Metrics.height();
  APainter.setPen(palette().color(QPalette::WindowText));
  if (!FTitle.isEmpty()) {
    APainter.drawText(QRectF(0, Gap, width(), Line), Qt::AlignCenter, FTitle);
  }
  // The value axis: a grid line and a label at each step.
  for (double Value = FLow; Value <= FHigh + FStep / 2; Value += FStep) {
    const double Y = std::round(ValueY(Value)) + 0.5;
    APainter.setPen(GridColor);
    APainter.drawLine(QPointF(Area.left(), Y), QPointF(Area.right(), Y));
    APainter.setPen(palette().color(QPalette::WindowText));
    APainter.drawText(QRectF(0, Y - Line / 2.0, Area.left() - Gap, Line),
                      Qt::AlignRight | Qt::AlignVCenter, ValueText(Value));
  }
  if (!FValuesTitle.isEmpty()) {
    APainter.save();
    APainter.translate(Gap, Area.center().y());
    APainter.rotate(-90);
    APainter.drawText(QRectF(-Area.height() / 2, 0, Area.height(), Line), Qt::AlignCenter,
                      FValuesTitle);
    APainter.restore();
  }
  // The date axis: each label under the middle of its day, with a tick there.
  APainter.setPen(AxisColor);
  APainter.drawLine(QPointF(Area.left(), Area.bottom() + 0.5),
                    QPointF(Area.right(), Area.bottom() + 0.5));
  APainter.drawLine(QPointF(Area.left() - 0.5, Area.top()),
                    QPointF(Area.left() - 0.5, Area.bottom()));
  for (const auto& [Day, Text] : DateLabels()) {
    const double X = std::floor(DayX(Day)) + 0.5;
    APainter.setPen(AxisColor);
    APainter.drawLine(QPointF(X, Area.bottom()), QPointF(X, Area.bottom() + 4));
    APainter.setPen(palette().color(QPalette::WindowText));
    const double Half = Metrics.horizontalAdvance(Text) / 2.0 + 1;
    const double Left = std::clamp(X - Half, 0.0, std::max(0.0, width() - 2 * Half));
    APainter.drawText(QRectF(Left, Area.bottom() + 4, 2 * Half, Line), Qt::AlignCenter, Text);
  }
  if (!FDaysTitle.isEmpty()) {
    APainter.drawText(QRectF(Area.left(), Area.bottom() + 4 + Line + Gap / 2, Area.width(), Line),
                      Qt::AlignCenter, FDaysTitle);
  }
}

void THistoryPlot::DrawBars(QPainter& APainter, const TPlotSeries& ASeries,
                            std::vector<double>& ABase) const {
  const QRectF Area = PlotArea();
  const double Width = DayWidth();
  // Where a day is a few pixels wide the bars touch, on whole pixels and unblended, so that a
  // year of them reads as a plain area instead of a faint trace.
  const bool Dense = Width < 4;
  std::vector<QRectF> Rects;
  Rects.reserve(ASeries.Points.size());
  for (const QPointF& Point : ASeries.Points) {
    const int Day = int(Point.x());
    if (Day < 0 || Day >= FDayCount || Point.y() <= 0) {
      continue;
    }
    double& Base = ABase[std::size_t(Day)];
    const double Top = ValueY(Base + Point.y());
    const double Bottom = ValueY(Base);
    Base += Point.y();
    double Left = Area.left() + Day * Width;
    double Right = Left + Width;
    if (Dense) {
      // Whole pixels, at least the one under the day's middle, where its date's tick is.
      const double Middle = std::floor(DayX(Day));
      Left = std::min(std::floor(Left), Middle);
      Right = std::max(std::floor(Right), Middle + 1);
    } else {
      Left += Width * 0.1;
      Right -= Width * 0.1;
    }
    Rects.emplace_back(QPointF(Left, std::round(Top)), QPointF(Right, std::round(Bottom)));
  }
  APainter.setRenderHint(QPainter::Antialiasing, false);
  APainter.setPen(Qt::NoPen);
  APainter.setBrush(ASeries.Color);
  APainter.drawRects(Rects.data(), int(Rects.size()));
}

void THistoryPlot::DrawLine(QPainter& APainter, const TPlotSeries& ASeries) const {
  if (ASeries.Points.empty()) {
    return;
  }
  QPolygonF Line;
  Line.reserve(qsizetype(ASeries.Points.size()));
  for (const QPointF& Point : ASeries.Points) {
    Line << QPointF(DayX(Point.x()), ValueY(Point.y()));
  }
  // A one-pixel pen: the raster engine draws it straight, where a wider one goes through the
  // stroker (30 times slower over a year of points).
  APainter.setRenderHint(QPainter::Antialiasing);
  APainter.setPen(QPen(ASeries.Color, 1));
  APainter.setBrush(Qt::NoBrush);
  APainter.drawPolyline(Line);
  // Every marker of the series in one call, from one picture of it.
  const QPixmap Marker = MarkerPixmap(ASeries, devicePixelRatioF());
  const QSizeF Size = Marker.deviceIndependentSize();
  std::vector<QPainter::PixmapFragment> Fragments;
  Fragments.reserve(std::size_t(Line.size()));
  for (const QPointF& Point : Line) {
    Fragments.push_back(
        QPainter::PixmapFragment::create(Point, QRectF(QPointF(0, 0), Marker.size().toSizeF())));
  }
  APainter.save();
  // Fragments are given in the pixmap's own pixels; scaled so that they come out at Size.
  const double Scale = Size.width() / Marker.width();
  for (QPainter::PixmapFragment& Fragment : Fragments) {
    Fragment.scaleX = Scale;
    Fragment.scaleY = Scale;
  }
  APainter.drawPixmapFragments(Fragments.data(), int(Fragments.size()), Marker);
  APainter.restore();
}

void THistoryPlot::DrawTrend(QPainter& APainter, const TPlotSeries& ASeries) const {
  QPolygonF Line;
  Line.reserve(qsizetype(ASeries.Points.size()));
  for (const QPointF& Point : ASeries.Points) {
    Line << QPointF(DayX(Point.x()), ValueY(Point.y()));
  }
  // Two pixels wide, to stand out from the thin line between the points; a trend has one point
  // a day at most, so the stroker's cost stays small.
  APainter.setRenderHint(QPainter::Antialiasing);
  APainter.setPen(QPen(ASeries.Color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  APainter.setBrush(Qt::NoBrush);
  APainter.drawPolyline(Line);
}

namespace {

bool InLegend(const TPlotSeries& ASeries) {
  return ASeries.Kind != TPlotSeries::TKind::Trend || !ASeries.Name.isEmpty();
}

} // namespace

void THistoryPlot::DrawLegend(QPainter& APainter) const {
  const QFontMetrics Metrics = fontMetrics();
  const int Line = Metrics.height();
  const int Sample = 16;
  int Total = 0;
  for (const TPlotSeries& Series : FSeries) {
    if (!InLegend(Series)) {
      continue;
    }
    Total += Sample + 4 + Metrics.horizontalAdvance(Series.Name) + 3 * Gap;
  }
  double X = std::max(0, (width() - Total) / 2);
  const double Y = height() - Gap - Line;
  for (const TPlotSeries& Series : FSeries) {
    if (!InLegend(Series)) {
      continue;
    }
    const QRectF Box(X, Y + (Line - 10) / 2.0, Sample, 10);
    if (Series.Kind == TPlotSeries::TKind::Bars) {
      APainter.fillRect(Box, Series.Color);
    } else if (Series.Kind == TPlotSeries::TKind::Trend) {
      APainter.setRenderHint(QPainter::Antialiasing);
      APainter.setPen(QPen(Series.Color, 2));
      APainter.drawLine(QPointF(Box.left(), Box.center().y()),
                        QPointF(Box.right(), Box.center().y()));
    } else {
      APainter.setRenderHint(QPainter::Antialiasing);
      APainter.setPen(QPen(Series.Color, 1));
      APainter.drawLine(QPointF(Box.left(), Box.center().y()),
                        QPointF(Box.right(), Box.center().y()));
      const QPixmap Marker = MarkerPixmap(Series, devicePixelRatioF());
      APainter.drawPixmap(Box.center() - QPointF(Marker.deviceIndependentSize().width() / 2,
                                                 Marker.deviceIndependentSize().height() / 2),
                          Marker);
    }
    APainter.setPen(palette().color(QPalette::WindowText));
    const int TextWidth = Metrics.horizontalAdvance(Series.Name);
    APainter.drawText(QRectF(X + Sample + 4, Y, TextWidth + 2, Line), Qt::AlignVCenter,
                      Series.Name);
    X += Sample + 4 + TextWidth + 3 * Gap;
  }
}

std::pair<int, int> THistoryPlot::PointAt(const QPointF& APos) const {
  // A line's point within a marker's reach, the nearest first.
  std::pair<int, int> Found(-1, -1);
  double Nearest = MarkerSize;
  for (int S = 0; S < int(FSeries.size()); ++S) {
    if (FSeries[std::size_t(S)].Kind != TPlotSeries::TKind::Line) {
      continue;
    }
    const std::vector<QPointF>& Points = FSeries[std::size_t(S)].Points;
    for (int I = 0; I < int(Points.size()); ++I) {
      const QPointF Point = Points[std::size_t(I)];
      const double Distance = std::hypot(DayX(Point.x()) - APos.x(), ValueY(Point.y()) - APos.y());
      if (Distance < Nearest) {
        Nearest = Distance;
        Found = {S, I};
      }
    }
  }
  if (Found.first >= 0) {
    return Found;
  }
  // Else the day's bar under the pointer, any of its stacked parts.
  const QRectF Area = PlotArea();
  if (!Area.contains(APos)) {
    return Found;
  }
  const int Day = int((APos.x() - Area.left()) / DayWidth());
  for (int S = 0; S < int(FSeries.size()); ++S) {
    const std::vector<QPointF>& Points = FSeries[std::size_t(S)].Points;
    if (FSeries[std::size_t(S)].Kind != TPlotSeries::TKind::Bars) {
      continue;
    }
    for (int I = 0; I < int(Points.size()); ++I) {
      if (int(Points[std::size_t(I)].x()) == Day && Points[std::size_t(I)].y() > 0) {
        return {S, I};
      }
    }
  }
  return Found;
}

bool THistoryPlot::event(QEvent* AEvent) {
  if (AEvent->type() != QEvent::ToolTip) {
    return QWidget::event(AEvent);
  }
  auto* Help = static_cast<QHelpEvent*>(AEvent);
  const auto [Series, Index] = PointAt(Help->pos());
  const QString Text = Series >= 0 && ToolTipOf ? ToolTipOf(Series, Index) : QString();
  if (Text.isEmpty()) {
    QToolTip::hideText();
    AEvent->ignore();
  } else {
    QToolTip::showText(Help->globalPos(), Text, this);
  }
  return true;
}
