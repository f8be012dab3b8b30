// The scheduler and the activity monitor on a real X server: the window in front is iconified
// through the window manager before an automatic start, and the real hook library's reports
// decide the activity sample.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "app/TForm1.h"
#include "tests/support/FindControl.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A main window wired as FormCreate wires it, but on this test's copy of the program folder
// (FormCreate would take the folder of the test program). AMsPerMinute: the scheduler's minute.
std::unique_ptr<TForm1> MakeForm(int AMsPerMinute = 60000) {
  auto Form = std::make_unique<TForm1>(QStringList{QStringLiteral("/minimize")}, AMsPerMinute);
  Form->UseProgramFolder(TestAppDir(), TestAppDir() + QStringLiteral("Options.ini"));
  TForm1* Raw = Form.get();
  Desktop().Messages.SetMessageFilter(
      [Raw](TMessage& AMsg, bool& AHandled) { Raw->ApEv1Message(AMsg, AHandled); });
  return Form;
}

bool Iconic(const QString& AWindow) {
  return RunTool(QStringLiteral("xprop"),
                 {QStringLiteral("-id"), AWindow, QStringLiteral("WM_STATE")})
      .contains(QStringLiteral("Iconic"));
}

class SchedulerOnScreen : public ::testing::Test {
protected:
  void TearDown() override {
    if (Form) {
      Form->RequestStop(TVisualizationEnd::Stop);
      WaitFor([this] { return !Form->VisualizationRunning(); }, WaitLimitMs);
    }
    Desktop().Hook.UserUnHook();
    Desktop().Messages.SetMessageFilter(nullptr);
    Form.reset();
    if (Xterm.state() != QProcess::NotRunning) {
      ::kill(static_cast<pid_t>(Xterm.processId()), SIGCONT);
      Xterm.kill();
      Xterm.waitForFinished(5000);
    }
  }

  // Starts an xterm, waits until the window manager has put it in front; its window id.
  QString StartXtermInFront() {
    const QString Title = QStringLiteral("sched-front-%1").arg(QCoreApplication::applicationPid());
    Xterm.start(QStringLiteral("xterm"), {QStringLiteral("-title"), Title});
    const QString Id =
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                            QStringLiteral("--name"), Title});
    if (Id.isEmpty()) {
      return Id;
    }
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Id});
    WaitFor([&] { return Desktop().Desktop.GetForegroundWindow() == Id.toULongLong(); },
            WaitLimitMs);
    return Id;
  }

  std::unique_ptr<TForm1> Form;
  QProcess Xterm;
};

TEST_F(SchedulerOnScreen, TheWindowInFrontIsIconifiedBeforeAnAutomaticStart) {
  const QString Id = StartXtermInFront();
  ASSERT_FALSE(Id.isEmpty());
  ASSERT_EQ(Desktop().Desktop.GetForegroundWindow(), Id.toULongLong());
  ASSERT_FALSE(Iconic(Id));

  // Automatic mode, priority 0 and the 40 minutes' interval from the missing settings file, on
  // minutes of 50 ms: the interval ends after 2 s.
  Form = MakeForm(50);
  Form->Scheduler().SetIntervalTimer(true);
  ASSERT_TRUE(Form->Scheduler().IntervalRunning());
  ASSERT_TRUE(WaitFor([&] { return Form->VisualizationRunning(); }, WaitLimitMs));
  EXPECT_TRUE(Iconic(Id));
}

TEST_F(SchedulerOnScreen, AWindowThatDoesNotAnswerIsStillIconifiedAndDoesNotHoldUs) {
  const QString Id = StartXtermInFront();
  ASSERT_FALSE(Id.isEmpty());
  ::kill(static_cast<pid_t>(Xterm.processId()), SIGSTOP);
  Form = MakeForm();
  Form->Scheduler().MinimizeForegroundWindow();
  EXPECT_TRUE(WaitFor([&] { return Iconic(Id); }, WaitLimitMs));
}

TEST_F(SchedulerOnScreen, OurOwnMainWindowInFrontIsHidden) {
  Form = MakeForm();
  Form->ShowMainWindow();
  Desktop().Desktop.SetForegroundWindow(Form->Handle());
  ASSERT_TRUE(WaitFor([&] { return Desktop().Desktop.GetForegroundWindow() == Form->Handle(); },
                      WaitLimitMs));
  Form->Scheduler().MinimizeForegroundWindow();
  EXPECT_FALSE(Form->MainWindowVisible());
}

TEST_F(SchedulerOnScreen, HookReportsKeepTheUserBusyAndQuietMakesThemIdleAtTheSecondSample) {
  Form = MakeForm();
  ASSERT_TRUE(Desktop().Hook.SetUserHook(TestAppDir() + QStringLiteral("libTallowin.so"),
                                         Form->Handle(), Form->Activity().KeyboardActionMessage()));
  // The cursor rests away from the corner the first sample compares with.
  RunTool(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove"), QStringLiteral("400"), QStringLiteral("300")});
  Spin(1200); // past the library's once-a-second limit
  Form->Activity().TmSpyUserTimer();
  ASSERT_FALSE(Form->UserIdle());

  // Typing only, the mouse untouched: each sample finds the user busy.
  for (int Sample = 0; Sample < 2; ++Sample) {
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("busy")});
    ASSERT_TRUE(WaitFor([&] { return Form->Activity().ActivitySeen(); }, WaitLimitMs));
    Form->Activity().TmSpyUserTimer();
    EXPECT_FALSE(Form->UserIdle());
    EXPECT_FALSE(Form->Activity().ActivitySeen());
    Spin(1200);
  }

  // Input left alone: the sample right after the last report still clears, the next one is idle.
  Spin(1200);
  EXPECT_FALSE(Form->Activity().ActivitySeen());
  Form->Activity().TmSpyUserTimer();
  EXPECT_TRUE(Form->UserIdle());

  // A relative mouse move is reported and ends idleness even if the cursor comes back.
  RunTool(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("5"),
           QStringLiteral("5"), QStringLiteral("mousemove"), QStringLiteral("400"),
           QStringLiteral("300")});
  ASSERT_TRUE(WaitFor([&] { return Form->Activity().ActivitySeen(); }, WaitLimitMs));
  Form->Activity().TmSpyUserTimer();
  EXPECT_FALSE(Form->UserIdle());
}

// A pointer moved by a program (an X warp, as a remote desktop or an accessibility tool moves
// it) is no input the hook sees, but every sample reads the position and finds it moved: with
// "用户无操作时启动" the waiting start does not come until the pointer rests.
TEST_F(SchedulerOnScreen, APointerMovedByAProgramKeepsTheIdleStartWaiting) {
  const QString OptionsFile = TestAppDir() + QStringLiteral("Options.ini");
  {
    QFile Options(OptionsFile);
    ASSERT_TRUE(Options.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Options.write("[Options]\r\nAutomation=1\r\nPriority=1\r\n");
  }
  Form = MakeForm();
  ASSERT_TRUE(Desktop().Hook.SetUserHook(TestAppDir() + QStringLiteral("libTallowin.so"),
                                         Form->Handle(), Form->Activity().KeyboardActionMessage()));
  const auto WarpTo = [](int AX, int AY) {
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(AX), QString::number(AY)});
  };
  WarpTo(400, 300);
  Spin(1200); // past the library's once-a-second limit
  Form->Activity().TmSpyUserTimer();
  ASSERT_FALSE(Form->UserIdle());
  Form->Scheduler().TmMainProcTimer();
  ASSERT_TRUE(Form->Scheduler().WaitingForIdle())
      << "the interval's start does not wait for idleness";

  for (int Sample = 1; Sample <= 4; ++Sample) {
    WarpTo(400 + 40 * Sample, 300);
    Spin(300); // the idle wait polls meanwhile
    EXPECT_FALSE(Form->Activity().ActivitySeen()) << "the hook reported a warp as input";
    Form->Activity().TmSpyUserTimer();
    EXPECT_FALSE(Form->UserIdle()) << "sample " << Sample << " missed the moved pointer";
    Spin(300);
    EXPECT_FALSE(Form->VisualizationRunning()) << "started as idle after sample " << Sample;
  }

  // The pointer left where it is: the next sample finds the user idle, and the start comes.
  Form->Activity().TmSpyUserTimer();
  EXPECT_TRUE(Form->UserIdle());
  EXPECT_TRUE(WaitFor([&] { return Form->VisualizationRunning(); }, WaitLimitMs));
  QFile::remove(OptionsFile);
}

} // namespace

namespace {

TEST_F(SchedulerOnScreen, ASecondInstanceMessageShowsTheWindowWithoutTakingTheFront) {
  Form = MakeForm();
  // The pages of a window that never showed are built at its first show; the eye test's page is
  // chosen beforehand, and the message must leave it in front.
  Form->BuildPages();
  Find<QTabWidget>(*Form, "PgCtrlMain")->setCurrentIndex(1);
  const QString Id = StartXtermInFront();
  ASSERT_FALSE(Id.isEmpty());

  Desktop().Messages.PostMessage(0, Form->ShowFormMessage(), 0, 0);
  ASSERT_TRUE(WaitFor([&] { return Form->MainWindowVisible(); }, WaitLimitMs));
  // The window manager focuses a window, if it does, while it takes the window in.
  ASSERT_TRUE(WaitManaged(*Form)) << "the window manager did not take the main window in";
  // It takes the focus only once it has painted.
  ASSERT_TRUE(WaitFor([&] { return !Form->RefusingFocusUntilExposed(); }, WaitLimitMs))
      << "the main window never painted";
  EXPECT_EQ(Desktop().Desktop.GetForegroundWindow(), Id.toULongLong());
  EXPECT_EQ(Find<QTabWidget>(*Form, "PgCtrlMain")->currentIndex(), 1);
  // And the user can still click it to the front.
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                      QString::number(Form->Handle())});
  EXPECT_TRUE(WaitFor([&] { return Desktop().Desktop.GetForegroundWindow() == Form->Handle(); },
                      WaitLimitMs));
}

} // namespace
