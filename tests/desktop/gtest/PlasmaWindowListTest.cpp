// KDE Plasma's window list as the session state reads it, against a stand-in compositor that
// lists its windows as KWin does: the active window's full-screen state is seen as it changes, a
// window that is not active, minimised or closed counts for nothing, and once the compositor
// is gone nothing is listed any more (the question then goes to X).
#include "PlatformTestSupport.h"
#include "platform/desktop/TPlasmaWindowList.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The state flags of org_kde_plasma_window_management.
constexpr unsigned Active = 1;
constexpr unsigned Minimized = 2;
constexpr unsigned FullScreen = 8;

class TStandInCompositor {
public:
  TStandInCompositor() {
    Socket = QStringLiteral("mv-plasma-windows-%1").arg(QCoreApplication::applicationPid());
    Fifo = Dir.filePath(QStringLiteral("windows"));
    if (mkfifo(QFile::encodeName(Fifo).constData(), 0600) != 0) {
      return;
    }
    Process.setProcessChannelMode(QProcess::ForwardedChannels);
    Process.start(QStringLiteral(MV_PLASMA_WINDOWS_COMPOSITOR), {Socket, Fifo});
    const QString Path = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + Socket;
    Up = WaitFor([&] { return QFile::exists(Path); }, WaitLimitMs);
  }
  ~TStandInCompositor() { Stop(); }
  void Stop() {
    Process.terminate();
    Process.waitForFinished(WaitLimitMs);
  }
  // A line to the stand-in: map ID FLAGS, state ID FLAGS, unmap ID.
  void Tell(const QString& ALine) {
    QFile Out(Fifo);
    ASSERT_TRUE(Out.open(QIODevice::WriteOnly));
    Out.write((ALine + QLatin1Char('\n')).toUtf8());
  }
  // The list, connected while WAYLAND_DISPLAY names the stand-in.
  std::unique_ptr<TPlasmaWindowList> Connect() {
    const QByteArray Before = qgetenv("WAYLAND_DISPLAY");
    qputenv("WAYLAND_DISPLAY", Socket.toUtf8());
    std::unique_ptr<TPlasmaWindowList> List = TPlasmaWindowList::Connect();
    qputenv("WAYLAND_DISPLAY", Before);
    return List;
  }

  QTemporaryDir Dir;
  QString Socket;
  QString Fifo;
  QProcess Process;
  bool Up = false;
};

QString State(unsigned AId, unsigned AFlags) {
  return QStringLiteral("state %1 %2").arg(AId).arg(AFlags);
}

} // namespace

TEST(PlasmaWindowList, TheActiveWindowInFullScreenIsSeenAsItsStateChanges) {
  TStandInCompositor StandIn;
  ASSERT_TRUE(StandIn.Up) << "the stand-in compositor did not start";
  // One window is there before the list is asked for, the other comes after.
  StandIn.Tell(QStringLiteral("map 1 %1").arg(Active | FullScreen));
  const std::unique_ptr<TPlasmaWindowList> List = StandIn.Connect();
  ASSERT_TRUE(List);
  ASSERT_TRUE(WaitFor([&] { return List->Listed() && List->ActiveFullScreen(); }, WaitLimitMs))
      << "the window mapped before the list was asked for";
  StandIn.Tell(QStringLiteral("map 2 0"));

  // Each step changes the answer, so that every wait shows the change.
  const struct {
    QString Line;
    bool FullScreen;
    const char* What;
  } Steps[] = {
      {State(1, Active), false, "left full screen"},
      {State(1, Active | FullScreen), true, "full screen again"},
      {State(1, FullScreen), false, "another window took the focus"},
      {State(2, Active | FullScreen), true, "the later window, active in full screen"},
      {State(2, Active | FullScreen | Minimized), false, "minimised"},
      {State(2, Active | FullScreen), true, "restored"},
      {QStringLiteral("unmap 2"), false, "closed"},
  };
  for (const auto& Step : Steps) {
    SCOPED_TRACE(Step.What);
    StandIn.Tell(Step.Line);
    EXPECT_TRUE(WaitFor([&] { return List->ActiveFullScreen() == Step.FullScreen; }, WaitLimitMs));
    EXPECT_TRUE(List->Listed());
  }

  StandIn.Tell(State(1, Active | FullScreen));
  ASSERT_TRUE(WaitFor([&] { return List->ActiveFullScreen(); }, WaitLimitMs));
  StandIn.Stop();
  EXPECT_TRUE(WaitFor([&] { return !List->Listed(); }, WaitLimitMs))
      << "the compositor went away, its list stayed";
}
