// After a start the user moved (现在休息 in the tray menu; 现在开始 or 推迟 on the notice), the
// interval counts from the start that happened, as the user sees it on a real X server: the
// backdrop comes again a full interval after the moved start, neither at the old rhythm's tick
// nor an interval later. Time runs on shortened minutes. Run on a session bus of its own, with
// the stand-in notification server, by tests/desktop/moved_start.sh.
#include "NoticeStandIn.h"
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "TestProgramFolder.h"
#include "app/TForm1.h"
#include "platform/Platform.h"
#include "script/TFmBackGround.h"
#include "tests/support/FindControl.h"

#include <QAction>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

std::int64_t Now() {
  return Platform().Timers->TickCount();
}

class MovedStartOnScreen : public ::testing::Test {
protected:
  void SetUp() override {
    if (!QDBusConnection::sessionBus().isConnected()) {
      GTEST_SKIP() << "no session bus here: run by tests/desktop/moved_start.sh";
    }
  }
  void TearDown() override {
    if (Form) {
      Form->Scheduler().SetIntervalTimer(false);
      Form->RequestStop(TVisualizationEnd::Stop);
      WaitFor([this] { return !Form->VisualizationRunning(); }, WaitLimitMs);
    }
  }

  // The main window in automatic mode at the shortest interval, 15 minutes of AMsPerMinute, on a
  // program folder whose scripts show a blue backdrop for about a second, with AReminders as
  // the settings file's [Reminders]; the interval counts from now.
  void Start(int AMsPerMinute, const char* AReminders) {
    Folder = std::make_unique<TTestProgramFolder>(
        BlueBackdropScript,
        (QByteArray("[Options]\nStartInterval=0\n[Reminders]\n") + AReminders).constData());
    ASSERT_TRUE(Folder->Written());
    Form = std::make_unique<TForm1>(QStringList{QStringLiteral("/minimize")}, AMsPerMinute);
    Form->UseProgramFolder(Folder->Path(), Folder->OptionsFile());
    Form->LoadSettings();
    Backdrop.emplace(Form->Sequencer()->FmBackGround());
    Form->Scheduler().SetIntervalTimer(true);
  }

  struct TChoice {
    std::int64_t Chosen = 0;    // just before the choice was sent
    std::int64_t Announced = 0; // the start the notice announced
  };
  // Chooses AKey on a notice whose start is still at least AMarginMs ahead once the stand-in
  // has taken the choice. A loaded machine can hold the test or the stand-in up until the choice
  // reaches the program only at or after that start, which then tells nothing about the
  // choice: such a notice is passed over for the next one.
  std::optional<TChoice> ChooseAhead(const TNoticeStandIn& AServer, const QString& AKey,
                                     int AMarginMs) {
    const QDeadlineTimer Deadline(3 * (15 * 1000 + WaitLimitMs));
    std::int64_t After = 0;
    for (;;) {
      const std::optional<std::int64_t> Came =
          AServer.FreshNoticeAfter(After, int(std::max<qint64>(0, Deadline.remainingTime())));
      if (!Came) {
        return std::nullopt;
      }
      const TChoice Choice{Now(), Form->Scheduler().NextTickAt()};
      AServer.Choose(AKey);
      if (Choice.Announced - Now() >= AMarginMs) {
        return Choice;
      }
      After = *Came;
    }
  }

  std::unique_ptr<TTestProgramFolder> Folder;
  std::unique_ptr<TForm1> Form;
  std::optional<TAppearances> Backdrop;
};

TEST_F(MovedStartOnScreen, AfterRestNowTheNextStartComesAFullIntervalLater) {
  constexpr int IntervalMs = 15 * 1000;
  Start(1000, "Notice=0\n");
  const std::int64_t Counted = Now();
  // Halfway to the interval's first tick the user takes a rest from the tray menu.
  ASSERT_FALSE(Backdrop->After(0, IntervalMs / 2)) << "a start before the interval's tick";
  const std::int64_t Rested = Now();
  Find<QAction>(*Form, "RestNow1")->trigger();
  const std::optional<std::int64_t> Rest = Backdrop->After(Rested, WaitLimitMs);
  ASSERT_TRUE(Rest) << "现在休息 showed no backdrop";
  ASSERT_TRUE(Backdrop->WaitGone(WaitLimitMs));

  const std::optional<std::int64_t> Next = Backdrop->After(*Rest, IntervalMs + WaitLimitMs);
  ASSERT_TRUE(Next) << "no automatic start after the rest";
  EXPECT_GE(*Next - Rested, IntervalMs)
      << "the next start came " << *Next - Rested << " ms after the rest (the old rhythm's tick "
      << "fell " << Counted + IntervalMs - Rested << " ms after it)";
  EXPECT_LT(*Next - Rested, IntervalMs + IntervalMs / 2)
      << "the next start came " << *Next - Rested << " ms after the rest";
}

TEST_F(MovedStartOnScreen, AfterStartNowOnTheNoticeTheNextStartComesAFullIntervalLater) {
  const TNoticeStandIn Server;
  ASSERT_TRUE(Server.Started());
  // The notice 10 s before the first tick, 5 s after the count began.
  constexpr int IntervalMs = 15 * 1000;
  Start(1000, "Notice=10\n");
  const std::optional<TChoice> Choice = ChooseAhead(Server, QStringLiteral("now"), 5000);
  ASSERT_TRUE(Choice) << "no notice that could be answered in time";
  const std::int64_t Chosen = Choice->Chosen;
  const std::optional<std::int64_t> Started = Backdrop->After(Chosen, WaitLimitMs);
  ASSERT_TRUE(Started) << "现在开始 showed no backdrop";
  ASSERT_TRUE(Backdrop->WaitGone(WaitLimitMs));

  // The next start an interval after the choice, not an interval after the start the notice
  // announced: nearer the first than the second.
  const std::optional<std::int64_t> Next = Backdrop->After(*Started, IntervalMs + WaitLimitMs);
  ASSERT_TRUE(Next) << "no automatic start after 现在开始";
  EXPECT_GE(*Next - Chosen, IntervalMs)
      << "the next start came " << *Next - Chosen << " ms after 现在开始";
  EXPECT_LT(*Next - Chosen, (Choice->Announced - Chosen) / 2 + IntervalMs)
      << "the next start came " << *Next - Chosen << " ms after 现在开始, the announced start "
      << "was " << Choice->Announced - Chosen << " ms after it";
}

TEST_F(MovedStartOnScreen, AfterAPostponedStartTheNextStartComesAFullIntervalLater) {
  const TNoticeStandIn Server;
  ASSERT_TRUE(Server.Started());
  // "推迟 5 分钟" moves the first tick's start 5 s on; the next start comes 15 s after that one,
  // not at the old rhythm's second tick 10 s after it.
  constexpr int MsPerMinute = 1000;
  constexpr int IntervalMs = 15 * MsPerMinute;
  Start(MsPerMinute, "Notice=10\nPostpone=5\n");
  const std::optional<TChoice> Choice = ChooseAhead(Server, QStringLiteral("postpone"), 2000);
  ASSERT_TRUE(Choice) << "no notice that could be answered in time";
  const std::int64_t Announced = Choice->Announced;
  const std::optional<std::int64_t> Postponed = Backdrop->After(Announced, WaitLimitMs);
  ASSERT_TRUE(Postponed) << "the postponed start did not come";
  EXPECT_GE(*Postponed - Announced, 5 * MsPerMinute)
      << "a start at the tick although postponed, or the postponed start came early";
  ASSERT_TRUE(Backdrop->WaitGone(WaitLimitMs));

  const std::optional<std::int64_t> Next = Backdrop->After(*Postponed, IntervalMs + WaitLimitMs);
  ASSERT_TRUE(Next) << "no automatic start after the postponed one";
  const std::int64_t Expected = 5 * MsPerMinute + IntervalMs; // after the announced tick
  EXPECT_GE(*Next - Announced, Expected)
      << "the next start came " << *Next - Announced << " ms after the announced tick (the old "
      << "rhythm's next tick fell " << IntervalMs << " ms after it)";
  EXPECT_LT(*Next - Announced, Expected + IntervalMs / 2)
      << "the next start came " << *Next - Announced << " ms after the announced tick";
}

} // namespace
