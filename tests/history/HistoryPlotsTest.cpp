// The history window as its user reads it, in each language: every date under the axis once, each
// day's bar over its own date, the points of the three test types all visible where their scores
// meet, the tables' columns whole without sideways scrolling, and the test types, the standard
// difficulty and the white panels named as on the eye-test page. Looked at in the window's own
// pixels (grabbed offscreen) and texts.
#include "base/TTranslations.h"
#include "eyetest/TEyeTestPage.h"
#include "history/THistoryPlot.h"
#include "history/THistoryStore.h"
#include "history/THistoryTables.h"
#include "history/THistoryWindow.h"
#include "platform/fake/TFakePlatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <time.h>

namespace {

constexpr std::int64_t DayMs = 86400000;

bool Near(QColor A, QColor B) {
  return std::abs(A.red() - B.red()) + std::abs(A.green() - B.green()) +
             std::abs(A.blue() - B.blue()) <=
         60;
}

// Pixels of the colour in the square of side 2 × AReach around ACentre.
int PixelsNear(const QImage& AImage, QPointF ACentre, int AReach, QColor AColor) {
  int Count = 0;
  for (int Y = int(ACentre.y()) - AReach; Y <= int(ACentre.y()) + AReach; ++Y) {
    for (int X = int(ACentre.x()) - AReach; X <= int(ACentre.x()) + AReach; ++X) {
      Count += AImage.rect().contains(X, Y) && Near(AImage.pixelColor(X, Y), AColor) ? 1 : 0;
    }
  }
  return Count;
}

// Whether the column at AX shows the colour anywhere between the plot's top and its axis.
bool ColumnShows(const QImage& AImage, const THistoryPlot& APlot, double AX, QColor AColor) {
  for (int Y = int(APlot.ValueY(100000)); Y < int(APlot.ValueY(0)); ++Y) {
    if (Y >= 0 && Near(AImage.pixelColor(int(AX), Y), AColor)) {
      return true;
    }
  }
  return false;
}

class HistoryPlots : public ::testing::TestWithParam<const char*> {
protected:
  HistoryPlots()
      : Language(QStringLiteral(MV_TRANSLATIONS_DIR), {QString::fromLatin1(GetParam())}) {}
  void AddTest(std::int64_t AStarted, int AType, int AScore) {
    TEyeTestRecord Row;
    Row.StartedMs = AStarted;
    Row.EndedMs = AStarted + 90000;
    Row.TestType = AType;
    Row.Right = 20;
    Row.Wrong = (100 - AScore) / 5;
    Row.Completed = true;
    Row.Score = AScore;
    ASSERT_TRUE(Store.Add(Row));
  }
  void AddRun(std::int64_t AStarted, TVisualizationEnd AEnd) {
    TVisualizationRecord Run;
    Run.StartedMs = AStarted;
    Run.EndedMs = AStarted + 60000;
    Run.Script = 1;
    Run.End = AEnd;
    Run.PlayedSeconds = 60;
    ASSERT_TRUE(Store.Add(Run));
  }
  // The last moment of today and of ADays before, on the user's clock, less an hour.
  std::int64_t DayBefore(int ADays) {
    const QDate Today = QDateTime::fromMSecsSinceEpoch(Fake.Clock.SystemTimeMs()).date();
    return Today.addDays(-ADays).startOfDay().toMSecsSinceEpoch() + 12 * 3600000;
  }

  TFakePlatform Fake;
  TTranslations Language;
  QTemporaryDir Dir;
  THistoryStore Store{Dir.filePath(QStringLiteral("history.sqlite"))};
};

TEST_P(HistoryPlots, EachDateOnceEachBarOverItsDayAndEveryTypesPointSeen) {
  ASSERT_TRUE(Store.Open().Opened);
  // Today three runs to the end and one stopped; two days ago one of each; 29 days ago one.
  for (int Run = 0; Run < 3; ++Run) {
    AddRun(DayBefore(0) + Run * 600000, TVisualizationEnd::Finished);
  }
  AddRun(DayBefore(0) + 3 * 600000, TVisualizationEnd::Escape);
  AddRun(DayBefore(2), TVisualizationEnd::Finished);
  AddRun(DayBefore(2) + 600000, TVisualizationEnd::Stop);
  AddRun(DayBefore(29), TVisualizationEnd::Finished);
  // The same score today in each type.
  for (int Type = 0; Type < 3; ++Type) {
    AddTest(DayBefore(0) + Type * 60000, Type, 80);
  }

  THistoryWindow Window(Store);
  Window.resize(1000, 660);
  // A few days of tests, their points apart; then a year, a day less than a pixel wide, where
  // the three lie on one spot.
  for (const bool Year : {false, true}) {
    SCOPED_TRACE(Year ? "tests over a year" : "tests of today");
    if (Year) {
      for (int Type = 0; Type < 3; ++Type) {
        AddTest(DayBefore(360) + Type * 60000, Type, 60);
      }
    }
    Window.ShowWindow();
    ASSERT_FALSE(Window.Loading());
    const THistoryPlot& Scores = *Window.PlScores;
    const QImage Shot = Window.PlScores->grab().toImage();
    if (qEnvironmentVariableIsSet("MV_HISTORY_SHOTS")) {
      Shot.save(qEnvironmentVariable("MV_HISTORY_SHOTS") + QStringLiteral("/scores.png"));
    }
    const int Today = int(
        Scores.FirstDay().daysTo(QDateTime::fromMSecsSinceEpoch(Fake.Clock.SystemTimeMs()).date()));
    // The three types' points, then the running medians drawn over them.
    ASSERT_GE(Scores.Series().size(), 3u);
    for (const TPlotSeries& Type : Scores.Series()) {
      if (Type.Kind == TPlotSeries::TKind::Trend) {
        continue;
      }
      SCOPED_TRACE(Type.Name.toStdString());
      ASSERT_FALSE(Type.Points.empty());
      const QPointF Point = Type.Points.back();
      EXPECT_NEAR(Point.x(), Today, 0.5);
      EXPECT_GE(PixelsNear(Shot, QPointF(Scores.DayX(Point.x()), Scores.ValueY(80)), 7, Type.Color),
                4);
    }
    QSet<QString> Dates;
    for (const auto& [Day, Text] : Scores.DateLabels()) {
      EXPECT_FALSE(Dates.contains(Text)) << Text.toStdString() << " twice";
      Dates << Text;
      EXPECT_EQ(Text, Scores.FirstDay().addDays(Day).toString(QStringLiteral("yyyy-MM-dd")));
    }
  }

  for (const int Days : {30, 90, 365}) {
    SCOPED_TRACE(Days);
    Window.SetRangeDays(Days);
    const THistoryPlot& Runs = *Window.PlVisualizations;
    ASSERT_EQ(Runs.DayCount(), Days);
    const std::vector<std::pair<int, QString>> Labels = Runs.DateLabels();
    ASSERT_FALSE(Labels.empty());
    // The newest date is today's, under today's bar; no date comes twice.
    EXPECT_EQ(Labels.back().first, Days - 1);
    EXPECT_EQ(Labels.back().second,
              QDateTime::fromMSecsSinceEpoch(Fake.Clock.SystemTimeMs()).toString("MM-dd"));
    QSet<QString> Dates;
    for (const auto& Label : Labels) {
      EXPECT_FALSE(Dates.contains(Label.second)) << Label.second.toStdString() << " twice";
      Dates << Label.second;
    }
    const QImage Shot = Window.PlVisualizations->grab().toImage();
    const QColor Finished = Runs.Series().at(0).Color;
    const QColor Stopped = Runs.Series().at(1).Color;
    EXPECT_TRUE(ColumnShows(Shot, Runs, Runs.DayX(Days - 1), Finished));
    EXPECT_TRUE(ColumnShows(Shot, Runs, Runs.DayX(Days - 1), Stopped));
    EXPECT_TRUE(ColumnShows(Shot, Runs, Runs.DayX(Days - 3), Stopped));
    if (Days == 30) {
      // Days wide enough to tell apart: tomorrow's place and yesterday's are empty.
      EXPECT_FALSE(ColumnShows(Shot, Runs, Runs.DayX(Days - 2), Finished));
      EXPECT_FALSE(ColumnShows(Shot, Runs, Runs.DayX(Days - 0.2) + 2, Finished));
      EXPECT_TRUE(ColumnShows(Shot, Runs, Runs.DayX(0), Finished));
    }
  }
}

TEST_P(HistoryPlots, ColumnsFitAndTheTestsAreNamedAsOnTheEyeTestPage) {
  ASSERT_TRUE(Store.Open().Opened);
  for (int Row = 0; Row < 60; ++Row) {
    TEyeTestRecord Record;
    Record.StartedMs = DayBefore(Row);
    Record.EndedMs = Record.StartedMs + 90000;
    Record.TestType = Row % 3;
    Record.Difficulty = Row % 2 == 0 ? 0 : 20;
    Record.Inverted = Row % 4 < 2;
    Record.Right = 20;
    Record.Wrong = 25;
    Record.Completed = Row % 5 != 0;
    Record.Score = -25;
    ASSERT_TRUE(Store.Add(Record));
    AddRun(Record.StartedMs, Row % 4 == 0 ? TVisualizationEnd::Quit : TVisualizationEnd::Escape);
  }
  // At the window's smallest size, where its columns are tightest.
  THistoryWindow Window(Store);
  Window.ShowWindow();
  Window.resize(Window.minimumSizeHint());
  for (QTableView* Table : {Window.TvEyeTests, Window.TvVisualizations}) {
    SCOPED_TRACE(Table == Window.TvEyeTests ? "eye tests" : "visualizations");
    EXPECT_EQ(Table->horizontalScrollBar()->maximum(), 0)
        << "columns " << Table->horizontalHeader()->length() << " px in "
        << Table->viewport()->width();
    const QFontMetrics Metrics = Table->fontMetrics();
    for (int Column = 0; Column < Table->model()->columnCount(); ++Column) {
      const QString Heading = Table->model()->headerData(Column, Qt::Horizontal).toString();
      EXPECT_LE(Table->horizontalHeader()->fontMetrics().horizontalAdvance(Heading) + 2,
                Table->columnWidth(Column))
          << Heading.toStdString();
      for (int Row = 0; Row < 6; ++Row) {
        const QString Text = Table->model()->index(Row, Column).data().toString();
        EXPECT_LE(Metrics.horizontalAdvance(Text) + 6, Table->columnWidth(Column))
            << Text.toStdString();
      }
    }
  }

  TEyeTestPage Page;
  const QAbstractItemModel& Tests = *Window.TvEyeTests->model();
  for (int Row = 0; Row < 3; ++Row) {
    EXPECT_EQ(Tests.index(Row, 1).data().toString(), Page.CBTestType->itemText(Row % 3));
  }
  EXPECT_EQ(Tests.index(0, 2).data().toString(), Page.CBDificult->itemText(0));
  EXPECT_EQ(Tests.index(1, 2).data().toString(), Page.CBDificult->itemText(20));
  EXPECT_EQ(Tests.headerData(3, Qt::Horizontal).toString(),
            Page.ChBInvertColor->text().remove(QLatin1Char('&')));
  for (int Type = 0; Type < 3; ++Type) {
    EXPECT_EQ(Window.PlScores->Series().at(std::size_t(Type)).Name,
              Page.CBTestType->itemText(Type));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, HistoryPlots, ::testing::Values("zh-CN", "en"));

// The tables' delegate measures a text once, and again once the font or the alignment differs:
// the sizes it gives are Qt's own for each cell.
TEST(HistoryTableCells, EachSizeIsTheOneQtMeasuresInTheFontOfTheTime) {
  QStandardItemModel Model(4, 2);
  const QString Texts[] = {QStringLiteral("2026-03-29 23:59"), QStringLiteral("完成"),
                           QStringLiteral("完成"), QStringLiteral("100%")};
  for (int Row = 0; Row < 4; ++Row) {
    Model.setData(Model.index(Row, 0), Texts[Row]);
    Model.setData(Model.index(Row, 1), Texts[Row]);
    Model.setData(Model.index(Row, 1), int(Qt::AlignRight | Qt::AlignVCenter),
                  Qt::TextAlignmentRole);
  }
  QTableView View;
  View.setModel(&Model);
  TTextSizeDelegate Delegate;
  const QStyledItemDelegate Plain;
  for (const int Points : {9, 12, 20}) {
    SCOPED_TRACE(Points);
    QFont Font = View.font();
    Font.setPointSize(Points);
    View.setFont(Font);
    QStyleOptionViewItem Option;
    Option.initFrom(&View);
    Option.font = View.font();
    Option.widget = &View;
    for (int Row = 0; Row < 4; ++Row) {
      for (int Column = 0; Column < 2; ++Column) {
        const QModelIndex Index = Model.index(Row, Column);
        EXPECT_EQ(Delegate.sizeHint(Option, Index), Plain.sizeHint(Option, Index))
            << Row << ", " << Column;
      }
    }
  }
}

// The user's own days where the clock changes: each test counted on its local day, the short day
// of spring and the long day of autumn included, in a zone an hour and two from UTC; and the
// tooltip of a day with one test gives its time, of a day with more the date.
TEST(HistoryPlotDays, EachTestOnItsLocalDayAcrossTheClockChanges) {
  struct TZone {
    TZone() : Saved(qgetenv("TZ")) { Set("Europe/Berlin"); }
    ~TZone() { Set(Saved); }
    static void Set(const QByteArray& AZone) {
      if (AZone.isNull()) {
        qunsetenv("TZ");
      } else {
        qputenv("TZ", AZone);
      }
      tzset();
    }
    const QByteArray Saved;
  } Berlin;
  TFakePlatform Fake;
  QTemporaryDir Dir;
  THistoryStore Store(Dir.filePath(QStringLiteral("history.sqlite")));
  ASSERT_TRUE(Store.Open().Opened);
  // Local times; 2026-03-29 has 23 hours (02:00 is skipped), 2026-10-25 has 25 (02:00 to 03:00
  // comes twice).
  const QDateTime Tests[] = {
      {QDate(2026, 3, 28), QTime(23, 30)},  {QDate(2026, 3, 29), QTime(0, 30)},
      {QDate(2026, 3, 29), QTime(1, 59)},   {QDate(2026, 3, 29), QTime(3, 0)},
      {QDate(2026, 3, 29), QTime(23, 59)},  {QDate(2026, 3, 30), QTime(0, 0)},
      {QDate(2026, 10, 24), QTime(23, 59)}, {QDate(2026, 10, 25), QTime(0, 0)},
      {QDate(2026, 10, 25), QTime(2, 30)},  {QDate(2026, 10, 25), QTime(23, 59, 59)},
      {QDate(2026, 10, 26), QTime(0, 0)},
  };
  std::map<QDate, std::vector<int>> ScoresOf;
  int Score = 100;
  for (const QDateTime& Local : Tests) {
    TEyeTestRecord Row;
    Row.StartedMs = Local.toMSecsSinceEpoch();
    Row.EndedMs = Row.StartedMs + 90000;
    Row.Right = 20;
    Row.Completed = true;
    Row.Score = Score;
    ASSERT_TRUE(Store.Add(Row));
    ScoresOf[Local.date()].push_back(Score);
    Score -= 5;
  }

  THistoryWindow Window(Store);
  Window.ShowWindow();
  while (Window.Loading()) {
    QCoreApplication::processEvents();
  }
  const THistoryPlot& Plot = *Window.PlScores;
  const std::vector<QPointF>& Points = Plot.Series().at(0).Points;
  ASSERT_EQ(Points.size(), ScoresOf.size());
  auto Expected = ScoresOf.begin();
  for (int I = 0; I < int(Points.size()); ++I, ++Expected) {
    const QDate Date = Plot.FirstDay().addDays(std::lround(Points[std::size_t(I)].x() + 0.2));
    SCOPED_TRACE(Date.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(Date, Expected->first);
    const std::vector<int>& Day = Expected->second;
    const double Mean = std::accumulate(Day.begin(), Day.end(), 0.0) / double(Day.size());
    EXPECT_DOUBLE_EQ(Points[std::size_t(I)].y(), Mean);
    const QString Tip = Plot.ToolTipOf(0, I);
    if (Day.size() == 1) {
      const auto Only = std::find_if(std::begin(Tests), std::end(Tests),
                                     [&](const QDateTime& ATest) { return ATest.date() == Date; });
      EXPECT_TRUE(Tip.startsWith(Only->toString(QStringLiteral("yyyy-MM-dd HH:mm")) + '\n'))
          << Tip.toStdString();
    } else {
      EXPECT_TRUE(Tip.startsWith(Date.toString(Qt::ISODate) + '\n')) << Tip.toStdString();
    }
    EXPECT_TRUE(Tip.contains(QStringLiteral("%1%").arg(std::lround(Mean)))) << Tip.toStdString();
  }
}

// A history too large to count in one step: the window shows at once with its tables, and its
// plots fill in as the queued steps run, also when the range changes half way.
TEST(HistoryPlotSteps, ALargeHistoryIsCountedInStepsToTheSameTotals) {
  TFakePlatform Fake;
  QTemporaryDir Dir;
  const QString File = Dir.filePath(QStringLiteral("history.sqlite"));
  THistoryStore Store(File);
  ASSERT_TRUE(Store.Open().Opened);
  constexpr int Rows = 90000; // three steps of counting
  const std::int64_t Now = Fake.Clock.SystemTimeMs();
  {
    QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bulk"));
    Db.setDatabaseName(File);
    ASSERT_TRUE(Db.open());
    QSqlQuery Query(Db);
    // The tests over the last 100 days, the visualizations over the last 29, back from now.
    const QString Times = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1),"
        " t(i, s) AS (SELECT i, strftime('%Y-%m-%dT%H:%M:%fZ', (%2 - i * %3) / 1000.0,"
        " 'unixepoch') FROM n) ");
    ASSERT_TRUE(Query.exec(
        Times.arg(Rows).arg(Now).arg(100LL * DayMs / Rows) +
        QStringLiteral("INSERT INTO eye_tests (started, ended, test_type, difficulty, inverted,"
                       " right_count, wrong_count, score, outcome) SELECT s, s, i % 3, 0, 0, 20,"
                       " i % 9, 100 - 5 * (i % 9), 'completed' FROM t")))
        << Query.lastError().text().toStdString();
    ASSERT_TRUE(Query.exec(Times.arg(Rows).arg(Now).arg(29LL * DayMs / Rows) +
                           QStringLiteral("INSERT INTO visualizations (started, ended, script,"
                                          " start_reason, end_reason, played_seconds,"
                                          " paused_seconds) SELECT s, s, 1, 'interval',"
                                          " CASE WHEN i % 4 THEN 'finished' ELSE 'stop' END,"
                                          " 60, 0 FROM t")))
        << Query.lastError().text().toStdString();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bulk"));

  THistoryWindow Window(Store);
  Window.ShowWindow();
  EXPECT_EQ(Window.TvEyeTests->model()->rowCount(), Rows);
  EXPECT_EQ(Window.TvVisualizations->model()->rowCount(), Rows);
  ASSERT_TRUE(Window.Loading());
  bool RangeChanged = false;
  while (Window.Loading()) {
    QCoreApplication::processEvents();
    if (!RangeChanged) {
      Window.SetRangeDays(90);
      RangeChanged = true;
    }
  }
  const std::vector<TPlotSeries>& Bars = Window.PlVisualizations->Series();
  EXPECT_EQ(Window.PlVisualizations->DayCount(), 90);
  double Finished = 0;
  double Stopped = 0;
  for (const QPointF& Point : Bars.at(0).Points) {
    Finished += Point.y();
  }
  for (const QPointF& Point : Bars.at(1).Points) {
    Stopped += Point.y();
  }
  EXPECT_EQ(Finished, Rows * 3 / 4);
  EXPECT_EQ(Stopped, Rows / 4);
  // Every day of the hundred has its point in each type, at the day's mean (70 to 100).
  for (const TPlotSeries& Type : Window.PlScores->Series()) {
    EXPECT_GE(Type.Points.size(), 100u);
    EXPECT_LE(Type.Points.size(), 102u);
    for (const QPointF& Point : Type.Points) {
      EXPECT_GE(Point.y(), 60);
      EXPECT_LE(Point.y(), 100);
    }
  }
}

} // namespace
