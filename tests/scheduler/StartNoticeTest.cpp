// The notice before an automatic start, on the fake clock to the millisecond: it comes its time
// before the interval tick; doing nothing lets the start come, "推迟" moves this one start and
// restarts the rhythm from the moved start, "跳过这次" drops it, "现在开始" starts at once and
// the rhythm counts from there. Without a notification
// server, or when it goes away, the corner window counts down with the same choices.
#include "SchedulerFixture.h"
#include "support/FindControl.h"

#include "app/TStartNotice.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using TStarts = std::vector<std::int64_t>;

class StartNoticeTest : public TSchedulerFixture {
protected:
  void SetUp() override {
    WriteScripts(10 * Second);
    Fake.Notifications.ServerPresent = true;
  }
  void StoreReminder(const QString& AKey, int AValue) {
    TIniFile(AppPath(QStringLiteral("Options.ini")))
        .WriteInteger(QStringLiteral("Reminders"), AKey, AValue);
  }
  // Notice 30 s, postpone 10 min, and the window made.
  void CreateWithNotice(int ASeconds = 30, int APostpone = 10) {
    StoreReminder(QStringLiteral("Notice"), ASeconds);
    StoreReminder(QStringLiteral("Postpone"), APostpone);
    Create();
  }
  // Runs to AAt and checks that the notice comes up exactly then.
  void ExpectNoticeAt(std::int64_t AAt) {
    Fake.Advance(AAt - 1 - Fake.Clock.Now());
    EXPECT_EQ(Fake.Notifications.Showing(), nullptr) << "before " << AAt;
    Fake.Advance(1);
    EXPECT_NE(Fake.Notifications.Showing(), nullptr) << "at " << AAt;
  }
  void Choose(const char* AKey) {
    Fake.Notifications.ChooseAction(QString::fromLatin1(AKey));
    Fake.Advance(0);
  }
  QString Tip() const { return Fake.Tray.Tip.section(u'\n', 1); }
  QString CornerText() const {
    return Form->Scheduler().StartNotice().Corner()->LbCountdown->text();
  }
};

TEST_F(StartNoticeTest, ComesItsTimeBeforeTheTickAndDoingNothingLetsTheStartCome) {
  for (const int Seconds : {10, 30, 60}) {
    SCOPED_TRACE(Seconds);
    Form.reset();
    Fake.Notifications.Notified.clear();
    Fake.Desktop.Minimized.clear();
    // The fake clock runs on from round to round while each new window counts its interval from
    // its own creation, so the times below are relative to this.
    const std::int64_t Origin = Fake.Clock.Now();
    CreateWithNotice(Seconds);
    ExpectNoticeAt(Origin + 40 * Minute - Seconds * Second);
    const TNotice& Notice = *Fake.Notifications.Showing();
    EXPECT_EQ(Notice.Icon, "mirovale");
    EXPECT_EQ(Notice.IconFile, AppPath(QStringLiteral("Icon.ico")));
    EXPECT_EQ(Notice.Text, QStringLiteral("视觉训练将在 %1 秒后开始").arg(Seconds));
    ASSERT_EQ(Notice.Actions.size(), 3u);
    EXPECT_EQ(Notice.Actions[0].second, "推迟 10 分钟");
    EXPECT_EQ(Notice.Actions[1].second, "跳过这次");
    EXPECT_EQ(Notice.Actions[2].second, "现在开始");
    EXPECT_EQ(Notice.TimeoutMs, Seconds * 1000);
    EXPECT_TRUE(Fake.Desktop.Minimized.empty()) << "the minimise step comes after the notice";

    // The start as without a notice: minimise at the tick, 1.5 s, start; the notice is gone.
    EXPECT_EQ(StartsUntil(Origin + 41 * Minute), (TStarts{Origin + 40 * Minute + 1500}));
    EXPECT_EQ(Fake.Desktop.Minimized.size(), 2u);
    EXPECT_EQ(Fake.Notifications.Showing(), nullptr);
    ExpectNoticeAt(Origin + 80 * Minute - Seconds * Second);
    EXPECT_EQ(Fake.Notifications.Notified.size(), 2u);
  }
}

TEST_F(StartNoticeTest, PostponeMovesThisStartAndTheRhythmCountsFromIt) {
  CreateWithNotice();
  ExpectNoticeAt(40 * Minute - 30 * Second);
  Fake.Advance(5 * Second); // 39:35
  Choose("postpone");
  EXPECT_EQ(Fake.Notifications.Showing(), nullptr);
  EXPECT_EQ(Tip(), "下次视觉训练: 11 分钟后"); // 50:00 is 10:25 away

  // Nothing at 40:00; the notice again 30 s before 50:00, the start at 50:00 + 1.5 s.
  ExpectNoticeAt(50 * Minute - 30 * Second);
  EXPECT_EQ(Fake.Notifications.Showing()->Text, "视觉训练将在 30 秒后开始");
  EXPECT_TRUE(Fake.Desktop.Minimized.empty());
  EXPECT_EQ(StartsUntil(51 * Minute), (TStarts{50 * Minute + 1500}));

  // The next start is an interval after the moved one, not the old rhythm's at 80:00.
  EXPECT_EQ(Tip(), "下次视觉训练: 39 分钟后"); // at 51:00
  ExpectNoticeAt(90 * Minute - 30 * Second);
  EXPECT_EQ(StartsUntil(91 * Minute), (TStarts{90 * Minute + 1500}));
  // From there the interval's own rhythm.
  ExpectNoticeAt(130 * Minute - 30 * Second);
}

// On a 15-minute interval a start postponed by 10 minutes used to be followed 5 minutes later
// by the old rhythm's tick.
TEST_F(StartNoticeTest, APostponedStartIsNotFollowedByTheOldRhythmsTick) {
  StoreOption(QStringLiteral("StartInterval"), 0); // 15 minutes
  CreateWithNotice(30, 10);
  ExpectNoticeAt(15 * Minute - 30 * Second);
  Choose("postpone");
  EXPECT_EQ(StartsUntil(44 * Minute), (TStarts{25 * Minute + 1500, 40 * Minute + 1500}));
}

TEST_F(StartNoticeTest, APostponedNoticeCanBePostponedAgainOrSkipped) {
  CreateWithNotice(10, 5);
  ExpectNoticeAt(40 * Minute - 10 * Second);
  Choose("postpone");
  // The delay is added to the planned start, not to the moment of the click: chosen at 39:50, five
  // minutes lead to 45:00 and not 44:50.
  ExpectNoticeAt(45 * Minute - 10 * Second);
  Choose("postpone");
  ExpectNoticeAt(50 * Minute - 10 * Second);
  Choose("skip");
  // Ends 1 ms before the next notice is due, the latest point from which ExpectNoticeAt can still
  // check both sides of that moment.
  EXPECT_TRUE(StartsUntil(80 * Minute - 10 * Second - 1).empty());
  ExpectNoticeAt(80 * Minute - 10 * Second);
}

TEST_F(StartNoticeTest, APostponementOfAWholeIntervalMeetsTheNextTickAsOneStart) {
  StoreOption(QStringLiteral("StartInterval"), 0); // 15 minutes
  CreateWithNotice(30, 15);
  ExpectNoticeAt(15 * Minute - 30 * Second);
  // The start planned for 15:00 moves to 30:00, exactly where the second interval tick falls.
  Choose("postpone");
  ExpectNoticeAt(30 * Minute - 30 * Second);
  EXPECT_EQ(StartsUntil(31 * Minute), (TStarts{30 * Minute + 1500}));
  EXPECT_EQ(Fake.Notifications.Notified.size(), 2u) << "one notice for the start they share";
  EXPECT_EQ(Fake.Notifications.Showing(), nullptr);
  ExpectNoticeAt(45 * Minute - 30 * Second);
}

TEST_F(StartNoticeTest, SkipDropsThisStartAndStartNowStartsAtOnce) {
  CreateWithNotice();
  ExpectNoticeAt(40 * Minute - 30 * Second);
  Choose("skip");
  EXPECT_EQ(Fake.Notifications.Showing(), nullptr);
  EXPECT_EQ(Tip(), "下次视觉训练: 41 分钟后");
  EXPECT_TRUE(StartsUntil(80 * Minute - 30 * Second - 1).empty());
  EXPECT_TRUE(Fake.Desktop.Minimized.empty());
  EXPECT_TRUE(Form->Scheduler().IntervalRunning());

  ExpectNoticeAt(80 * Minute - 30 * Second);
  Fake.Advance(10 * Second); // 79:40
  const std::int64_t Chosen = Fake.Clock.Now();
  Fake.Notifications.ChooseAction(QStringLiteral("now"));
  EXPECT_EQ(StartsUntil(81 * Minute), (TStarts{Chosen + 1500})) << "none at 80:00 after it";
  EXPECT_EQ(Fake.Desktop.Minimized.size(), 2u);
  // The interval counts from the start chosen.
  ExpectNoticeAt(Chosen + 40 * Minute - 30 * Second);
  EXPECT_EQ(StartsUntil(Chosen + 41 * Minute), (TStarts{Chosen + 40 * Minute + 1500}));
}

TEST_F(StartNoticeTest, APostponedStartThatFindsAVisualizationPlayingStartsNothing) {
  CreateWithNotice();
  ExpectNoticeAt(40 * Minute - 30 * Second);
  Choose("postpone");
  // A visualization plays from 49:00 past 50:00, started as a person can by hand.
  WriteScripts(5 * Minute);
  // Playing from 49:00 to about 54:00 covers both the repeated notice due at 49:30 and the
  // postponed start at 50:00.
  Fake.Advance(49 * Minute - Fake.Clock.Now());
  Form->StartVisualization();
  // The visualization started by hand is already running here, so it is not counted among the
  // starts.
  EXPECT_TRUE(StartsUntil(80 * Minute - 30 * Second - 1).empty());
  EXPECT_EQ(Fake.Notifications.Notified.size(), 1u) << "no notice over the visualization";
  EXPECT_TRUE(Fake.Desktop.Minimized.empty());
  ExpectNoticeAt(80 * Minute - 30 * Second);
}

TEST_F(StartNoticeTest, SavingAnotherIntervalWhileTheNoticeIsUpCountsAnew) {
  CreateWithNotice();
  ExpectNoticeAt(40 * Minute - 30 * Second);
  Fake.Advance(5 * Second); // 39:35
  Find<QComboBox>(*Form, "CBStartInterval")->setCurrentIndex(0);
  ASSERT_TRUE(Form->SaveSettings());
  EXPECT_EQ(Fake.Notifications.Showing(), nullptr);
  ExpectNoticeAt(39 * Minute + 35 * Second + 15 * Minute - 30 * Second);
  EXPECT_EQ(StartsUntil(56 * Minute), (TStarts{54 * Minute + 35 * Second + 1500}));
}

TEST_F(StartNoticeTest, WithoutAServerTheCornerWindowCountsDownWithTheSameChoices) {
  Fake.Notifications.ServerPresent = false;
  CreateWithNotice();
  Fake.Advance(40 * Minute - 30 * Second);
  ASSERT_NE(Form->Scheduler().StartNotice().Corner(), nullptr);
  TFmStartNotice& Corner = *Form->Scheduler().StartNotice().Corner();
  EXPECT_TRUE(Corner.isVisible());
  EXPECT_TRUE(Corner.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(CornerText(), "视觉训练将在 30 秒后开始");
  EXPECT_EQ(Corner.BtPostpone->text(), "推迟 10 分钟");
  Fake.Advance(10 * Second);
  EXPECT_EQ(CornerText(), "视觉训练将在 20 秒后开始");
  QTest::mouseClick(Corner.BtSkip, Qt::LeftButton);
  EXPECT_FALSE(Corner.isVisible());
  EXPECT_TRUE(StartsUntil(80 * Minute - 30 * Second).empty());

  // Doing nothing: the window goes with the start.
  EXPECT_TRUE(Corner.isVisible());
  EXPECT_EQ(StartsUntil(81 * Minute), (TStarts{80 * Minute + 1500}));
  EXPECT_FALSE(Corner.isVisible());
}

// The corner window counts whole seconds rounded up, from whatever moment it takes over: at a
// whole second and just beside one, and a second later.
TEST_F(StartNoticeTest, TheCornerWindowRoundsTheSecondsLeftUpFromAnyMoment) {
  const struct {
    int GoneAfterMs;
    const char* Shown;
    const char* SecondLater;
  } Cases[] = {
      {5000, "25", "24"}, {5001, "25", "24"}, {5999, "25", "24"},
      {6000, "24", "23"}, {28500, "2", "1"},  {29999, "1", "1"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.GoneAfterMs);
    Form.reset();
    Fake.Notifications.ServerPresent = true;
    const std::int64_t Origin = Fake.Clock.Now();
    CreateWithNotice();
    ExpectNoticeAt(Origin + 40 * Minute - 30 * Second);
    Fake.Advance(Case.GoneAfterMs);
    Fake.Notifications.ServerQuits();
    Fake.Advance(0);
    ASSERT_NE(Form->Scheduler().StartNotice().Corner(), nullptr);
    EXPECT_EQ(CornerText(), QStringLiteral("视觉训练将在 %1 秒后开始").arg(Case.Shown));
    if (Case.GoneAfterMs + 1000 < 30000) {
      Fake.Advance(1000);
      EXPECT_EQ(CornerText(), QStringLiteral("视觉训练将在 %1 秒后开始").arg(Case.SecondLater));
    }
  }
}

TEST_F(StartNoticeTest, AServerThatGoesAwayMidCountdownHandsOverToTheCornerWindow) {
  CreateWithNotice();
  ExpectNoticeAt(40 * Minute - 30 * Second);
  EXPECT_EQ(Form->Scheduler().StartNotice().Corner(), nullptr);
  Fake.Advance(5 * Second);
  Fake.Notifications.ServerQuits();
  Fake.Advance(0);
  ASSERT_NE(Form->Scheduler().StartNotice().Corner(), nullptr);
  EXPECT_TRUE(Form->Scheduler().StartNotice().Corner()->isVisible());
  EXPECT_EQ(CornerText(), "视觉训练将在 25 秒后开始");
  QTest::mouseClick(Form->Scheduler().StartNotice().Corner()->BtPostpone, Qt::LeftButton);
  EXPECT_EQ(StartsUntil(51 * Minute), (TStarts{50 * Minute + 1500}));
}

TEST_F(StartNoticeTest, TheDefaultsShowNoNotice) {
  Create();
  EXPECT_EQ(StartsUntil(81 * Minute), (TStarts{40 * Minute + 1500, 80 * Minute + 1500}));
  EXPECT_TRUE(Fake.Notifications.Notified.empty());
  EXPECT_EQ(Form->Scheduler().StartNotice().Corner(), nullptr);
  EXPECT_FALSE(Form->Scheduler().NoticeArmed());
}

} // namespace
