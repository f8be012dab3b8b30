// The time to the next visualization: the tray tip's second line and the Options page's label,
// at each state of the schedule, kept current by the once-a-minute activity sample.
#include "SchedulerFixture.h"
#include "support/FindControl.h"

#include <QLabel>
#include <QRadioButton>

namespace {

class NextVisualizationTextTest : public TSchedulerFixture {
protected:
  void SetUp() override {
    WriteScripts(10 * Second);
    Fake.Desktop.Cursor = {500, 400};
  }
  // The tip's second line, after checking that the page says the same.
  QString Shown() const {
    EXPECT_EQ(Fake.Tray.Tip.section(u'\n', 0, 0), QStringLiteral("Mirovale"));
    const QString Line = Fake.Tray.Tip.section(u'\n', 1);
    EXPECT_EQ(Find<QLabel>(*Form, "LbNextVisualization")->text(), Line);
    return Line;
  }
};

TEST_F(NextVisualizationTextTest, CountsDownInWholeMinutesAtEachSample) {
  Create();
  const struct {
    std::int64_t At;
    const char* Text;
  } Steps[] = {
      {0, "下次视觉训练: 40 分钟后"},
      {Minute - 1, "下次视觉训练: 40 分钟后"}, // no update between two samples
      {Minute, "下次视觉训练: 39 分钟后"},
      {39 * Minute, "下次视觉训练: 1 分钟后"},
      // After the 40:00 start the next one is an interval on.
      {40 * Minute + 2 * Second, "下次视觉训练: 40 分钟后"},
      {41 * Minute + 2 * Second, "下次视觉训练: 39 分钟后"},
  };
  for (const auto& Step : Steps) {
    Fake.Advance(Step.At - Fake.Clock.Now());
    SCOPED_TRACE(Step.At);
    EXPECT_EQ(Shown(), QString::fromUtf8(Step.Text));
  }
}

// Between two samples too, the minutes left are rounded up: on both sides of each whole minute,
// and the last millisecond still says one minute.
TEST_F(NextVisualizationTextTest, TheMinutesLeftRoundUpOnBothSidesOfAWholeMinute) {
  Create();
  const struct {
    std::int64_t At;
    int Minutes;
  } Steps[] = {
      {1, 40},          {30 * Second, 40},    {Minute - 1, 40},
      {Minute, 39},     {Minute + 1, 39},     {38 * Minute + 59 * Second + 999, 2},
      {39 * Minute, 1}, {39 * Minute + 1, 1}, {40 * Minute - 1, 1},
  };
  for (const auto& Step : Steps) {
    Fake.Advance(Step.At - Fake.Clock.Now());
    SCOPED_TRACE(Step.At);
    EXPECT_EQ(Form->Scheduler().NextVisualizationText(),
              QStringLiteral("下次视觉训练: %1 分钟后").arg(Step.Minutes));
  }
}

TEST_F(NextVisualizationTextTest, SaysWhenItWaitsForTheUserAndWhenNothingStartsByItself) {
  StoreOption(QStringLiteral("Priority"), 1);
  Create();
  // Busy at every sample: the 40:00 tick begins the wait.
  while (Fake.Clock.Now() < 40 * Minute) {
    Fake.Hook.ReportActivity();
    Fake.Advance(30 * Second);
  }
  ASSERT_TRUE(Form->Scheduler().WaitingForIdle());
  EXPECT_EQ(Shown(), QStringLiteral("等待用户空闲"));

  // The wait ends with a start; the interval counts anew.
  ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return Running(); }, 3 * Minute, 100));
  EXPECT_EQ(Shown(), QStringLiteral("下次视觉训练: 40 分钟后"));

  // A save with manual mode stops the interval at once.
  Find<QRadioButton>(*Form, "RBManual")->setChecked(true);
  ASSERT_TRUE(Form->SaveSettings());
  EXPECT_EQ(Shown(), QStringLiteral("手动模式"));
}

TEST_F(NextVisualizationTextTest, SavingAnotherIntervalShowsItAtOnce) {
  Create();
  Fake.Advance(10 * Minute);
  StoreOption(QStringLiteral("StartInterval"), 0);
  Form->LoadSettings();
  ASSERT_TRUE(Form->SaveSettings());
  EXPECT_EQ(Shown(), QStringLiteral("下次视觉训练: 15 分钟后"));
}

} // namespace
