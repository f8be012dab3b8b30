// Deferral on a real X server: with the option on, an xterm made full screen with wmctrl holds
// an automatic start back (nothing is iconified, no backdrop comes) until it leaves full screen;
// then the xterm is iconified and the visualization covers the screen.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "TestProgramFolder.h"
#include "app/TForm1.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr char Shots[] = "MV_SHOTS";

QString WindowState(const QString& AId, const char* AProperty) {
  return RunTool(QStringLiteral("xprop"),
                 {QStringLiteral("-id"), AId, QString::fromLatin1(AProperty)});
}

bool BackdropShows(const char* AName) {
  const QImage Shot = Screenshot(Shots, QString::fromLatin1(AName));
  return !Shot.isNull() && Shot.pixel(Shot.width() / 2, 5) == BlueBackdrop;
}

TEST(DeferralOnScreen, AFullScreenXtermHoldsTheStartBackUntilItLeavesFullScreen) {
  const TTestProgramFolder Folder(BlueBackdropScript, "[Reminders]\nDefer=1\n");
  ASSERT_TRUE(Folder.Written());

  const QString Title = QStringLiteral("defer-front-%1").arg(QCoreApplication::applicationPid());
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
        return WindowState(Id, "_NET_WM_STATE")
                   .contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")) &&
               Desktop().Desktop.GetForegroundWindow() == Id.toULongLong();
      },
      WaitLimitMs));

  auto Form = std::make_unique<TForm1>(QStringList{QStringLiteral("/minimize")});
  Form->UseProgramFolder(Folder.Path(), Folder.OptionsFile());
  Form->LoadSettings();
  // The interval's tick now, once: one automatic start is enough, the next tick is 40 minutes off.
  Form->Scheduler().SetIntervalTimer(true);
  Form->Scheduler().TmMainProcTimer();
  ASSERT_TRUE(Form->Scheduler().Deferring());

  // Held back over more than one look (every 5 s): the xterm stays, no backdrop comes.
  EXPECT_FALSE(WaitFor([&] { return BackdropShows("defer-held"); }, 7000))
      << "started over a full-screen window";
  EXPECT_FALSE(WindowState(Id, "WM_STATE").contains(QStringLiteral("Iconic")));

  RunTool(QStringLiteral("wmctrl"),
          {QStringLiteral("-r"), Title, QStringLiteral("-b"), QStringLiteral("remove,fullscreen")});
  EXPECT_TRUE(WaitFor([&] { return BackdropShows("defer-started"); }, WaitLimitMs))
      << "no start once the xterm left full screen";
  EXPECT_TRUE(WindowState(Id, "WM_STATE").contains(QStringLiteral("Iconic")))
      << "the window in front was not iconified before the start";

  Form->RequestStop();
  EXPECT_TRUE(WaitFor([&] { return !Form->VisualizationRunning(); }, WaitLimitMs));
  Form.reset();
  Xterm.kill();
  Xterm.waitForFinished(5000);
}

} // namespace
