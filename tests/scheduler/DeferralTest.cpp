// Deferral of automatic starts while the window in front is full screen or the screen saver
// runs: the start waits, looking again every 5 s, and comes at the first look that finds the
// session free; manual starts never wait, and without the option nothing is asked. With a notice,
// a start that is held back has none while it waits, and gets its notice once it can come.
#include "SchedulerFixture.h"

#include <QLabel>
#include <QRadioButton>

namespace {

using TStarts = std::vector<std::int64_t>;

class DeferralTest : public TSchedulerFixture {
protected:
  void SetUp() override {
    WriteScripts(10 * Second);
    Fake.Desktop.Cursor = {500, 400};
  }
  void StoreDefer() {
    TIniFile(AppPath(QStringLiteral("Options.ini")))
        .WriteInteger(QStringLiteral("Reminders"), QStringLiteral("Defer"), 1);
  }
};

TEST_F(DeferralTest, AStartWaitsWhileTheFrontWindowIsFullScreenOrTheScreenSaverRuns) {
  const struct {
    const char* Name;
    bool TFakeSessionState::*Busy;
  } Cases[] = {{"full screen", &TFakeSessionState::FullScreen},
               {"screen saver", &TFakeSessionState::ScreenSaverActive}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Form.reset();
    Fake.Desktop.Minimized.clear();
    const std::int64_t Origin = Fake.Clock.Now();
    StoreDefer();
    Create();
    Fake.Session.*Case.Busy = true;
    EXPECT_TRUE(StartsUntil(Origin + 42 * Minute + 3 * Second).empty());
    EXPECT_TRUE(Form->Scheduler().Deferring());
    EXPECT_TRUE(Fake.Desktop.Minimized.empty()) << "nothing is minimised while it waits";
    EXPECT_EQ(Fake.Tray.Tip.section(u'\n', 1), "等待全屏或锁屏结束");

    // Free again at 42:03: the look at 42:05 finds it so; minimise, the pause, the start.
    Fake.Session.*Case.Busy = false;
    EXPECT_EQ(StartsUntil(Origin + 43 * Minute),
              (TStarts{Origin + 42 * Minute + 5 * Second + 1500}));
    EXPECT_EQ(Fake.Desktop.Minimized.size(), 2u);
    // The rhythm stays the interval's.
    EXPECT_EQ(StartsUntil(Origin + 81 * Minute), (TStarts{Origin + 80 * Minute + 1500}));
    Form->RequestStop();
    Fake.Advance(Second);
  }
}

TEST_F(DeferralTest, LooksEveryFiveSecondsAndNoFaster) {
  StoreDefer();
  Create();
  Fake.Session.ScreenSaverActive = true;
  Fake.Advance(40 * Minute);
  const int AtTick = Fake.Session.Asked;
  EXPECT_EQ(AtTick, 1);
  Fake.Advance(5 * Second - 1);
  EXPECT_EQ(Fake.Session.Asked, AtTick);
  Fake.Advance(1);
  EXPECT_EQ(Fake.Session.Asked, AtTick + 1);
  Fake.Advance(Minute - 5 * Second);
  EXPECT_EQ(Fake.Session.Asked, AtTick + 12);
}

TEST_F(DeferralTest, WithoutTheOptionNothingWaitsAndNothingIsAsked) {
  Create();
  Fake.Session.FullScreen = true;
  Fake.Session.ScreenSaverActive = true;
  EXPECT_EQ(StartsUntil(41 * Minute), (TStarts{40 * Minute + 1500}));
  EXPECT_EQ(Fake.Session.Asked, 0);
}

TEST_F(DeferralTest, ManualStartsNeverWait) {
  StoreDefer();
  StoreOption(QStringLiteral("Automation"), 0);
  StoreOption(QStringLiteral("Manual"), 1);
  Create();
  Fake.Session.FullScreen = true;
  Form->BtStartVisualizationClick();
  EXPECT_TRUE(Running());
}

TEST_F(DeferralTest, TheIdleWaitsStartWaitsTooAndComesWithoutThePause) {
  StoreDefer();
  StoreOption(QStringLiteral("Priority"), 1);
  Create();
  Fake.Session.FullScreen = true;
  // Idle from 2:00 on: the 40:00 tick begins the wait, which ends at its first poll.
  EXPECT_TRUE(StartsUntil(41 * Minute).empty());
  EXPECT_TRUE(Form->Scheduler().Deferring());
  Fake.Session.FullScreen = false;
  const TStarts Starts = StartsUntil(41 * Minute + 10 * Second);
  ASSERT_EQ(Starts.size(), 1u);
  EXPECT_EQ(Fake.Clock.TotalSlept(), 0);
}

// Notice 30 s before the 40:00 tick; full screen over the times given. Each notice comes for a
// start that happens its 30 s later (plus the 1.5 s pause).
TEST_F(DeferralTest, TheNoticeBelongsToTheStartThatWillHappen) {
  const struct {
    const char* Name;
    std::int64_t BusyFrom, BusyUntil; // full screen from ... until
    std::vector<std::int64_t> Notices;
    std::int64_t Start;
  } Cases[] = {
      {"free throughout", -1, -1, {39 * Minute + 30 * Second}, 40 * Minute + 1500},
      // Held back from before the notice: none until the look at 42:05 finds it free.
      {"full screen from before the notice",
       0,
       42 * Minute + 3 * Second,
       {42 * Minute + 5 * Second},
       42 * Minute + 35 * Second + 1500},
      // Noticed while free, then held back at the tick: the notice comes again, for the start.
      {"full screen after the notice",
       39 * Minute + 50 * Second,
       42 * Minute + 3 * Second,
       {39 * Minute + 30 * Second, 42 * Minute + 5 * Second},
       42 * Minute + 35 * Second + 1500},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Form.reset();
    Fake.Notifications.Notified.clear();
    Fake.Notifications.ServerPresent = true;
    Fake.Session.FullScreen = false;
    const std::int64_t Origin = Fake.Clock.Now();
    StoreDefer();
    TIniFile(AppPath(QStringLiteral("Options.ini")))
        .WriteInteger(QStringLiteral("Reminders"), QStringLiteral("Notice"), 30);
    Create();
    std::vector<std::int64_t> Notices;
    TStarts Starts;
    bool Was = false;
    const std::size_t Before = Fake.Notifications.Notified.size();
    for (std::int64_t T = 0; T < 44 * Minute; T += 10) {
      Fake.Session.FullScreen = T >= Case.BusyFrom && T < Case.BusyUntil;
      Fake.Advance(Origin + T + 10 - Fake.Clock.Now());
      if (Fake.Notifications.Notified.size() > Before + Notices.size()) {
        Notices.push_back(Fake.Clock.Now() - Origin);
        EXPECT_EQ(Fake.Notifications.Showing()->Text, "视觉训练将在 30 秒后开始");
      }
      if (Running() && !Was) {
        Starts.push_back(Fake.Clock.Now() - Origin);
      }
      Was = Running();
    }
    EXPECT_EQ(Notices, Case.Notices);
    EXPECT_EQ(Starts, TStarts{Case.Start});
    Form->RequestStop();
    Fake.Advance(Second);
  }
}

} // namespace
