// The notice before an automatic start on a real X server. With a notification server (the
// stand-in, in the session bus of tests/desktop/notifications.sh): the notice arrives its time
// before the start, "推迟 5 分钟" moves the start, "跳过这次" drops it. Without one: the corner
// window shows the countdown and its buttons work. With deferral on, a start held back by a
// full-screen window is announced only once it can come.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "TestProgramFolder.h"
#include "app/TForm1.h"
#include "app/TStartNotice.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

constexpr char Shots[] = "MV_SHOTS";
const QString Service = QStringLiteral("org.freedesktop.Notifications");

// A call to the stand-in server's test interface, answered before it returns.
QDBusMessage CallStandIn(const QString& AMethod, const QVariantList& AArguments = {}) {
  QDBusMessage Call =
      QDBusMessage::createMethodCall(Service, QStringLiteral("/org/freedesktop/Notifications"),
                                     QStringLiteral("test.NotificationStandIn"), AMethod);
  Call.setArguments(AArguments);
  return QDBusConnection::sessionBus().call(Call);
}

// The stand-in server's notice showing: its text, or nothing.
std::optional<QString> ServerNotice() {
  const QDBusMessage Reply = CallStandIn(QStringLiteral("Shown"));
  if (Reply.type() != QDBusMessage::ReplyMessage || Reply.arguments().value(0).toUInt() == 0) {
    return std::nullopt;
  }
  return Reply.arguments().value(3).toString();
}

void Choose(const QString& AKey) {
  CallStandIn(QStringLiteral("Choose"), {AKey});
}

bool BackdropShows() {
  const QImage Shot = Screenshot(Shots, QStringLiteral("notice-start"));
  return !Shot.isNull() && Shot.pixel(5, 5) == BlueBackdrop;
}

TEST(NoticeOnScreen, TheNoticeComesBeforeTheStartAndPostponeAndSkipMoveAndDropIt) {
  QDBusConnection Bus = QDBusConnection::sessionBus();
  if (!Bus.isConnected()) {
    GTEST_SKIP() << "no session bus here: run by tests/desktop/notifications.sh";
  }
  QProcess Server;
  Server.setProcessChannelMode(QProcess::ForwardedChannels);
  Server.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(MV_STANDINS_DIR "/notification-server.py")});
  ASSERT_TRUE(WaitFor([&] { return Bus.interface()->isServiceRegistered(Service); }, WaitLimitMs));

  // A program folder whose every script shows a blue backdrop for about a second.
  // A program folder whose every script shows a blue backdrop for about a second; the shortest
  // interval, 15 minutes, on minutes of 867 ms: 13 s.
  const TTestProgramFolder Folder(
      BlueBackdropScript, "[Options]\nStartInterval=0\n[Reminders]\nNotice=10\nPostpone=5\n");
  ASSERT_TRUE(Folder.Written());

  auto Form = std::make_unique<TForm1>(QStringList{QStringLiteral("/minimize")}, 867);
  Form->UseProgramFolder(Folder.Path(), Folder.OptionsFile());
  Form->LoadSettings();
  const TScheduler& Scheduler = Form->Scheduler();
  // Each new count of the interval (a tick, or a start that restarts it), on the tick count.
  std::vector<std::int64_t> Ticks;
  const auto TicksReach = [&](std::size_t ACount) {
    return WaitFor(
        [&] {
          const std::int64_t Count = Scheduler.NextTickAt() - Scheduler.IntervalMs();
          if (Ticks.empty() || Ticks.back() != Count) {
            Ticks.push_back(Count);
          }
          return Ticks.size() == ACount;
        },
        30000);
  };
  const auto Now = [] { return Platform().Timers->TickCount(); };
  Form->Scheduler().SetIntervalTimer(true);
  ASSERT_TRUE(TicksReach(1)); // the count from now
  ASSERT_TRUE(TicksReach(2));
  ASSERT_TRUE(WaitFor([&] { return !Form->VisualizationRunning(); }, 30000));

  // Nothing chosen: the notice 10 s before the tick, then the start.
  ASSERT_TRUE(WaitFor([&] { return ServerNotice().has_value(); }, 30000)) << "no notice";
  const std::int64_t Noticed = Now();
  EXPECT_EQ(*ServerNotice(), "视觉训练将在 10 秒后开始");
  ASSERT_TRUE(TicksReach(3));
  EXPECT_NEAR(double(Ticks[2] - Noticed), 10000.0, 1500.0) << "the notice's lead";
  EXPECT_TRUE(WaitFor(BackdropShows, WaitLimitMs)) << "no start after the notice";
  ASSERT_TRUE(WaitFor([&] { return !Form->VisualizationRunning(); }, 30000));
  EXPECT_FALSE(ServerNotice()) << "the notice goes with the start";

  // "推迟 5 分钟": no start at the tick; the postponed one comes five minutes (4.3 s) after it,
  // and the interval counts anew from it.
  ASSERT_TRUE(WaitFor([&] { return ServerNotice().has_value(); }, 30000));
  Choose(QStringLiteral("postpone"));
  ASSERT_TRUE(TicksReach(4));
  EXPECT_FALSE(WaitFor(BackdropShows, 3000)) << "started although postponed";
  ASSERT_TRUE(WaitFor(BackdropShows, 30000)) << "the postponed start did not come";
  EXPECT_GE(Now() - Ticks[3], 5 * 867 - 100) << "the postponed start came early";
  ASSERT_TRUE(TicksReach(5));
  ASSERT_TRUE(WaitFor([&] { return !Form->VisualizationRunning(); }, 30000));

  // "跳过这次": the next tick starts nothing.
  ASSERT_TRUE(WaitFor([&] { return ServerNotice().has_value(); }, 30000));
  Choose(QStringLiteral("skip"));
  ASSERT_TRUE(WaitFor([&] { return !ServerNotice(); }, WaitLimitMs));
  ASSERT_TRUE(TicksReach(6));
  EXPECT_FALSE(WaitFor(BackdropShows, 3000)) << "started although skipped";

  Form->Scheduler().SetIntervalTimer(false);
  Form.reset();
  CallStandIn(QStringLiteral("Quit"));
  Server.waitForFinished(10000);
}

// The lines of the stand-in server's log: one per Notify call it received.
int NotifyCalls(const QString& ALog) {
  QFile Log(ALog);
  return Log.open(QIODevice::ReadOnly) ? int(Log.readAll().count('\n')) : 0;
}

QString WindowState(const QString& AId) {
  return RunTool(QStringLiteral("xprop"),
                 {QStringLiteral("-id"), AId, QStringLiteral("_NET_WM_STATE")});
}

TEST(NoticeOnScreen, AStartHeldBackByFullScreenIsAnnouncedOnlyOnceItCanCome) {
  QDBusConnection Bus = QDBusConnection::sessionBus();
  if (!Bus.isConnected()) {
    GTEST_SKIP() << "no session bus here: run by tests/desktop/notifications.sh";
  }
  QTemporaryDir Scratch;
  ASSERT_TRUE(Scratch.isValid());
  const QString Log = Scratch.filePath(QStringLiteral("notify.log"));
  QProcess Server;
  Server.setProcessChannelMode(QProcess::ForwardedChannels);
  Server.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(MV_STANDINS_DIR "/notification-server.py"), Log});
  ASSERT_TRUE(WaitFor([&] { return Bus.interface()->isServiceRegistered(Service); }, WaitLimitMs));

  // An xterm full screen in front before the first start is due.
  const QString Title = QStringLiteral("notice-front-%1").arg(QCoreApplication::applicationPid());
  QProcess Xterm;
  Xterm.start(QStringLiteral("xterm"), {QStringLiteral("-title"), Title});
  const QString Id =
      RunTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                          QStringLiteral("--name"), Title});
  ASSERT_FALSE(Id.isEmpty());
  RunTool(QStringLiteral("xdotool"),
          {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Id});
  RunTool(QStringLiteral("wmctrl"),
          {QStringLiteral("-r"), Title, QStringLiteral("-b"), QStringLiteral("add,fullscreen")});
  ASSERT_TRUE(WaitFor(
      [&] {
        return WindowState(Id).contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")) &&
               Desktop().Desktop.GetForegroundWindow() == Id.toULongLong();
      },
      WaitLimitMs));

  const TTestProgramFolder Folder(BlueBackdropScript, "[Reminders]\nDefer=1\nNotice=10\n");
  ASSERT_TRUE(Folder.Written());
  auto Form = std::make_unique<TForm1>(QStringList{QStringLiteral("/minimize")});
  Form->UseProgramFolder(Folder.Path(), Folder.OptionsFile());
  Form->LoadSettings();
  // The interval's tick now: its start is held back; the next tick is 40 minutes off.
  QElapsedTimer Clock;
  Clock.start();
  Form->Scheduler().SetIntervalTimer(true);
  Form->Scheduler().TmMainProcTimer();
  ASSERT_TRUE(Form->Scheduler().Deferring());

  // Past a look at the session (every 5 s): no notice, no start.
  const qint64 HeldUntil = 7000;
  ASSERT_TRUE(
      WaitFor([&] { return NotifyCalls(Log) > 0 || Clock.elapsed() >= HeldUntil; }, WaitLimitMs));
  EXPECT_EQ(NotifyCalls(Log), 0) << "a notice came while the start was held back";
  EXPECT_FALSE(BackdropShows()) << "started over a full-screen window";

  RunTool(QStringLiteral("wmctrl"),
          {QStringLiteral("-r"), Title, QStringLiteral("-b"), QStringLiteral("remove,fullscreen")});
  ASSERT_TRUE(WaitFor([&] { return ServerNotice().has_value(); }, WaitLimitMs))
      << "the held-back start came without a notice";
  const qint64 Noticed = Clock.elapsed();
  EXPECT_EQ(*ServerNotice(), "视觉训练将在 10 秒后开始");
  ASSERT_TRUE(WaitFor(BackdropShows, WaitLimitMs)) << "no start after the notice";
  EXPECT_GE(Clock.elapsed() - Noticed, 8000) << "the start did not wait for the notice's time";
  EXPECT_EQ(NotifyCalls(Log), 1);

  Form->RequestStop();
  EXPECT_TRUE(WaitFor([&] { return !Form->VisualizationRunning(); }, WaitLimitMs));
  Form.reset();
  Xterm.kill();
  Xterm.waitForFinished(5000);
  CallStandIn(QStringLiteral("Quit"));
  Server.waitForFinished(10000);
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
