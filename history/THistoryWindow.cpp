#include "THistoryWindow.h"

#include "HistoryCsv.h"
#include "THistoryPlot.h"
#include "THistoryStore.h"
#include "THistoryTables.h"
#include "platform/Fonts.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimeZone>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The product is 86,400,000, which still fits an int before it is widened.
constexpr std::int64_t DayMs = 24 * 3600 * 1000;
// These become the combo box's item data, the one source of RangeDays, so each must be positive:
// DrawVisualizations sizes its arrays by it.
const int RangeChoices[] = {30, 90, 365};

QTableView* MakeTable(QAbstractTableModel* AModel, QWidget* AParent) {
  auto* Table = new QTableView(AParent);
  Table->setModel(AModel);
  Table->setItemDelegate(new TTextSizeDelegate(Table));
  Table->verticalHeader()->hide();
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setAlternatingRowColors(true);
  Table->horizontalHeader()->setStretchLastSection(true);
  // Column widths from the first rows only: all of them would be read for nothing.
  Table->horizontalHeader()->setResizeContentsPrecision(50);
  return Table;
}

// A table's row header keeps room for every row it has counted, even once the model has none
// (Qt's lists keep their capacity): a new header holds nothing.
void DropRowHeader(QTableView* ATable) {
  auto* Header = new QHeaderView(Qt::Vertical, ATable);
  Header->hide();
  ATable->setVerticalHeader(Header);
}

// The series' colours: the test types, then played to the end and stopped early.
const QColor TypeColors[] = {QColor(32, 159, 223), QColor(230, 120, 20), QColor(60, 160, 60)};
const TPlotSeries::TMarker TypeMarkers[] = {
    TPlotSeries::TMarker::Circle, TPlotSeries::TMarker::Square, TPlotSeries::TMarker::Diamond};
const QColor FinishedColor(32, 159, 223);
const QColor StoppedColor(230, 120, 20);

// The rows a plot counts in one step of reading: some milliseconds of SQLite's work.
constexpr int RowsPerStep = 40000;

// The starts of ACount days of the user's time zone from AFirst, and the end of the last: one
// time-zone conversion a day, none a row, through Qt's own reading of the zone (the C library's
// would look at /etc/localtime again at every call).
std::vector<std::int64_t> LocalDayBounds(QDate AFirst, int ACount) {
  const QTimeZone Zone = QTimeZone::systemTimeZone();
  std::vector<std::int64_t> Bounds;
  Bounds.reserve(std::size_t(ACount) + 1);
  for (int Day = 0; Day <= ACount; ++Day) {
    Bounds.push_back(AFirst.addDays(Day).startOfDay(Zone).toMSecsSinceEpoch());
  }
  return Bounds;
}

QDate LocalDate(std::int64_t AMs) {
  return QDateTime::fromMSecsSinceEpoch(AMs).date();
}

// A step of 1, 2 or 5 times a power of ten that divides 0 ... AHighest into at most 5 parts.
int CountStep(int AHighest) {
  for (int Power = 1;; Power *= 10) {
    for (const int Step : {Power, 2 * Power, 5 * Power}) {
      if (AHighest <= 5 * Step) {
        return Step;
      }
    }
  }
}

// Each column as wide as its heading and the rows on screen (the model reads no others for it),
// and the table no narrower than its columns, so that the window never scrolls sideways.
void FitColumns(QTableView* ATable) {
  QHeaderView* Header = ATable->horizontalHeader();
  // The last column would stretch over the rest of the table, and be measured so.
  Header->setStretchLastSection(false);
  ATable->resizeColumnsToContents();
  // The frame on both sides, the scroll bar, and the grid's last line.
  ATable->setMinimumWidth(Header->length() + 2 * ATable->frameWidth() +
                          ATable->verticalScrollBar()->sizeHint().width() + 2);
  Header->setStretchLastSection(true);
}

// Where a type's point of day ADay is drawn: the types side by side within their day, so that
// equal scores do not cover each other.
double TypeX(int ADay, int AType) {
  return ADay + (AType - 1) * 0.2;
}

THistoryPlot* MakePlot(const QString& ATitle, const QString& AValues, QWidget* AParent) {
  auto* Plot = new THistoryPlot(AParent);
  Plot->SetTitle(ATitle);
  Plot->SetAxisTitles(THistoryWindow::tr("日期"), AValues);
  return Plot;
}

} // namespace

THistoryWindow::THistoryWindow(THistoryStore& AStore, QWidget* AParent)
    : QWidget(AParent, Qt::Window), FStore(AStore) {
  setObjectName(QStringLiteral("FmHistory"));
  setWindowTitle(tr("视力记录"));
  setFont(SongFont(12));
  resize(1000, 660);

  FEyeTable = new TEyeTestTable(FStore, this);
  FVisualizationTable = new TVisualizationTable(FStore, this);

  GbScores = new QGroupBox(tr("视力测验"), this);
  PlScores = MakePlot(tr("成绩"), tr("成绩 (%)"), GbScores);
  PlScores->setMinimumHeight(280);
  PlScores->ToolTipOf = [this](int ASeries, int AIndex) { return ScoreText(ASeries, AIndex); };
  TvEyeTests = MakeTable(FEyeTable, GbScores);
  auto* ScoresLayout = new QVBoxLayout(GbScores);
  ScoresLayout->addWidget(PlScores, 3);
  ScoresLayout->addWidget(TvEyeTests, 2);

  GbVisualizations = new QGroupBox(tr("视觉训练"), this);
  LbRange = new QLabel(tr("时间范围:"), GbVisualizations);
  CBRange = new QComboBox(GbVisualizations);
  for (const int Days : RangeChoices) {
    CBRange->addItem(tr("最近 %1 天").arg(Days), Days);
  }
  LbRange->setBuddy(CBRange);
  PlVisualizations = MakePlot(tr("每天的视觉训练"), tr("次数"), GbVisualizations);
  PlVisualizations->setMinimumHeight(250);
  PlVisualizations->ToolTipOf = [this](int, int AIndex) { return RunText(AIndex); };
  TvVisualizations = MakeTable(FVisualizationTable, GbVisualizations);
  auto* RangeRow = new QHBoxLayout;
  RangeRow->addWidget(LbRange);
  RangeRow->addWidget(CBRange);
  RangeRow->addStretch(1);
  auto* VisualizationsLayout = new QVBoxLayout(GbVisualizations);
  VisualizationsLayout->addLayout(RangeRow);
  VisualizationsLayout->addWidget(PlVisualizations, 3);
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

  connect(CBRange, &QComboBox::currentIndexChanged, this, [this] {
    StartVisualizations();
    if (!FStepQueued) {
      Step();
    }
  });
  connect(BtExport, &QPushButton::clicked, this, [this] { BtExportClick(); });
  connect(BtClear, &QPushButton::clicked, this, [this] { BtClearClick(); });
  connect(BtClose, &QPushButton::clicked, this, [this] { close(); });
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
  // A file of an older program gets the indexes this window reads from, for the next time.
  FStore.MakeReadIndexes();
  // A history that has no file yet, or cannot be read, shows as empty.
  FEyeTable->Reload();
  FVisualizationTable->Reload();
  FitColumns(TvEyeTests);
  FitColumns(TvVisualizations);
  StartScores();
  StartVisualizations();
  if (!FStepQueued) {
    Step();
  }
}

bool THistoryWindow::Loading() const {
  return FStepQueued;
}

void THistoryWindow::Step() {
  FStepQueued = false;
  const bool Done = StepScores() & StepVisualizations();
  if (!Done) {
    // The rest after the events that came meanwhile: the window answers while it reads.
    FStepQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { Step(); }, Qt::QueuedConnection);
  } else if (FStore.Damaged() && OnDamaged) {
    OnDamaged();
    Reload();
  }
}

void THistoryWindow::hideEvent(QHideEvent* AEvent) {
  // What the window read is given back once it is closed (not minimised); showing it reads again.
  if (AEvent->spontaneous()) {
    QWidget::hideEvent(AEvent);
    return;
  }
  FEyeTable->Reload(true);
  FVisualizationTable->Reload(true);
  DropRowHeader(TvEyeTests);
  DropRowHeader(TvVisualizations);
  FScoreDays = {};
  FScorePoints = {};
  FScoreTrend.Clear();
  FScoreBounds = {};
  FRunDays = {};
  FRunBounds = {};
  FScoreNext = 0;
  FRunNext = 0;
  PlScores->SetSeries({});
  PlVisualizations->SetSeries({});
  FStore.ReleaseMemory();
  QWidget::hideEvent(AEvent);
}

void THistoryWindow::StartScores() {
  FScoreDays.clear();
  FScoreTrend.Clear();
  std::int64_t FirstMs = 0;
  std::int64_t LastMs = 0;
  QDate First;
  QDate Last;
  const bool Any = FStore.IsOpen() && FStore.CompletedTestSpan(FirstMs, LastMs);
  if (Any) {
    // A day of room on either side of the tests.
    First = LocalDate(FirstMs).addDays(-1);
    Last = LocalDate(LastMs).addDays(1);
  } else {
    Last = LocalDate(Platform().Timers->SystemTimeMs());
    First = Last.addDays(-29);
  }
  const int Days = int(First.daysTo(Last)) + 1;
  FScoreBounds = LocalDayBounds(First, Days);
  FScoreNext = Any ? 0 : Days;
  PlScores->SetDays(First, Days, QStringLiteral("yyyy-MM-dd"));
}

bool THistoryWindow::StepScores() {
  const int Days = int(FScoreBounds.size()) - 1;
  if (FScoreNext >= Days) {
    return true;
  }
  std::vector<THistoryStore::TScore> Scores;
  FScoreNext = FStore.ScoresByDay(FScoreBounds, FScoreNext, RowsPerStep, FScoreDays, Scores);
  if (FScoreNext < 0) {
    FScoreDays.clear();
    FScoreTrend.Clear();
    FScoreNext = Days;
  }
  for (const THistoryStore::TScore& Score : Scores) {
    FScoreTrend.Add(Score.Type, Score.Difficulty, TypeX(Score.Day, Score.Type), Score.Score);
  }
  if (FScoreNext < Days) {
    return false;
  }
  std::vector<TPlotSeries> Series(3);
  double Lowest = 0;
  for (int Type = 0; Type < 3; ++Type) {
    Series[std::size_t(Type)].Name = TEyeTestTable::TypeText(Type);
    Series[std::size_t(Type)].Color = TypeColors[Type];
    Series[std::size_t(Type)].Marker = TypeMarkers[Type];
  }
  FScorePoints.assign(3, {});
  for (int I = 0; I < int(FScoreDays.size()); ++I) {
    const THistoryStore::TScoreDay& Day = FScoreDays[std::size_t(I)];
    if (Day.Type < 0 || Day.Type > 2) {
      continue;
    }
    Series[std::size_t(Day.Type)].Points.emplace_back(TypeX(Day.Day, Day.Type), Day.MeanScore);
    FScorePoints[std::size_t(Day.Type)].push_back(I);
    Lowest = std::min(Lowest, Day.MeanScore);
  }
  // Each difficulty's running median over its type's points, in a darker shade of the type's
  // colour; the legend names the first one for all.
  for (const auto& [Kind, Points] : FScoreTrend.Points()) {
    if (Kind.first < 0 || Kind.first > 2) {
      continue;
    }
    TPlotSeries Trend;
    Trend.Kind = TPlotSeries::TKind::Trend;
    Trend.Color = TypeColors[Kind.first].darker(150);
    Trend.Points = Points;
    if (Series.size() == 3) {
      Trend.Name = tr("最近五次的中位数");
    }
    Series.push_back(std::move(Trend));
  }
  FScoreTrend.Clear();
  PlScores->SetValueRange(std::floor(Lowest / 20.0) * 20, 100, 20);
  PlScores->SetSeries(std::move(Series));
  return true;
}

QString THistoryWindow::ScoreText(int ASeries, int AIndex) const {
  if (ASeries < 0 || ASeries >= int(FScorePoints.size()) || AIndex < 0 ||
      AIndex >= int(FScorePoints[std::size_t(ASeries)].size())) {
    return QString();
  }
  const THistoryStore::TScoreDay& Day =
      FScoreDays[std::size_t(FScorePoints[std::size_t(ASeries)][std::size_t(AIndex)])];
  // One test: its time (read when asked for); more: the day, their mean score and the range of
  // their difficulties.
  std::int64_t FirstMs = 0;
  const QString When =
      Day.Count == 1 && Day.Day + 1 < int(FScoreBounds.size()) &&
              FStore.FirstCompletedTest(Day.Type, FScoreBounds[std::size_t(Day.Day)],
                                        FScoreBounds[std::size_t(Day.Day) + 1], FirstMs)
          ? LocalTimeText(FirstMs)
          : PlScores->FirstDay().addDays(Day.Day).toString(Qt::ISODate);
  QString Difficulty = TEyeTestTable::DifficultyText(Day.LowestDifficulty);
  if (Day.HighestDifficulty != Day.LowestDifficulty) {
    Difficulty += QStringLiteral(" - ") + TEyeTestTable::DifficultyText(Day.HighestDifficulty);
  }
  return tr("%1\n成绩: %2%\n困难度: %3").arg(When).arg(std::lround(Day.MeanScore)).arg(Difficulty);
}

void THistoryWindow::StartVisualizations() {
  const int Days = RangeDays();
  const QDate Today = LocalDate(Platform().Timers->SystemTimeMs());
  const QDate First = Today.addDays(1 - Days);
  FRunDays.clear();
  FRunBounds = LocalDayBounds(First, Days);
  FRunNext = FStore.IsOpen() ? 0 : Days;
  PlVisualizations->SetDays(First, Days, QStringLiteral("MM-dd"));
}

bool THistoryWindow::StepVisualizations() {
  const int Days = int(FRunBounds.size()) - 1;
  if (FRunNext >= Days) {
    return true;
  }
  FRunNext = FStore.RunsByDay(FRunBounds, FRunNext, RowsPerStep, FRunDays);
  if (FRunNext < 0) {
    FRunDays.clear();
    FRunNext = Days;
  }
  if (FRunNext < Days) {
    return false;
  }
  TPlotSeries Finished;
  Finished.Kind = TPlotSeries::TKind::Bars;
  Finished.Name = tr("播放完毕");
  Finished.Color = FinishedColor;
  TPlotSeries Stopped = Finished;
  Stopped.Name = tr("提前停止");
  Stopped.Color = StoppedColor;
  int Most = 0;
  for (const THistoryStore::TRunDay& Day : FRunDays) {
    Finished.Points.emplace_back(Day.Day, Day.Finished);
    Stopped.Points.emplace_back(Day.Day, Day.Stopped);
    Most = std::max(Most, Day.Finished + Day.Stopped);
  }
  const int Step = CountStep(std::max(5, Most));
  PlVisualizations->SetValueRange(0, std::max(5, (Most + Step - 1) / Step * Step), Step);
  PlVisualizations->SetSeries({std::move(Finished), std::move(Stopped)});
  return true;
}

QString THistoryWindow::RunText(int AIndex) const {
  if (AIndex < 0 || AIndex >= int(FRunDays.size())) {
    return QString();
  }
  const THistoryStore::TRunDay& Day = FRunDays[std::size_t(AIndex)];
  return tr("%1\n播放完毕: %2\n提前停止: %3")
      .arg(PlVisualizations->FirstDay().addDays(Day.Day).toString(Qt::ISODate))
      .arg(Day.Finished)
      .arg(Day.Stopped);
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
