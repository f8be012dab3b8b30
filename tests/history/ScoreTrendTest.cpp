// The eye test's trend: the rule that tells when a kind's recent results lie clearly below the
// earlier ones, its message on the eye-test page for a planted history of falling scores (once,
// and never for steady scores or another kind's), and the running medians drawn in the history
// window over the points.
#include "history/ScoreTrend.h"
#include "eyetest/TEyeTestPage.h"
#include "eyetest/TTestPanel.h"
#include "history/THistoryPlot.h"
#include "history/THistoryRecorder.h"
#include "history/THistoryWindow.h"
#include "platform/Random.h"
#include "scheduler/SchedulerFixture.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

std::vector<int> Repeat(int ACount, int AScore) {
  return std::vector<int>(std::size_t(ACount), AScore);
}

std::vector<int> Join(std::vector<int> AFirst, const std::vector<int>& ASecond) {
  AFirst.insert(AFirst.end(), ASecond.begin(), ASecond.end());
  return AFirst;
}

struct TRuleCase {
  const char* Name;
  std::vector<int> Scores; // oldest first
  bool Fallen;
  bool Turned;
};

TEST(ScoreTrendRule, LastThreeTenPointsBelowTheMedianOfTheTenBefore) {
  const TRuleCase Cases[] = {
      {"steady", Repeat(14, 80), false, false},
      {"three exactly ten below", Join(Repeat(10, 80), {70, 70, 70}), true, true},
      {"one only nine below", Join(Repeat(10, 80), {70, 71, 70}), false, false},
      {"the newest back up", Join(Repeat(10, 80), {70, 70, 90}), false, false},
      {"too few earlier results", Join(Repeat(9, 80), {60, 60, 60}), false, false},
      // The median, not the mean: two very high earlier scores do not lift the bar.
      {"median of the earlier ten", Join(Join(Repeat(8, 70), {100, 100}), {60, 60, 60}), true,
       true},
      {"older results beyond the thirteen", Join(Join(Repeat(5, 20), Repeat(10, 80)), {65, 60, 55}),
       true, true},
      {"a fall already told", Join(Repeat(10, 80), {70, 70, 70, 70}), true, false},
      {"a new fall after recovering", Join(Join(Repeat(10, 80), {60, 60, 90}), {60, 60, 60}), true,
       true},
      {"none", {}, false, false},
  };
  for (const TRuleCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(ScoresFallen(Case.Scores), Case.Fallen);
    EXPECT_EQ(ScoresTurnedLower(Case.Scores), Case.Turned);
  }
  EXPECT_EQ(ScoreMedian({40, 10, 30, 20}), 25);
  EXPECT_EQ(ScoreMedian({50, 10, 90}), 50);
}

TEST(ScoreTrendRule, RunningMedianOfFiveOnePointADayPerKind) {
  TScoreTrend Trend;
  // Type 0 at two difficulties, mixed in time; day 2 has two tests of the first kind.
  Trend.Add(0, 0, 0, 50);
  Trend.Add(0, 4, 0, 90);
  Trend.Add(0, 0, 1, 70);
  Trend.Add(0, 0, 2, 100);
  Trend.Add(0, 0, 2, 10);
  Trend.Add(0, 0, 3, 80);
  Trend.Add(0, 0, 4, 100); // the first 50 has left the five: 80, not 75
  const std::vector<QPointF> Expected = {{0, 50}, {1, 60}, {2, 60}, {3, 70}, {4, 80}};
  EXPECT_EQ(Trend.Points().at({0, 0}), Expected);
  EXPECT_EQ(Trend.Points().at({0, 4}), std::vector<QPointF>{QPointF(0, 90)});
  EXPECT_EQ(Trend.Points().size(), 2u);
}

class ScoreTrendPage : public TSchedulerFixture {
public:
  using TSchedulerFixture::Fake;

protected:
  // Earlier completed tests of one kind, a day apart, ending an hour ago.
  void Plant(int AType, int ADifficulty, const std::vector<int>& AScores) {
    std::int64_t Started =
        Fake.Clock.SystemTimeMs() - 3600000 - std::int64_t(AScores.size()) * 86400000;
    for (const int Score : AScores) {
      TEyeTestRecord Row;
      Row.StartedMs = Started;
      Row.EndedMs = Started + 60000;
      Row.TestType = AType;
      Row.Difficulty = ADifficulty;
      Row.Right = 20;
      Row.Wrong = (100 - Score) / 5;
      Row.Completed = true;
      Row.Score = Score;
      Form->History()->Record(Row);
      Started += 86400000;
    }
  }
  // Takes a test of one kind on the page, with AWrong mistakes (5 points each), or stops it.
  void TakeTest(int AType, int ADifficulty, int AWrong, bool AStop = false) {
    TEyeTestPage& Page = Form->EyeTestPage();
    Page.CBTestType->setCurrentIndex(AType);
    Page.CBDificult->setCurrentIndex(ADifficulty);
    Fake.Advance(2 * Second);
    Page.BtStartTestClick();
    for (int I = 0; I < AWrong; ++I) {
      Page.PanelOf(Page.OddPanel % 4 + 1)->OnClick();
    }
    for (int I = 0; I < (AStop ? 5 : 20); ++I) {
      Fake.Advance(700);
      Page.PanelOf(Page.OddPanel)->OnClick();
    }
    if (AStop) {
      Page.BtStopTestClick();
    }
  }
  int TrendMessages() {
    const QString Text = TEyeTestPage::tr("近来的结果比以往低, 如果持续, 建议请验光师检查");
    int Count = 0;
    for (const TDialogRecord& Shown : Fake.Dialogs.Shown) {
      Count += Shown.Kind == TDialogKind::Message && Shown.Text == Text ? 1 : 0;
    }
    return Count;
  }
};

struct TPageCase {
  const char* Name;
  std::vector<int> Planted; // type 0 at the standard difficulty
  int Type;
  int Difficulty;
  int Wrong;
  bool Stop;
  int Messages;
  int AfterNext; // told in all after a second, completed test of the same kind
};

TEST_F(ScoreTrendPage, FallingScoresAreToldOnceAndNothingElseIs) {
  const TPageCase Cases[] = {
      {"the third low result", Join(Repeat(10, 90), {60, 60}), 0, 0, 6, false, 1, 1},
      {"steady results", Repeat(12, 90), 0, 0, 2, false, 0, 0},
      {"a fall already told", Join(Repeat(10, 90), {60, 60, 60}), 0, 0, 6, false, 0, 0},
      {"a low result of another difficulty", Join(Repeat(10, 90), {60, 60}), 0, 3, 8, false, 0, 0},
      {"a low result of another type", Join(Repeat(10, 90), {60, 60}), 1, 0, 8, false, 0, 0},
      // A stopped test has no score: the completed one after it is the third low result.
      {"a stopped test", Join(Repeat(10, 90), {60, 60}), 0, 0, 6, true, 0, 1},
  };
  for (const TPageCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Dir.remove();
    ASSERT_TRUE(QDir().mkpath(Dir.path()));
    Create();
    Randomize(5);
    Plant(0, 0, Case.Planted);
    Fake.Dialogs.Shown.clear();
    TakeTest(Case.Type, Case.Difficulty, Case.Wrong, Case.Stop);
    EXPECT_EQ(TrendMessages(), Case.Messages);
    // A fall once told is not told again at the next low result.
    TakeTest(Case.Type, Case.Difficulty, Case.Wrong);
    EXPECT_EQ(TrendMessages(), Case.AfterNext);
    Form.reset();
  }
}

TEST_F(ScoreTrendPage, HistoryWindowDrawsEachKindsRunningMedianOverItsPoints) {
  Create();
  Plant(1, 0, {80, 40, 80, 80, 40, 40, 40});
  Plant(1, 5, {30, 30});
  THistoryWindow Window(Form->History()->Store());
  Window.resize(1000, 660);
  Window.ShowWindow();
  ASSERT_FALSE(Window.Loading());
  const THistoryPlot& Plot = *Window.PlScores;
  std::vector<const TPlotSeries*> Trends;
  for (const TPlotSeries& Series : Plot.Series()) {
    if (Series.Kind == TPlotSeries::TKind::Trend) {
      Trends.push_back(&Series);
    }
  }
  ASSERT_EQ(Trends.size(), 2u);
  std::vector<double> Medians;
  for (const QPointF& Point : Trends[0]->Points) {
    Medians.push_back(Point.y());
  }
  EXPECT_EQ(Medians, (std::vector<double>{80, 60, 80, 80, 80, 40, 40}));
  EXPECT_FALSE(Trends[0]->Name.isEmpty()); // one legend entry for all of them
  EXPECT_TRUE(Trends[1]->Name.isEmpty());
  // Drawn over the type's points, in its own colour: on the day of a 40, where the median is 80.
  const QImage Shot = Window.PlScores->grab().toImage();
  if (qEnvironmentVariableIsSet("MV_HISTORY_SHOTS")) {
    Shot.save(qEnvironmentVariable("MV_HISTORY_SHOTS") + QStringLiteral("/trend.png"));
  }
  const QPointF Last = Trends[0]->Points[4];
  const QPoint At(int(Plot.DayX(Last.x())), int(Plot.ValueY(Last.y())));
  bool Seen = false;
  for (int Y = At.y() - 2; Y <= At.y() + 2; ++Y) {
    const QColor Pixel = Shot.pixelColor(At.x(), Y);
    Seen = Seen || std::abs(Pixel.red() - Trends[0]->Color.red()) +
                           std::abs(Pixel.green() - Trends[0]->Color.green()) +
                           std::abs(Pixel.blue() - Trends[0]->Color.blue()) <=
                       60;
  }
  EXPECT_TRUE(Seen);
}

} // namespace
