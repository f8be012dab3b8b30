// The hook library's choice of activity source. Under Xvfb it is the X server, also when
// WAYLAND_DISPLAY names a compositor that is not there. The disabled tests run inside a
// Wayland session that a script of this folder sets up (headless sway, or a stand-in for an
// idle protocol or GNOME's idle monitor): MV_EXPECT_SOURCE names the source the library must
// choose there and MV_INPUT_COMMAND, a shell command, makes about three seconds of input.
#include "PlatformTestSupport.h"
#include "app/TForm1.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

QString Library() {
  return TestAppDir() + QStringLiteral("libTallowin.so");
}

// Counts the library's notices that reach a window through the application's message filter,
// with the time each came.
class HookNotices {
public:
  HookNotices() {
    Message = Desktop().Messages.RegisterWindowMessage(QStringLiteral("MyKeyboardAction_EX"));
    Handle = Desktop().Messages.RegisterWindow(&Window, [](const TMessage&) {});
    Desktop().Messages.SetMessageFilter([this](TMessage& AMsg, bool&) {
      if (AMsg.Msg == Message && AMsg.Window == Handle) {
        Times.push_back(Clock.elapsed());
      }
    });
    Clock.start();
  }
  ~HookNotices() {
    Desktop().Hook.UserUnHook();
    Desktop().Messages.SetMessageFilter(nullptr);
    Desktop().Messages.UnregisterWindow(Handle);
  }
  bool Hook() { return Desktop().Hook.SetUserHook(Library(), Handle, Message); }
  // Waits until a whole AQuietMs passes without a notice.
  bool WaitQuiet(int AQuietMs, int ALimitMs) {
    QElapsedTimer Limit;
    Limit.start();
    while (Limit.elapsed() < ALimitMs) {
      const std::size_t Before = Times.size();
      Spin(AQuietMs);
      if (Times.size() == Before) {
        return true;
      }
    }
    return false;
  }
  std::size_t Since(qint64 AMs) const {
    std::size_t Count = 0;
    for (const qint64 Time : Times) {
      Count += Time >= AMs ? 1 : 0;
    }
    return Count;
  }

  QWidget Window;
  TWindowHandle Handle = 0;
  unsigned Message = 0;
  QElapsedTimer Clock;
  std::vector<qint64> Times;
};

// Starts the session's input command; it runs until it ends by itself.
void StartInput(QProcess& AInput) {
  AInput.setProcessChannelMode(QProcess::ForwardedChannels);
  AInput.start(QStringLiteral("sh"),
               {QStringLiteral("-c"), qEnvironmentVariable("MV_INPUT_COMMAND")});
  ASSERT_TRUE(AInput.waitForStarted(5000));
}

// The source the library chose on its thread; empty when it chose none within the wait.
QString ChosenSource() {
  WaitFor([] { return !Desktop().Hook.ActivitySource().isEmpty(); }, WaitLimitMs);
  return Desktop().Hook.ActivitySource();
}

void WaitInputEnd(QProcess& AInput) {
  ASSERT_TRUE(WaitFor([&AInput] { return AInput.state() == QProcess::NotRunning; }, 30000));
  ASSERT_EQ(AInput.exitCode(), 0) << "the input command failed";
}

TEST(HookActivitySource, TheXServerWhenNoWaylandSourceAnswers) {
  const QByteArray Saved = qgetenv("WAYLAND_DISPLAY");
  for (const char* Wayland : {"", "mv-no-such-compositor"}) {
    SCOPED_TRACE(Wayland);
    if (*Wayland) {
      qputenv("WAYLAND_DISPLAY", Wayland);
    } else {
      qunsetenv("WAYLAND_DISPLAY");
    }
    HookNotices Notices;
    ASSERT_TRUE(Notices.Hook());
    EXPECT_EQ(ChosenSource(), QStringLiteral("XInput2"));
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("x11")});
    EXPECT_TRUE(WaitFor([&] { return !Notices.Times.empty(); }, WaitLimitMs));
    Desktop().Hook.UserUnHook();
    EXPECT_TRUE(Desktop().Hook.ActivitySource().isEmpty());
  }
  if (Saved.isNull()) {
    qunsetenv("WAYLAND_DISPLAY");
  } else {
    qputenv("WAYLAND_DISPLAY", Saved);
  }
}

TEST(WaylandSession, DISABLED_InputInTheSessionIsReportedOnceASecondAndStopsWithIt) {
  HookNotices Notices;
  ASSERT_TRUE(Notices.Hook());
  EXPECT_EQ(ChosenSource().toStdString(), qEnvironmentVariable("MV_EXPECT_SOURCE").toStdString());
  ASSERT_TRUE(Notices.WaitQuiet(2500, 20000)) << "notices without input";

  QProcess Input;
  const qint64 Start = Notices.Clock.elapsed();
  StartInput(Input);
  WaitInputEnd(Input);
  const qint64 End = Notices.Clock.elapsed();
  const std::size_t During = Notices.Since(Start);
  EXPECT_GE(During, 2u) << "input for " << End - Start << " ms";
  // At most one a second (the window's queue may hand two over together on a busy machine).
  EXPECT_LE(During, static_cast<std::size_t>((End - Start) / 1000 + 2));

  // The idle timeout is a second: a notice may still come just after the input ends, none later.
  Spin(2000);
  const std::size_t After = Notices.Times.size();
  Spin(3000);
  EXPECT_EQ(Notices.Times.size(), After) << "notices went on without input";

  // None after UserUnHook.
  Desktop().Hook.UserUnHook();
  StartInput(Input);
  WaitInputEnd(Input);
  Spin(1500);
  EXPECT_EQ(Notices.Times.size(), After);
}

// A compositor that stalls each new client for seconds (MV_COMPOSITOR_LOG gets a line
// "answering" as each stall ends): SetUserHook returns before the compositor answers, and a
// hook removed during the stall goes at once; a hook that waits gets the compositor's source,
// not the X server's.
TEST(WaylandSession, DISABLED_ASlowCompositorIsWaitedForOnTheHooksOwnThread) {
  QFile Log(qEnvironmentVariable("MV_COMPOSITOR_LOG"));
  const auto Answered = [&Log] {
    if (!Log.open(QIODevice::ReadOnly)) {
      return 0;
    }
    const int Count = static_cast<int>(Log.readAll().count("answering"));
    Log.close();
    return Count;
  };
  ASSERT_EQ(Answered(), 0);
  {
    HookNotices Notices;
    ASSERT_TRUE(Notices.Hook());
    EXPECT_TRUE(Desktop().Hook.ActivitySource().isEmpty());
    Desktop().Hook.UserUnHook();
    EXPECT_EQ(Answered(), 0) << "UserUnHook waited for the compositor";
  }
  HookNotices Notices;
  ASSERT_TRUE(Notices.Hook());
  EXPECT_EQ(Desktop().Hook.ActivitySource(), QString()) << "SetUserHook waited for the compositor";
  EXPECT_EQ(ChosenSource().toStdString(), qEnvironmentVariable("MV_EXPECT_SOURCE").toStdString());
}

bool MessageBoxShown() {
  for (QWidget* Widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMessageBox*>(Widget) && Widget->isVisible()) {
      return true;
    }
  }
  return false;
}

// The compositor's screen, as the user sees it (grim); a null image when it cannot be taken.
QImage ShootSession() {
  const QString File = QDir::temp().filePath(
      QStringLiteral("mv-wayland-%1.png").arg(QCoreApplication::applicationPid()));
  RunTool(QStringLiteral("grim"), {File});
  QImage Shot(File);
  QFile::remove(File);
  return Shot;
}

// The real main window with "用户无操作时启动", its interval and activity sample driven short.
TEST(WaylandSession, DISABLED_AnIdleStartWaitsWhileTheUserTypesAndComesWhenTheyStop) {
  {
    QFile Options(TestAppDir() + QStringLiteral("Options.ini"));
    ASSERT_TRUE(Options.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Options.write("[Options]\r\nAutomation=1\r\nPriority=1\r\n");
  }
  const QImage Desk = ShootSession();
  ASSERT_FALSE(Desk.isNull());
  const QRgb DeskColour = Desk.pixel(Desk.width() / 2, Desk.height() / 2);

  // Minutes of 3 s: the activity sample comes every three seconds instead of sixty.
  auto Form = std::make_unique<TForm1>(QStringList{QStringLiteral("/minimize")}, 3000);
  Form->UseProgramFolder(TestAppDir(), TestAppDir() + QStringLiteral("Options.ini"));
  TForm1* Raw = Form.get();
  Desktop().Messages.SetMessageFilter(
      [Raw](TMessage& AMsg, bool& AHandled) { Raw->ApEv1Message(AMsg, AHandled); });
  ASSERT_TRUE(Desktop().Hook.SetUserHook(Library(), Form->Handle(),
                                         Form->Activity().KeyboardActionMessage()));
  const QString Source = ChosenSource();
  ASSERT_FALSE(Source.isEmpty());
  ASSERT_NE(Source, QStringLiteral("XInput2"));

  // Typing for about ten seconds; the interval ends after one.
  QProcess Input;
  Input.setProcessChannelMode(QProcess::ForwardedChannels);
  Input.start(QStringLiteral("sh"),
              {QStringLiteral("-c"), QStringLiteral("for i in 1 2 3; do $MV_INPUT_COMMAND; done")});
  ASSERT_TRUE(Input.waitForStarted(5000));
  Spin(1000);
  Form->Scheduler().TmMainProcTimer(); // the interval's tick, after a second
  ASSERT_TRUE(WaitFor([&] { return Form->Scheduler().WaitingForIdle(); }, WaitLimitMs))
      << "no idle wait";
  WaitFor([&] { return Form->VisualizationRunning() || Input.state() == QProcess::NotRunning; },
          60000);
  EXPECT_FALSE(Form->VisualizationRunning()) << "started while the user typed";
  WaitInputEnd(Input);

  // One second to idle, two samples, one poll.
  EXPECT_TRUE(WaitFor([&] { return Form->VisualizationRunning(); }, WaitLimitMs));
  EXPECT_FALSE(MessageBoxShown()) << "the minimise step found nothing and must say nothing";

  // The visualization shows in the compositor's screen. sway 1.7 tiles the program's X11
  // windows like any other (title bar and border, no stay-on-top), so the cover of the whole
  // screen is not asserted here; the screenshot is kept for the record.
  Spin(1500);
  const QImage Shot = ShootSession();
  ASSERT_FALSE(Shot.isNull());
  if (const QString Dir = qEnvironmentVariable("MV_SHOT_DIR"); !Dir.isEmpty()) {
    Shot.save(Dir + QStringLiteral("/visualization.png"));
  }
  EXPECT_NE(Shot.pixel(Shot.width() / 2, Shot.height() / 2), DeskColour);

  Form->RequestStop(TVisualizationEnd::Stop);
  WaitFor([&] { return !Form->VisualizationRunning(); }, WaitLimitMs);
  Desktop().Hook.UserUnHook();
  Desktop().Messages.SetMessageFilter(nullptr);
}

// How many watches the idle monitor's stand-in holds; -1 when it cannot say.
int StandInWatches() {
  QDBusInterface StandIn(QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                         QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                         QStringLiteral("test.IdleMonitorStandIn"));
  const QDBusReply<uint> Reply = StandIn.call(QStringLiteral("WatchCount"));
  return Reply.isValid() ? static_cast<int>(Reply.value()) : -1;
}

TEST(GnomeSession, DISABLED_TheWatchesLastFromSetUserHookToUserUnHook) {
  ASSERT_EQ(StandInWatches(), 0);
  {
    HookNotices Notices;
    ASSERT_TRUE(Notices.Hook());
    // The idle watch, and the watch for the next input while the user is idle.
    EXPECT_TRUE(WaitFor([] { return StandInWatches() >= 1; }, WaitLimitMs));
  }
  EXPECT_TRUE(WaitFor([] { return StandInWatches() == 0; }, WaitLimitMs));
}

// Last of the suite: it ends the stand-in.
TEST(GnomeSession, DISABLED_AMonitorThatLeavesTheBusWhileTheUserWorksEndsTheNotices) {
  HookNotices Notices;
  ASSERT_TRUE(Notices.Hook());
  ASSERT_EQ(ChosenSource(), QStringLiteral("org.gnome.Mutter.IdleMonitor"));
  QDBusInterface StandIn(QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                         QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                         QStringLiteral("test.IdleMonitorStandIn"));
  ASSERT_TRUE(StandIn.call(QStringLiteral("Input")).type() != QDBusMessage::ErrorMessage);
  ASSERT_TRUE(WaitFor([&] { return !Notices.Times.empty(); }, WaitLimitMs));
  // Gone within the second of input: its idle watch never fires.
  StandIn.call(QStringLiteral("Quit"));
  Spin(2000);
  const std::size_t After = Notices.Times.size();
  Spin(3000);
  EXPECT_EQ(Notices.Times.size(), After) << "notices went on without a monitor";
}

} // namespace
