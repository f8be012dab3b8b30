/*
 * Builds the history window and fills it from the store: two tables, a line chart of scores and a
 * bar chart of runs per day. Reload is the centre: it reads both record lists into the window,
 * passes copies to the table models and redraws both charts from its own lists. Changing the range
 * redraws just the bar chart, without reading the store again. Each drawing builds a complete new
 * chart and swaps it in at the end, so no series or axis is carried over from one drawing to the
 * next.
 */
#include "THistoryWindow.h"

#include "HistoryCsv.h"
#include "THistoryStore.h"
#include "THistoryTables.h"
#include "platform/Fonts.h"
#include "platform/Platform.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// The product is 86,400,000, which still fits an int before it is widened.
constexpr std::int64_t DayMs = 24 * 3600 * 1000;
// These become the combo box's item data, the one source of RangeDays, so each must be positive:
// DrawVisualizations sizes its arrays by it.
const int RangeChoices[] = {30, 90, 365};

QTableView* MakeTable(QAbstractTableModel* AModel, QWidget* AParent) {
  auto* Table = new QTableView(AParent);
  Table->setModel(AModel);
  Table->verticalHeader()->hide();
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setAlternatingRowColors(true);
  Table->horizontalHeader()->setStretchLastSection(true);
  // Column widths from the first rows only: all of them would be read for nothing.
  Table->horizontalHeader()->setResizeContentsPrecision(50);
  return Table;
}

// Replaces the chart a view shows; the view owns the new one, the old one goes.
void ShowChart(QChartView* AView, QChart* AChart) {
  QChart* Old = AView->chart();
  // setChart gives the old chart back to the caller, so it is deleted here, after the view has let
  // go of it. Its series go with it, and so do their hover connections.
  AView->setChart(AChart);
  delete Old;
}

QChart* MakeChart(const QFont& AFont) {
  auto* Chart = new QChart;
  Chart->setFont(AFont);
  Chart->legend()->setFont(AFont);
  Chart->legend()->setAlignment(Qt::AlignBottom);
  Chart->setMargins(QMargins(4, 4, 4, 4));
  Chart->setBackgroundRoundness(0);
  return Chart;
}

template <class TAxis> TAxis* MakeAxis(const QFont& AFont, const QString& ATitle) {
  auto* Axis = new TAxis;
  Axis->setLabelsFont(AFont);
  Axis->setTitleFont(AFont);
  Axis->setTitleText(ATitle);
  return Axis;
}

} // namespace

THistoryWindow::THistoryWindow(THistoryStore& AStore, QWidget* AParent)
    : QWidget(AParent, Qt::Window), FStore(AStore) {
  setObjectName(QStringLiteral("FmHistory"));
  setWindowTitle(tr("视力记录"));
  setFont(SongFont(12));
  resize(1000, 660);

  FEyeTable = new TEyeTestTable(this);
  FVisualizationTable = new TVisualizationTable(this);

  GbScores = new QGroupBox(tr("视力测验"), this);
  ChScores = new QChartView(MakeChart(font()), GbScores);
  ChScores->setRenderHint(QPainter::Antialiasing);
  ChScores->setMinimumHeight(280);
  TvEyeTests = MakeTable(FEyeTable, GbScores);
  auto* ScoresLayout = new QVBoxLayout(GbScores);
  ScoresLayout->addWidget(ChScores, 3);
  ScoresLayout->addWidget(TvEyeTests, 2);

  GbVisualizations = new QGroupBox(tr("视觉训练"), this);
  LbRange = new QLabel(tr("时间范围:"), GbVisualizations);
  CBRange = new QComboBox(GbVisualizations);
  // The first item added becomes the current one, so a new window starts at 30 days.
  for (const int Days : RangeChoices) {
    CBRange->addItem(tr("最近 %1 天").arg(Days), Days);
  }
  LbRange->setBuddy(CBRange);
  ChVisualizations = new QChartView(MakeChart(font()), GbVisualizations);
  ChVisualizations->setRenderHint(QPainter::Antialiasing);
  ChVisualizations->setMinimumHeight(250);
  TvVisualizations = MakeTable(FVisualizationTable, GbVisualizations);
  auto* RangeRow = new QHBoxLayout;
  RangeRow->addWidget(LbRange);
  RangeRow->addWidget(CBRange);
  RangeRow->addStretch(1);
  auto* VisualizationsLayout = new QVBoxLayout(GbVisualizations);
  VisualizationsLayout->addLayout(RangeRow);
  VisualizationsLayout->addWidget(ChVisualizations, 3);
  VisualizationsLayout->addWidget(TvVisualizations, 2);

  // The buttons' captions may carry a mnemonic in a translation; the save dialog's title of the
  // same words cannot.
  BtExport = new QPushButton(tr("导出 CSV", "button"), this);
  BtClear = new QPushButton(tr("清除记录", "button"), this);
  BtClose = new QPushButton(tr("关闭", "button"), this);
  auto* Buttons = new QHBoxLayout;
  Buttons->addWidget(BtExport);
  Buttons->addWidget(BtClear);
  Buttons->addStretch(1);
  Buttons->addWidget(BtClose);

  auto* Plots = new QHBoxLayout;
  Plots->addWidget(GbScores, 1);
  Plots->addWidget(GbVisualizations, 1);
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Plots, 1);
  Layout->addLayout(Buttons);

  // Connected after the combo box is filled, as adding the first item already changes the current
  // index and would draw a chart in the middle of construction.
  connect(CBRange, &QComboBox::currentIndexChanged, this, [this] { DrawVisualizations(); });
  connect(BtExport, &QPushButton::clicked, this, [this] { BtExportClick(); });
  connect(BtClear, &QPushButton::clicked, this, [this] { BtClearClick(); });
  connect(BtClose, &QPushButton::clicked, this, [this] { close(); });
  // The handler is empty because the window needs the handle, not the messages. The destructor
  // gives the handle back.
  FHandle = Platform().Messages->RegisterWindow(this, [](const TMessage&) {});
}

THistoryWindow::~THistoryWindow() {
  Platform().Messages->UnregisterWindow(FHandle);
}

void THistoryWindow::keyPressEvent(QKeyEvent* AEvent) {
  // Escape with a modifier held is not taken here and goes on to QWidget like other keys.
  if (AEvent->key() == Qt::Key_Escape && AEvent->modifiers() == Qt::NoModifier) {
    AEvent->accept();
    close();
    return;
  }
  QWidget::keyPressEvent(AEvent);
}

int THistoryWindow::RangeDays() const {
  return CBRange->currentData().toInt();
}

void THistoryWindow::SetRangeDays(int ADays) {
  // A number of days that is not among the choices gives -1 and leaves the range as it was. A real
  // change of index redraws the plot through the combo box's signal.
  const int Index = CBRange->findData(ADays);
  if (Index >= 0) {
    CBRange->setCurrentIndex(Index);
  }
}

void THistoryWindow::ShowWindow() {
  // Loads before showing, so that a window opened again does not first appear with its old rows.
  // Raising and activating matter when it is already open behind others.
  Reload();
  show();
  raise();
  activateWindow();
}

void THistoryWindow::Reload() {
  // A history that has no file yet, or cannot be read, shows as empty.
  if (!FStore.IsOpen() || !FStore.EyeTests(FEyeTests)) {
    FEyeTests.clear();
  }
  if (!FStore.IsOpen() || !FStore.Visualizations(FVisualizations)) {
    FVisualizations.clear();
  }
  FEyeTable->SetRows(FEyeTests);
  FVisualizationTable->SetRows(FVisualizations);
  TvEyeTests->resizeColumnsToContents();
  TvVisualizations->resizeColumnsToContents();
  DrawScores();
  DrawVisualizations();
}

// Draws one line per test type from the completed tests in FEyeTests. While going through them it
// gathers the time span and the lowest score, from which the axes get their ranges once all three
// series are filled.
void THistoryWindow::DrawScores() {
  QChart* Chart = MakeChart(font());
  Chart->setTitle(tr("成绩"));
  auto* X = MakeAxis<QDateTimeAxis>(font(), tr("日期"));
  X->setFormat(QStringLiteral("yyyy-MM-dd"));
  X->setTickCount(5);
  auto* Y = MakeAxis<QValueAxis>(font(), tr("成绩 (%)"));
  Y->setLabelFormat(QStringLiteral("%d"));
  Chart->addAxis(X, Qt::AlignBottom);
  Chart->addAxis(Y, Qt::AlignLeft);

  const std::int64_t Now = Platform().Timers->SystemTimeMs();
  // The last 30 days are the span when there is no completed test. Any marks whether one was
  // found: the first test replaces both ends instead of widening this default.
  std::int64_t First = Now - 30 * DayMs;
  std::int64_t Last = Now;
  int Lowest = 0;
  bool Any = false;
  for (int Type = 0; Type < 3; ++Type) {
    auto* Series = new QLineSeries;
    Series->setName(TEyeTestTable::TypeText(Type));
    Series->setPointsVisible(true);
    // The tests each point stands for, in the order of the points.
    auto Tests = std::make_shared<std::vector<TEyeTestRecord>>();
    QList<QPointF> Points;
    for (const TEyeTestRecord& Test : FEyeTests) {
      if (Test.Completed && Test.TestType == Type) {
        Points.append(QPointF(double(Test.StartedMs), Test.Score));
        Tests->push_back(Test);
        First = Any ? std::min(First, Test.StartedMs) : Test.StartedMs;
        Last = Any ? std::max(Last, Test.StartedMs) : Test.StartedMs;
        // Starting from 0, this moves for negative scores alone, so the axis otherwise begins at
        // 0.
        Lowest = std::min(Lowest, Test.Score);
        Any = true;
      }
    }
    Series->replace(Points);
    // The series must belong to the chart, as the axes already do, before the axes can be attached
    // to it.
    Chart->addSeries(Series);
    Series->attachAxis(X);
    Series->attachAxis(Y);
    connect(Series, &QLineSeries::hovered, this, [Tests](const QPointF& APoint, bool AState) {
      if (!AState || Tests->empty()) {
        QToolTip::hideText();
        return;
      }
      // The hover position may lie on the line between two points, so the test nearest in time is
      // taken; the score plays no part in the choice.
      const auto Nearest = std::min_element(Tests->begin(), Tests->end(),
                                            [&](const TEyeTestRecord& A, const TEyeTestRecord& B) {
                                              return std::abs(double(A.StartedMs) - APoint.x()) <
                                                     std::abs(double(B.StartedMs) - APoint.x());
                                            });
      QToolTip::showText(QCursor::pos(),
                         tr("%1\n成绩: %2%\n困难度: %3")
                             .arg(LocalTimeText(Nearest->StartedMs))
                             .arg(Nearest->Score)
                             .arg(TEyeTestTable::DifficultyText(Nearest->Difficulty)));
    });
  }
  // A day on each side keeps the end points off the frame and gives a single test a range that is
  // not empty.
  X->setRange(QDateTime::fromMSecsSinceEpoch(First - DayMs),
              QDateTime::fromMSecsSinceEpoch(Last + DayMs));
  // Rounds down to a multiple of 20, so that ticks fall 20 apart: -30 gives floor(-1.5) = -2, so
  // -40, and 140 / 20 + 1 = 8 ticks. Integer division would round towards zero and cut off the
  // lowest points.
  Lowest = int(std::floor(Lowest / 20.0)) * 20;
  Y->setRange(Lowest, 100);
  Y->setTickCount((100 - Lowest) / 20 + 1);
  ShowChart(ChScores, Chart);
}

void THistoryWindow::DrawVisualizations() {
  const int Days = RangeDays();
  const QDate Today = QDateTime::fromMSecsSinceEpoch(Platform().Timers->SystemTimeMs()).date();
  // Today counts as one of the days: for a range of 30 the first day is 29 days back.
  const QDate First = Today.addDays(1 - Days);
  std::vector<int> Finished(std::size_t(Days), 0);
  std::vector<int> Stopped(std::size_t(Days), 0);
  for (const TVisualizationRecord& Run : FVisualizations) {
    // Uses calendar days in local time, not spans of 24 hours, so a run just before midnight
    // belongs to the day it started.
    const qint64 Day = First.daysTo(QDateTime::fromMSecsSinceEpoch(Run.StartedMs).date());
    // Skips runs before the range and any dated after today. Every end other than Finished counts
    // as stopped early.
    if (Day >= 0 && Day < Days) {
      (Run.End == TVisualizationEnd::Finished ? Finished : Stopped)[std::size_t(Day)]++;
    }
  }

  QChart* Chart = MakeChart(font());
  Chart->setTitle(tr("每天的视觉训练"));
  auto* Done = new QBarSet(tr("播放完毕"));
  auto* Early = new QBarSet(tr("提前停止"));
  QStringList Categories;
  int Most = 0;
  // Days without runs are added too, as a bar's position must equal its day's distance from First.
  for (int Day = 0; Day < Days; ++Day) {
    Done->append(Finished[std::size_t(Day)]);
    Early->append(Stopped[std::size_t(Day)]);
    Categories << First.addDays(Day).toString(Qt::ISODate);
    Most = std::max(Most, Finished[std::size_t(Day)] + Stopped[std::size_t(Day)]);
  }
  auto* Series = new QStackedBarSeries;
  Series->append(Done);
  Series->append(Early);
  Chart->addSeries(Series);
  // Over a year a day is about a pixel wide: a bar's border would be all of it and smoothing
  // would blend it into the background. There the days' bars touch, without borders, unblended.
  const bool Dense = Days > 90;
  if (Dense) {
    Done->setPen(Qt::NoPen);
    Early->setPen(Qt::NoPen);
  }
  Series->setBarWidth(Dense ? 1.0 : 0.8);
  // The view outlives its charts and keeps this hint, so it is set on every drawing; otherwise
  // smoothing would stay off after going from 365 days back to 30.
  ChVisualizations->setRenderHint(QPainter::Antialiasing, !Dense);

  // The bars stand on a day axis of their own; the dates are written by a time axis over the
  // same span, so that 365 days do not mean 365 labels.
  auto* DayAxis = new QBarCategoryAxis;
  DayAxis->append(Categories);
  Chart->addAxis(DayAxis, Qt::AlignBottom);
  Series->attachAxis(DayAxis);
  DayAxis->setVisible(false);
  auto* Dates = MakeAxis<QDateTimeAxis>(font(), tr("日期"));
  Dates->setFormat(QStringLiteral("MM-dd"));
  Dates->setTickCount(7);
  // Ends at the midnight after today so that the span covers as many whole days as there are bars
  // and the dates line up with them.
  Dates->setRange(First.startOfDay(), Today.addDays(1).startOfDay());
  Dates->setGridLineVisible(false);
  Chart->addAxis(Dates, Qt::AlignBottom);

  auto* Count = MakeAxis<QValueAxis>(font(), tr("次数"));
  Count->setLabelFormat(QStringLiteral("%d"));
  // Up to a maximum of 5 the axis runs from 0 to 5 with 6 ticks, one per whole run; an empty
  // history also gets a usable range this way.
  Count->setRange(0, std::max(5, Most));
  if (Most > 5) {
    Count->applyNiceNumbers();
  } else {
    Count->setTickCount(6);
  }
  Chart->addAxis(Count, Qt::AlignLeft);
  Series->attachAxis(Count);

  // The handler keeps its own copies of the counts and the first day, since the locals are gone by
  // the time the mouse moves over a bar. AIndex is the day's offset from First.
  connect(Series, &QStackedBarSeries::hovered, this,
          [First, Finished, Stopped](bool AState, int AIndex, QBarSet*) {
            if (!AState || AIndex < 0 || AIndex >= int(Finished.size())) {
              QToolTip::hideText();
              return;
            }
            QToolTip::showText(QCursor::pos(), tr("%1\n播放完毕: %2\n提前停止: %3")
                                                   .arg(First.addDays(AIndex).toString(Qt::ISODate))
                                                   .arg(Finished[std::size_t(AIndex)])
                                                   .arg(Stopped[std::size_t(AIndex)]));
          });
  ShowChart(ChVisualizations, Chart);
}

void THistoryWindow::BtExportClick() {
  QFileDialog Dialog(this, tr("导出 CSV"));
  Dialog.setOption(QFileDialog::DontUseNativeDialog);
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setNameFilter(tr("CSV 文件 (*.csv)"));
  Dialog.setDefaultSuffix(QStringLiteral("csv"));
  Dialog.selectFile(QDir::homePath() + QStringLiteral("/mirovale-history.csv"));
  Platform().Dialogs->ShowModal(&Dialog);
  // The outcome is read from the dialog itself after ShowModal; cancelling leaves without writing
  // or reporting anything.
  if (Dialog.result() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) {
    return;
  }
  const QString Path = Dialog.selectedFiles().first();
  QString Error;
  if (!ExportHistoryCsv(FStore, Path, Error)) {
    Platform().Dialogs->ShowError(tr("无法导出到 %1: %2").arg(Path, Error));
  }
}

void THistoryWindow::BtClearClick() {
  if (!Platform().Dialogs->Confirm(tr("要删除全部视力记录吗？删除后无法恢复。"))) {
    return;
  }
  // A store that is not open has nothing to delete and is no error. The reload follows even a
  // failed clearing, so the window shows what the store holds.
  if (FStore.IsOpen() && !FStore.Clear()) {
    Platform().Dialogs->ShowError(tr("无法清除记录: %1").arg(FStore.LastError()));
  }
  Reload();
}
