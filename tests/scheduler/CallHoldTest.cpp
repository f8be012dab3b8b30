// Waiting during calls: with the option on, an automatic start and the notice before it wait
// while the call state says "in a call", with no looks meanwhile, and come when it ends; without
// the option, or while the state is unknown, starts come on time; manual starts never wait.
#include "SchedulerFixture.h"

#include "app/TStartNotice.h"

namespace {

using TStarts = std::vector<std::int64_t>;

// Drives the scheduler on a fake clock with a fake call state, so a call can begin and end at
// exact moments around the 40:00 tick. Each test stores its options, creates the form, then
// switches the call state and compares the start times with the schedule. An undisturbed start is
// seen 1.5 s after its tick, hence the 1500 in the sums.
class CallHoldTest : public TSchedulerFixture {
protected:
  void SetUp() override {
    WriteScripts(10 * Second);
    Fake.Desktop.Cursor = {500, 400};
    Fake.Notifications.ServerPresent = true;
    Fake.Call.Set(TCallState::None);
  }
  // Writes to the options file only. A form that exists already takes the value up through
  // LoadSettings and SaveSettings, so tests call this before Create.
  void StoreReminder(const QString& AKey, int AValue) {
    TIniFile(AppPath(QStringLiteral("Options.ini")))
        .WriteInteger(QStringLiteral("Reminders"), AKey, AValue);
  }
  // The state text follows the tip's first line break.
  QString Tip() const { return Fake.Tray.Tip.section(u'\n', 1); }
};

TEST_F(CallHoldTest, AStartAndItsNoticeWaitWhileACallGoesOnAndComeWhenItEnds) {
  StoreReminder(QStringLiteral("DeferInCall"), 1);
  StoreReminder(QStringLiteral("Notice"), 30);
  Create();
  Fake.Call.Set(TCallState::InCall);
  // Runs past both the notice's time, 39:30, and the tick at 40:00, so both are held back.
  EXPECT_TRUE(StartsUntil(45 * Minute).empty());
  EXPECT_TRUE(Fake.Notifications.Notified.empty()) << "no notice while the call goes on";
  EXPECT_TRUE(Form->Scheduler().Deferring());
  EXPECT_TRUE(Fake.Desktop.Minimized.empty());
  EXPECT_EQ(Tip(), "等待通话结束");
  EXPECT_FALSE(Form->Scheduler().DeferLookArmed())
      << "the call's end is told: nothing looks meanwhile";
  EXPECT_EQ(Fake.Session.Asked, 0) << "the full-screen deferral is off";

  // Over at 45:00: as after any deferral, the notice now and the start its time later; the
  // interval's rhythm is kept.
  Fake.Call.Set(TCallState::None);
  // No time passes here: the notice has to come at the very moment the call ends.
  Fake.Advance(0);
  EXPECT_NE(Fake.Notifications.Showing(), nullptr);
  EXPECT_EQ(StartsUntil(46 * Minute), (TStarts{45 * Minute + 30 * Second + 1500}));
  EXPECT_EQ(Fake.Desktop.Minimized.size(), 2u);
  Form->RequestStop();
  // The late start moves nothing: the next tick is 40:00 + 40 min = 80:00, not 40 minutes after
  // 45:30.
  EXPECT_EQ(StartsUntil(81 * Minute), (TStarts{80 * Minute + 1500}));
  EXPECT_EQ(Fake.Notifications.Notified.size(), 2u) << "the next start's notice, at 79:30";
}

TEST_F(CallHoldTest, ANoticeShownBeforeTheCallBeganIsStaleAndTheStartGetsANewOne) {
  StoreReminder(QStringLiteral("DeferInCall"), 1);
  StoreReminder(QStringLiteral("Notice"), 30);
  Create();
  // The notice came at 39:30, so the call begins while it is showing, 15 s before the tick.
  Fake.Advance(39 * Minute + 45 * Second);
  ASSERT_EQ(Fake.Notifications.Notified.size(), 1u);
  Fake.Call.Set(TCallState::InCall);
  EXPECT_TRUE(StartsUntil(41 * Minute).empty());
  EXPECT_EQ(Fake.Notifications.Showing(), nullptr) << "the tick took the old notice away";
  Fake.Call.Set(TCallState::None);
  // The call ended at 41:00; a full 30 s of new notice and the 1.5 s pause give 41:31.5.
  EXPECT_EQ(StartsUntil(42 * Minute), (TStarts{41 * Minute + 30 * Second + 1500}));
  EXPECT_EQ(Fake.Notifications.Notified.size(), 2u);
}

TEST_F(CallHoldTest, ACallThatEndsBeforeTheTickBringsTheNoticeForTheTimeLeft) {
  StoreReminder(QStringLiteral("DeferInCall"), 1);
  StoreReminder(QStringLiteral("Notice"), 60);
  Create();
  Fake.Call.Set(TCallState::InCall);
  // The notice was due at 39:00, within the call; now 30 s remain to the tick.
  Fake.Advance(39 * Minute + 30 * Second);
  EXPECT_EQ(Fake.Notifications.Showing(), nullptr);
  Fake.Call.Set(TCallState::None);
  Fake.Advance(0);
  ASSERT_NE(Fake.Notifications.Showing(), nullptr);
  EXPECT_TRUE(Fake.Notifications.Showing()->Text.contains(u"30")) << "30 s left, not 60";
  // No tick was missed, so the start keeps its time and isn't moved to a full 60 s after the call.
  EXPECT_EQ(StartsUntil(41 * Minute), (TStarts{40 * Minute + 1500}));
}

TEST_F(CallHoldTest, NothingWaitsWithoutTheOptionOrWhileTheStateIsUnknown) {
  const struct {
    const char* Name;
    bool Option;
    TCallState State;
  } Cases[] = {{"option off", false, TCallState::InCall},
               {"no media server", true, TCallState::Unknown},
               {"no call", true, TCallState::None}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Form.reset();
    // The clock runs on from case to case, so the times count from here.
    const std::int64_t Origin = Fake.Clock.Now();
    StoreReminder(QStringLiteral("DeferInCall"), Case.Option ? 1 : 0);
    Create();
    Fake.Call.Set(Case.State);
    EXPECT_EQ(StartsUntil(Origin + 41 * Minute), (TStarts{Origin + 40 * Minute + 1500}));
    EXPECT_FALSE(Form->Scheduler().Deferring());
    Form->RequestStop();
    Fake.Advance(Second);
  }
}

TEST_F(CallHoldTest, WithoutTheOptionTheCallStateIsNotWatched) {
  Fake.Call.Set(TCallState::InCall);
  Create();
  EXPECT_EQ(Platform().Call->State(), TCallState::Unknown) << "no one listens";
  StoreReminder(QStringLiteral("DeferInCall"), 1);
  // The load takes in the stored option and the save puts it to work: the call that began before
  // Create is then seen without a new window.
  Form->LoadSettings();
  Form->SaveSettings();
  EXPECT_EQ(Platform().Call->State(), TCallState::InCall);
  Form.reset();
  EXPECT_EQ(Platform().Call->State(), TCallState::Unknown) << "the window's end stops it";
}

TEST_F(CallHoldTest, ManualStartsNeverWait) {
  StoreReminder(QStringLiteral("DeferInCall"), 1);
  // The button starts a visualization only in manual mode; in automatic mode the click would just
  // save the page.
  StoreOption(QStringLiteral("Automation"), 0);
  StoreOption(QStringLiteral("Manual"), 1);
  Create();
  Fake.Call.Set(TCallState::InCall);
  Fake.Advance(0);
  Form->BtStartVisualizationClick();
  EXPECT_TRUE(Running());
}

TEST_F(CallHoldTest, WithBothDeferralsACallEndingInFullScreenWaitsForFullScreenToEnd) {
  StoreReminder(QStringLiteral("DeferInCall"), 1);
  StoreReminder(QStringLiteral("Defer"), 1);
  // With this option the tick begins a wait for an idle user. No activity is reported here, so
  // only the two deferrals hold the start back.
  StoreOption(QStringLiteral("Priority"), 1);
  Create();
  Fake.Call.Set(TCallState::InCall);
  Fake.Session.FullScreen = true;
  // The idle wait's start waits too, and comes without the pause.
  EXPECT_TRUE(StartsUntil(42 * Minute).empty());
  // Both reasons hold now, and the call's text is the one shown.
  EXPECT_EQ(Tip(), "等待通话结束");
  Fake.Call.Set(TCallState::None);
  EXPECT_TRUE(StartsUntil(43 * Minute).empty());
  EXPECT_EQ(Tip(), "等待全屏或锁屏结束");
  Fake.Session.FullScreen = false;
  // Both change at 43:00 with no time between, so the start finds no free moment to slip through.
  Fake.Call.Set(TCallState::InCall);
  EXPECT_TRUE(StartsUntil(44 * Minute).empty()) << "a call again before the next look";
  EXPECT_EQ(Tip(), "等待通话结束");
  Fake.Call.Set(TCallState::None);
  // Ten seconds leave room for a look, which comes every 5 s; the exact moment isn't checked.
  const TStarts Starts = StartsUntil(44 * Minute + 10 * Second);
  ASSERT_EQ(Starts.size(), 1u);
  // The pause before an ordinary automatic start would count as slept time.
  EXPECT_EQ(Fake.Clock.TotalSlept(), 0);
}

} // namespace
