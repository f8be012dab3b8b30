// The interval and idle timers of automatic mode, on the fake clock.
#include "SchedulerFixture.h"
#include "support/FindControl.h"

#include "app/TRadioGroup.h"

#include <QComboBox>
#include <QRadioButton>

namespace {

class SchedulerTest : public TSchedulerFixture {
protected:
  // The cursor rests where the first sample does not find it, so the user is idle from the
  // second sample (2:00) on unless the hook reports work.
  void SetUp() override { Fake.Desktop.Cursor = {500, 400}; }

  // The hook reports work every 30 s from now until AUntil.
  void KeepBusyUntil(std::int64_t AUntil) {
    while (Fake.Clock.Now() + 30 * Second <= AUntil) {
      Fake.Hook.ReportActivity();
      Fake.Advance(30 * Second);
    }
    Fake.Advance(AUntil - Fake.Clock.Now());
  }
};

TEST_F(SchedulerTest, DefaultsStartEveryFortyMinutesAfterMinimisingAndSkipATickWhileOneRuns) {
  WriteScripts(45 * Minute); // still playing at 11:20
  Create();

  Fake.Advance(40 * Minute - 1);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(Fake.Desktop.Minimized.empty());

  // 10:40: two minimise commands to the window in front, 1.5 s of blocked thread, then the start.
  EXPECT_EQ(StartsUntil(40 * Minute), (std::vector<std::int64_t>{40 * Minute + 1500}));
  EXPECT_EQ(Fake.Desktop.Minimized, (std::vector<TWindowHandle>{OtherAppWindow, OtherAppWindow}));
  EXPECT_EQ(Fake.Clock.TotalSlept(), 1500);

  // 11:20: the visualization still plays, so the tick does nothing and the timer counts on.
  Fake.Advance(80 * Minute - Fake.Clock.Now());
  EXPECT_TRUE(Running());
  EXPECT_EQ(Fake.Desktop.Minimized.size(), 2u);
  EXPECT_EQ(Fake.Clock.TotalSlept(), 1500);
  EXPECT_TRUE(Form->Scheduler().IntervalRunning());

  // It ends at about 11:25; the next start is at 12:00.
  EXPECT_EQ(StartsUntil(121 * Minute), (std::vector<std::int64_t>{120 * Minute + 1500}));
  EXPECT_EQ(Fake.Desktop.Minimized.size(), 4u);
}

TEST_F(SchedulerTest, OwnMainWindowInFrontIsHiddenBeforeTheStart) {
  WriteScripts(Second);
  Create();
  Form->ShowMainWindow();
  Fake.Desktop.Foreground = Form->Handle();
  Fake.Advance(40 * Minute);
  EXPECT_FALSE(Form->MainWindowVisible());
  EXPECT_TRUE(Running());
}

TEST_F(SchedulerTest, PriorityOneWaitsForAnIdleSampleThenCountsTheIntervalFromTheStart) {
  WriteScripts(Second);
  StoreOption(QStringLiteral("Priority"), 1);
  Create();

  // Busy until 39:30: the 40:00 sample still sees the last report, so the 40:00 tick only
  // begins the wait.
  KeepBusyUntil(40 * Minute);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(Form->Scheduler().IntervalRunning());
  EXPECT_TRUE(Form->Scheduler().WaitingForIdle());
  EXPECT_TRUE(Fake.Desktop.Minimized.empty());

  // The 41:00 sample finds the user idle; the poll right after it starts, without the pause.
  const std::vector<std::int64_t> First = StartsUntil(41 * Minute + 100);
  ASSERT_EQ(First.size(), 1u);
  EXPECT_GE(First[0], 41 * Minute);
  EXPECT_LE(First[0], 41 * Minute + 100);
  EXPECT_EQ(Fake.Clock.TotalSlept(), 0);
  EXPECT_EQ(Fake.Desktop.Minimized.size(), 2u);
  EXPECT_FALSE(Form->Scheduler().WaitingForIdle());
  EXPECT_TRUE(Form->Scheduler().IntervalRunning());

  // The interval counts anew from that start, not from the 40:00 tick. The user stays idle,
  // so the next wait ends at its first poll.
  const std::vector<std::int64_t> Next = StartsUntil(First[0] + 41 * Minute);
  ASSERT_EQ(Next.size(), 1u);
  EXPECT_GT(Next[0], First[0] + 40 * Minute);
  EXPECT_LE(Next[0], First[0] + 40 * Minute + 100);
}

TEST_F(SchedulerTest, AWaitBegunWhileTheUserIsIdleEndsAtTheFirstPoll) {
  WriteScripts(Second);
  StoreOption(QStringLiteral("Priority"), 1);
  Create();
  Fake.Advance(40 * Minute - 1);
  ASSERT_TRUE(Form->UserIdle());
  EXPECT_EQ(StartsUntil(40 * Minute + 100), (std::vector<std::int64_t>{40 * Minute + 100}));
}

TEST_F(SchedulerTest, SwitchingToManualDuringTheWaitStillStartsOnceAndLeavesTheIntervalOff) {
  WriteScripts(Second);
  StoreOption(QStringLiteral("Priority"), 1);
  Create();
  KeepBusyUntil(40 * Minute);
  ASSERT_TRUE(Form->Scheduler().WaitingForIdle());

  Find<QRadioButton>(*Form, "RBManual")->setChecked(true);
  ASSERT_TRUE(Form->SaveSettings());
  EXPECT_TRUE(Form->Scheduler().WaitingForIdle());

  EXPECT_EQ(StartsUntil(42 * Minute).size(), 1u);
  EXPECT_FALSE(Form->Scheduler().WaitingForIdle());
  EXPECT_FALSE(Form->Scheduler().IntervalRunning());
  EXPECT_TRUE(StartsUntil(240 * Minute).empty());
}

TEST_F(SchedulerTest, SavingRestartsTheIntervalAndUnsavedEditsChangeNothing) {
  WriteScripts(Second);
  Create();

  // Edits left unsaved: a 15-minute interval and the idle priority.
  Find<QComboBox>(*Form, "CBStartInterval")->setCurrentIndex(0);
  Find<TRadioGroup>(*Form, "RGPriority")->SetItemIndex(1);
  Fake.Advance(30 * Minute);
  EXPECT_TRUE(Fake.Desktop.Minimized.empty());

  // Put back and saved at 10:30 with nothing changed: the 10:40 tick moves to 11:10.
  Find<QComboBox>(*Form, "CBStartInterval")->setCurrentIndex(2);
  Find<TRadioGroup>(*Form, "RGPriority")->SetItemIndex(0);
  ASSERT_TRUE(Form->SaveSettings());
  EXPECT_EQ(StartsUntil(71 * Minute), (std::vector<std::int64_t>{70 * Minute + 1500}));
}

TEST_F(SchedulerTest, AnIntervalIndexOutsideTheListGivesAnErrorAndNoTimer) {
  for (const int Index : {11, -1, 1000}) {
    SCOPED_TRACE(Index);
    Form.reset();
    Fake.Dialogs.Shown.clear();
    StoreOption(QStringLiteral("StartInterval"), Index);
    Create();
    EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Error), 1);
    EXPECT_FALSE(Form->Scheduler().IntervalRunning());
  }

  // Choosing an interval and saving repairs it.
  Find<QComboBox>(*Form, "CBStartInterval")->setCurrentIndex(0);
  ASSERT_TRUE(Form->SaveSettings());
  EXPECT_TRUE(Form->Scheduler().IntervalRunning());
  EXPECT_EQ(Form->Scheduler().IntervalMs(), 15 * Minute);
}

TEST_F(SchedulerTest, IntervalListIndexesGiveTheirMinutes) {
  const std::pair<int, int> Cases[] = {{0, 15}, {2, 40}, {5, 90}, {10, 240}};
  Create();
  for (const auto& [Index, Minutes] : Cases) {
    SCOPED_TRACE(Index);
    Form->OptionsIni()->WriteInteger(QStringLiteral("Options"), QStringLiteral("StartInterval"),
                                     Index);
    Form->Scheduler().SetIntervalTimer(true);
    EXPECT_EQ(Form->Scheduler().IntervalMs(), Minutes * Minute);
    EXPECT_TRUE(Form->Scheduler().IntervalRunning());
  }
  Form->Scheduler().SetIntervalTimer(false);
  EXPECT_FALSE(Form->Scheduler().IntervalRunning());
}

TEST_F(SchedulerTest, ATickThatFindsManualModeInTheFileStopsTheInterval) {
  WriteScripts(Second);
  Create();
  // Written behind the window's back, as by hand: the tick reads the file, not the controls.
  Form->OptionsIni()->WriteBool(QStringLiteral("Options"), QStringLiteral("Automation"), false);
  EXPECT_TRUE(StartsUntil(41 * Minute).empty());
  EXPECT_FALSE(Form->Scheduler().IntervalRunning());
  EXPECT_TRUE(Find<QRadioButton>(*Form, "RBAutomation")->isChecked());
}

} // namespace
