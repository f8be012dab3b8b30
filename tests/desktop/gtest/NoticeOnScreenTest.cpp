// The notice before an automatic start on a real X server. With a notification server (the
// stand-in, in the session bus of tests/desktop/notifications.sh): the notice arrives its time
// before the start, "推迟 5 分钟" moves the start, "跳过这次" drops it. Without one: the corner
// window shows the countdown and its buttons work. With deferral on, a start held back by a
// full-screen window is announced only once it can come.
#include "FullScreenXterm.h"
#include "NoticeStandIn.h"
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "TestProgramFolder.h"
#include "app/TForm1.h"
#include "app/TStartNotice.h"
#include "script/TFmBackGround.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

constexpr char Shots[] = "MV_SHOTS";
const QString Service = QStringLiteral("org.freedesktop.Notifications");

bool BackdropShows() {
  const QImage Shot = Screenshot(Shots, QStringLiteral("notice-start"));
  return !Shot.isNull() && Shot.pixel(5, 5) == BlueBackdrop;
}

TEST(NoticeOnScreen, TheNoticeComesBeforeTheStartAndPostponeAndSkipMoveAndDropIt) {
  if (!QDBusConnection::sessionBus().isConnected()) {
    GTEST_SKIP() << "no session bus here: run by tests/desktop/notifications.sh";
  }
  const TNoticeStandIn Server;
  ASSERT_TRUE(Server.Started());

  // A program folder whose every script shows a blue backdrop for about a second; the shortest
  // interval, 15 minutes, on minutes of 867 ms: 13 s.
  constexpr int MsPerMinute = 867;
  constexpr int WithinThreeTicksMs = 3 * 15 * MsPerMinute + 5000;
  const TTestProgramFolder Folder(
      BlueBackdropScript, "[Options]\nStartInterval=0\n[Reminders]\nNotice=10\nPostpone=5\n");
  ASSERT_TRUE(Folder.Written());

  auto Form = std::make_unique<TForm1>(QStringList{QStringLiteral("/minimize")}, MsPerMinute);
  Form->UseProgramFolder(Folder.Path(), Folder.OptionsFile());
  Form->LoadSettings();
  const TScheduler& Scheduler = Form->Scheduler();
  TAppearances Backdrop(Form->Sequencer()->FmBackGround());
  // Each new count of the interval (a tick, or a start that restarts it), on the tick count. The
  // notice falls due 3 s after a tick, and on a loaded machine the start made at that tick can
  // still be playing then: the next tick comes without a notice. So each step waits for a
  // notice, and the start it announces is the first count after it.
  std::vector<std::int64_t> Counts;
  const auto CountsNow = [&] {
    const std::int64_t Count = Scheduler.NextTickAt() - Scheduler.IntervalMs();
    if (Counts.empty() || Counts.back() != Count) {
      Counts.push_back(Count);
    }
    return Counts;
  };
  Form->Scheduler().SetIntervalTimer(true);

  // Nothing chosen: the notice 10 s before the tick, then the start.
  const std::optional<std::int64_t> Noticed = Server.FreshNoticeAfter(0, WithinThreeTicksMs);
  ASSERT_TRUE(Noticed) << "no notice";
  const std::optional<TNoticeStandIn::TShown> Shown = Server.Shown();
  ASSERT_TRUE(Shown);
  EXPECT_EQ(Shown->Text, "视觉训练将在 10 秒后开始");
  const std::optional<std::int64_t> Tick = WaitTimeAfter(CountsNow, *Noticed, WithinThreeTicksMs);
  ASSERT_TRUE(Tick);
  EXPECT_NEAR(double(*Tick - *Noticed), 10000.0, 1500.0) << "the notice's lead";
  const std::optional<std::int64_t> Started = Backdrop.After(*Tick, WaitLimitMs);
  ASSERT_TRUE(Started) << "no start after the notice";
  EXPECT_LT(*Started - *Tick, Scheduler.IntervalMs()) << "no start at the tick after the notice";
  const std::optional<TNoticeStandIn::TShown> During = Server.Shown();
  EXPECT_FALSE(During && During->Id == Shown->Id) << "the notice goes with the start";
  ASSERT_TRUE(WaitFor([&] { return !Form->VisualizationRunning(); }, WaitLimitMs));

  // "推迟 5 分钟": no start at the tick; the postponed one comes five minutes (4.3 s) after it,
  // and the interval counts anew from it.
  const std::optional<std::int64_t> ToPostpone =
      Server.FreshNoticeAfter(*Noticed, WithinThreeTicksMs);
  ASSERT_TRUE(ToPostpone);
  Server.Choose(QStringLiteral("postpone"));
  const std::optional<std::int64_t> Postponed =
      WaitTimeAfter(CountsNow, *ToPostpone, WithinThreeTicksMs);
  ASSERT_TRUE(Postponed);
  const std::optional<std::int64_t> Came = Backdrop.After(*Postponed, WaitLimitMs);
  ASSERT_TRUE(Came) << "the postponed start did not come";
  EXPECT_GE(*Came - *Postponed, 5 * MsPerMinute)
      << "a start at the tick although postponed, or the postponed start came early";
  ASSERT_TRUE(WaitFor([&] { return !Form->VisualizationRunning(); }, WaitLimitMs));

  // "跳过这次": the next tick starts nothing.
  const std::optional<std::int64_t> ToSkip = Server.FreshNoticeAfter(*Came, WithinThreeTicksMs);
  ASSERT_TRUE(ToSkip);
  Server.Choose(QStringLiteral("skip"));
  ASSERT_TRUE(WaitFor([&] { return !Server.Shown(); }, WaitLimitMs));
  const std::optional<std::int64_t> Skipped = WaitTimeAfter(CountsNow, *ToSkip, WithinThreeTicksMs);
  ASSERT_TRUE(Skipped);
  EXPECT_FALSE(Backdrop.After(*Skipped, 3000)) << "started although skipped";

  Form->Scheduler().SetIntervalTimer(false);
}

TEST(NoticeOnScreen, AStartHeldBackByFullScreenIsAnnouncedOnlyOnceItCanCome) {
  if (!QDBusConnection::sessionBus().isConnected()) {
    GTEST_SKIP() << "no session bus here: run by tests/desktop/notifications.sh";
  }
  const TNoticeStandIn Server;
  ASSERT_TRUE(Server.Started());

  // An xterm full screen in front before the first start is due.
  TFullScreenXterm Front(QStringLiteral("notice-front"));
  ASSERT_TRUE(Front.Shown());

  const TTestProgramFolder Folder(BlueBackdropScript, "[Reminders]\nDefer=1\nNotice=10\n");
  ASSERT_TRUE(Folder.Written());
  auto Form = std::make_unique<TForm1>(QStringList{QStringLiteral("/minimize")});
  Form->UseProgramFolder(Folder.Path(), Folder.OptionsFile());
  Form->LoadSettings();
  TAppearances Backdrop(Form->Sequencer()->FmBackGround());
  // The interval's tick now: its start is held back; the next tick is 40 minutes off.
  QElapsedTimer Clock;
  Clock.start();
  Form->Scheduler().SetIntervalTimer(true);
  Form->Scheduler().TmMainProcTimer();
  ASSERT_TRUE(Form->Scheduler().Deferring());

  // Past a look at the session (every 5 s): no notice, no start.
  const qint64 HeldUntil = 7000;
  ASSERT_TRUE(
      WaitFor([&] { return Server.NotifyTimes().size() > 0 || Clock.elapsed() >= HeldUntil; },
              WaitLimitMs));
  EXPECT_EQ(Server.NotifyTimes().size(), 0u) << "a notice came while the start was held back";
  EXPECT_FALSE(BackdropShows()) << "started over a full-screen window";

  Front.LeaveFullScreen();
  ASSERT_TRUE(WaitFor([&] { return Server.Shown().has_value(); }, WaitLimitMs))
      << "the held-back start came without a notice";
  EXPECT_EQ(Server.Shown()->Text, "视觉训练将在 10 秒后开始");
  // From the server's own time of the notice: the test may see it late, never early.
  const std::int64_t Noticed = Server.NotifyTimes().front();
  const std::optional<std::int64_t> Started = Backdrop.After(Noticed, WaitLimitMs);
  ASSERT_TRUE(Started) << "no start after the notice";
  EXPECT_GE(*Started - Noticed, 8000) << "the start did not wait for the notice's time";
  EXPECT_EQ(Server.NotifyTimes().size(), 1u);

  Form->RequestStop();
  EXPECT_TRUE(WaitFor([&] { return !Form->VisualizationRunning(); }, WaitLimitMs));
}

TEST(NoticeOnScreen, WithoutAServerTheCornerWindowCountsDownAndItsButtonsWork) {
  if (QDBusConnection::sessionBus().isConnected() &&
      QDBusConnection::sessionBus().interface()->isServiceRegistered(Service)) {
    GTEST_SKIP() << "a notification server runs";
  }
  TStartNotice Notice;
  std::optional<TStartNotice::TChoice> Chosen;
  Notice.Show(30, 5, QString(), [&](TStartNotice::TChoice AChoice) { Chosen = AChoice; });
  ASSERT_TRUE(
      WaitFor([&] { return Notice.Corner() && Notice.Corner()->isVisible(); }, WaitLimitMs));
  TFmStartNotice& Corner = *Notice.Corner();
  ASSERT_TRUE(WaitManaged(Corner));
  // The window is painted on the screen: most of its place in its own background colour.
  const QRgb Face = Corner.palette().color(QPalette::Window).rgb() & 0xFFFFFF;
  const auto Painted = [&](const QImage& AShot) {
    const QRect Place = Corner.geometry() & AShot.rect();
    int Count = 0;
    for (int Y = Place.top(); Y <= Place.bottom(); ++Y) {
      for (int X = Place.left(); X <= Place.right(); ++X) {
        Count += (AShot.pixel(X, Y) & 0xFFFFFF) == Face ? 1 : 0;
      }
    }
    return Count * 2 > Place.width() * Place.height();
  };
  const QImage Shot = ScreenshotWhen(Shots, QStringLiteral("notice-corner"), Painted);
  EXPECT_TRUE(Painted(Shot)) << "the corner window is not on the screen";
  // In the bottom right corner of the screen, above other windows, with its countdown.
  const QRect Frame = Corner.geometry();
  EXPECT_GT(Frame.left(), Shot.width() / 2);
  EXPECT_GT(Frame.top(), Shot.height() / 2);
  EXPECT_LE(Frame.right(), Shot.width() - 1);
  EXPECT_LE(Frame.bottom(), Shot.height() - 1);
  EXPECT_TRUE(
      RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(Corner.winId()),
                                        QStringLiteral("_NET_WM_STATE")})
          .contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
  EXPECT_TRUE(Corner.LbCountdown->text().startsWith(QStringLiteral("视觉训练将在 ")));
  EXPECT_EQ(Corner.BtPostpone->text(), "推迟 5 分钟");

  // The user clicks "跳过这次".
  const QPoint Skip = Corner.BtSkip->mapToGlobal(Corner.BtSkip->rect().center());
  RunTool(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove"), QString::number(Skip.x()), QString::number(Skip.y()),
           QStringLiteral("click"), QStringLiteral("1")});
  ASSERT_TRUE(WaitFor([&] { return Chosen.has_value(); }, WaitLimitMs));
  EXPECT_EQ(*Chosen, TStartNotice::TChoice::Skip);
  EXPECT_TRUE(WaitFor([&] { return !Corner.isVisible(); }, WaitLimitMs));
}

} // namespace
