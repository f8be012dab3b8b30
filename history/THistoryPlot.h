#pragma once
// A plot over whole days, drawn with QPainter: a date axis whose labels each stand under the
// middle of their own day, a value axis, and series drawn in the order given, each in one pass:
// stacked bars (one value a day), points joined by a line, or a trend: a plain line with no
// markers, which tooltips pass by and the legend shows only when it has a name. Points of different
// series that fall on one spot all stay visible: each series has its own hollow marker shape.
#include <QDate>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

struct TPlotSeries {
  enum class TKind { Bars, Line, Trend };
  enum class TMarker { Circle, Square, Diamond };
  TKind Kind = TKind::Line;
  TMarker Marker = TMarker::Circle;
  QString Name;
  QColor Color;
  // x: the day (0 is the plot's first day, a fraction places within the day), y: the value. A
  // bar series has at most one point a day; bar series stack in their order.
  std::vector<QPointF> Points;
};

class THistoryPlot : public QWidget {
  Q_OBJECT
public:
  explicit THistoryPlot(QWidget* AParent = nullptr);

  void SetTitle(const QString& ATitle);
  void SetAxisTitles(const QString& ADays, const QString& AValues);
  // The days shown: ACount of them from AFirst; dates written in AFormat.
  void SetDays(QDate AFirst, int ACount, const QString& AFormat);
  void SetValueRange(double ALow, double AHigh, double AStep);
  void SetSeries(std::vector<TPlotSeries> ASeries);

  QDate FirstDay() const { return FFirst; }
  int DayCount() const { return FDayCount; }
  const std::vector<TPlotSeries>& Series() const { return FSeries; }
  // Where the middle of day ADay is drawn, and a value's height, in the widget's pixels.
  double DayX(double ADay) const;
  double ValueY(double AValue) const;
  // The dates written under the axis, with their days, left to right: as many as fit.
  std::vector<std::pair<int, QString>> DateLabels() const;

  // The tooltip of a point of a line series, or of a day's bar (AIndex: the point's index in
  // its series); an empty text shows none.
  std::function<QString(int ASeries, int AIndex)> ToolTipOf;

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  bool event(QEvent* AEvent) override;
  void changeEvent(QEvent* AEvent) override;

private:
  QRectF PlotArea() const;
  double DayWidth() const;
  // The series and point under APos, or -1.
  std::pair<int, int> PointAt(const QPointF& APos) const;
  void DrawAxes(QPainter& APainter) const;
  void DrawBars(QPainter& APainter, const TPlotSeries& ASeries, std::vector<double>& ABase) const;
  void DrawLine(QPainter& APainter, const TPlotSeries& ASeries) const;
  void DrawTrend(QPainter& APainter, const TPlotSeries& ASeries) const;
  void DrawLegend(QPainter& APainter) const;

  QString FTitle;
  QString FDaysTitle;
  QString FValuesTitle;
  QString FDateFormat = QStringLiteral("yyyy-MM-dd");
  QDate FFirst;
  int FDayCount = 1;
  double FLow = 0;
  double FHigh = 100;
  double FStep = 20;
  std::vector<TPlotSeries> FSeries;
  mutable QRectF FArea;
  mutable QSize FAreaSize;
};
