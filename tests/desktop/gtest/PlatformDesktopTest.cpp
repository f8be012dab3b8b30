// The desktop-only cases of the desktop contract (tests/contract/DesktopContractTest.cpp), on a
// real X server with openbox: the screen, the window in front, minimising another application's
// window, what the opener is given, and what the activity sample reads while hooked.
#include "PlatformTestSupport.h"
#include "platform/desktop/TPointerSampler.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>

// Last: its macros (None, Bool) would clash with the headers above.
#include <X11/Xlib.h>

namespace {

// Holds only on a screen set up as 1280 by 1024; any other size fails here whatever the code does.
TEST(PlatformDesktop, ScreenSize) {
  EXPECT_EQ(Desktop().Desktop.ScreenWidth(), 1280);
  EXPECT_EQ(Desktop().Desktop.ScreenHeight(), 1024);
}

// An xterm of the test's own, found by its process id.
class PlatformOtherWindow : public ::testing::Test {
protected:
  // An ASSERT that fails in here skips the test body, but TearDown still runs.
  void SetUp() override {
    Term.start(QStringLiteral("xterm"),
               {QStringLiteral("-geometry"), QStringLiteral("40x10+50+50")});
    ASSERT_TRUE(Term.waitForStarted());
    // The process runs before its window is on the screen, so the search is repeated until it
    // names a window.
    ASSERT_TRUE(WaitFor(
        [this] {
          const QString Found =
              RunTool(QStringLiteral("xdotool"),
                      {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                       QStringLiteral("--pid"), QString::number(Term.processId())});
          // Only the first id is taken if several windows match. Empty output converts to 0, which
          // the wait reads as not there yet.
          TermWindow = Found.section(QLatin1Char('\n'), 0, 0).toULongLong();
          return TermWindow != 0;
        },
        WaitLimitMs));
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                        QString::number(TermWindow)});
  }
  // Runs after a failed test too. One test leaves the xterm stopped, so it is continued, then
  // killed and waited for before the QProcess member is destroyed.
  void TearDown() override {
    ::kill(static_cast<pid_t>(Term.processId()), SIGCONT);
    Term.kill();
    Term.waitForFinished();
  }
  // Reads the state the window manager records on the window, so it shows what was done and not
  // just what was asked for.
  bool Iconic() const {
    return RunTool(QStringLiteral("xprop"),
                   {QStringLiteral("-id"), QString::number(TermWindow), QStringLiteral("WM_STATE")})
        .contains(QStringLiteral("Iconic"));
  }
  QProcess Term;
  TWindowHandle TermWindow = 0;
};

TEST_F(PlatformOtherWindow, ForegroundIsTheActiveWindowAndMinimiseIconifiesIt) {
  ASSERT_TRUE(WaitFor([this] { return Desktop().Desktop.GetForegroundWindow() == TermWindow; },
                      WaitLimitMs));
  Desktop().Desktop.SendMinimizeCommand(TermWindow);
  EXPECT_TRUE(WaitFor([this] { return Iconic(); }, WaitLimitMs));
}

TEST_F(PlatformOtherWindow, AStoppedApplicationIsIconifiedWithoutWaitingForIt) {
  // From here the xterm handles no events, so the window can become iconic only without its help.
  ASSERT_EQ(::kill(static_cast<pid_t>(Term.processId()), SIGSTOP), 0);
  Desktop().Desktop.SendMinimizeCommand(TermWindow);
  EXPECT_TRUE(WaitFor([this] { return Iconic(); }, WaitLimitMs));
}

TEST_F(PlatformOtherWindow, OwnWindowGetsTheSystemCommandAndForegroundSwitches) {
  QWidget Window;
  std::vector<TMessage> Got;
  const TWindowHandle Handle = Desktop().Messages.RegisterWindow(
      &Window, [&Got](const TMessage& AMsg) { Got.push_back(AMsg); });
  Window.resize(200, 100);
  Window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window, WaitLimitMs));
  Desktop().Desktop.SetForegroundWindow(Handle);
  ASSERT_TRUE(
      WaitFor([&] { return Desktop().Desktop.GetForegroundWindow() == Handle; }, WaitLimitMs))
      << "our window in front is known by our handle";

  Desktop().Desktop.SendMinimizeCommand(Handle);
  // Checked without a wait: the message must have reached the handler by the time
  // SendMinimizeCommand returns. It also guards the reads of Got[0] below.
  ASSERT_EQ(Got.size(), 1u);
  EXPECT_EQ(Got[0].Msg, WM_SYSCOMMAND);
  EXPECT_EQ(Got[0].WParam, SC_MINIMIZE);

  Desktop().Desktop.SetForegroundWindow(TermWindow);
  EXPECT_TRUE(WaitFor([this] { return Desktop().Desktop.GetForegroundWindow() == TermWindow; },
                      WaitLimitMs));
  // The handler holds Got by reference, so it is unregistered before Got and Window go out of
  // scope.
  Desktop().Messages.UnregisterWindow(Handle);
}

TEST_F(PlatformOtherWindow, DockWindowsAreNotMinimised) {
  RunTool(QStringLiteral("xprop"),
          {QStringLiteral("-id"), QString::number(TermWindow), QStringLiteral("-f"),
           QStringLiteral("_NET_WM_WINDOW_TYPE"), QStringLiteral("32a"), QStringLiteral("-set"),
           QStringLiteral("_NET_WM_WINDOW_TYPE"), QStringLiteral("_NET_WM_WINDOW_TYPE_DOCK")});
  Desktop().Desktop.SendMinimizeCommand(TermWindow);
  // A window that stays as it is gives no event to wait for, so a wrong minimise gets half a
  // second to show itself.
  Spin(500);
  EXPECT_FALSE(Iconic());
}

TEST(PlatformDesktop, AWindowThatIsGoneIsNoError) {
  // The X error must not end the program.
  Desktop().Desktop.SendMinimizeCommand(0x7fffff0);
  Desktop().Desktop.SetForegroundWindow(0x7fffff0);
  Desktop().Desktop.SendMinimizeCommand(0);
  // X errors arrive some time after the request that caused them, so the event loop runs a little
  // before the test counts as passed.
  Spin(50);
  SUCCEED();
}

// The sample reads the pointer on the desktop's own X connection every time, hooked or not: a
// warp, which the hook does not report as input, is found at once.
TEST(PlatformDesktop, EverySampleReadsThePointerAlsoAfterAWarpWhileHooked) {
  QWidget Window;
  const unsigned Message =
      Desktop().Messages.RegisterWindowMessage(QStringLiteral("MyKeyboardAction_EX"));
  const TWindowHandle Handle = Desktop().Messages.RegisterWindow(&Window, [](const TMessage&) {});
  ASSERT_TRUE(
      Desktop().Hook.SetUserHook(TestAppDir() + QStringLiteral("libTallowin.so"), Handle, Message));
  Display* X = XOpenDisplay(nullptr);
  ASSERT_NE(X, nullptr);
  auto Sampled = [] {
    TPoint Pos{-1, -1};
    EXPECT_TRUE(Desktop().Desktop.SampleCursorPos(Pos));
    return Pos;
  };
  const auto Warp = [X](int AX, int AY) {
    XWarpPointer(X, None, DefaultRootWindow(X), 0, 0, 0, 0, AX, AY);
    XSync(X, False);
  };
  Warp(300, 400);
  EXPECT_EQ(Sampled(), (TPoint{300, 400}));
  Spin(1200);
  Warp(500, 600);
  EXPECT_EQ(Sampled(), (TPoint{500, 600})) << "a warp while no input came";
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                                      QStringLiteral("4"), QStringLiteral("5")});
  EXPECT_TRUE(WaitFor([&] { return Sampled() == TPoint{504, 605}; }, WaitLimitMs));
  Desktop().Hook.UserUnHook();
  Warp(100, 200);
  EXPECT_EQ(Sampled(), (TPoint{100, 200})) << "without a hook";
  XCloseDisplay(X);
  Desktop().Messages.UnregisterWindow(Handle);
}

// The sample's read ahead, at a rhythm of a second instead of a minute: in step, each call finds
// the pointer where a warp put it since the call before, without waiting for the X server (no
// voluntary context switch of the calling thread); out of step (sooner than its read, or later
// than its read stays fresh) it gives nothing, and the caller reads at once.
TEST(PlatformDesktop, InItsRhythmTheSampleTakesThePointerReadAheadAndOutOfStepNothing) {
  using namespace std::chrono;
  Display* X = XOpenDisplay(nullptr);
  ASSERT_NE(X, nullptr);
  const auto Warp = [X](int AX, int AY) {
    XWarpPointer(X, None, DefaultRootWindow(X), 0, 0, 0, 0, AX, AY);
    XSync(X, False);
  };
  const auto Start = steady_clock::now();
  TPointerSampler Sampler({.MinRhythmMs = 800, .LeadMs = 400, .LateMs = 600});
  const auto CallAt = [&](int AMs, TPoint& APos, long* AWaits = nullptr) {
    std::this_thread::sleep_until(Start + milliseconds(AMs));
    rusage Before{};
    getrusage(RUSAGE_THREAD, &Before);
    const bool Taken = Sampler.TakeReadAhead(APos);
    rusage After{};
    getrusage(RUSAGE_THREAD, &After);
    if (AWaits) {
      *AWaits = After.ru_nvcsw - Before.ru_nvcsw;
    }
    return Taken;
  };
  TPoint Pos{-1, -1};
  CallAt(1000, Pos); // the first: its rhythm counts from the sampler's making
  int TakenAhead = 0;
  for (int Round = 1; Round <= 4; ++Round) {
    const TPoint Warped{100 + 50 * Round, 200};
    std::this_thread::sleep_until(Start + milliseconds(1000 * Round + 200));
    Warp(Warped.X, Warped.Y);
    Pos = {-1, -1};
    long Waits = 0;
    if (CallAt(1000 * (Round + 1), Pos, &Waits)) {
      ++TakenAhead;
      EXPECT_EQ(Pos, Warped) << "round " << Round;
      EXPECT_EQ(Waits, 0) << "round " << Round << " waited for the X server";
    }
  }
  // On a loaded machine the server may answer a read too late now and then, never every time.
  EXPECT_GE(TakenAhead, 2);

  // Sooner than its read: nothing now, and the read that comes later is for nobody.
  EXPECT_FALSE(CallAt(5300, Pos));
  std::this_thread::sleep_until(Start + milliseconds(5800)); // past that read's landing
  Warp(600, 700);
  const bool TakenOld = CallAt(6400, Pos) && Pos != TPoint{600, 700};
  EXPECT_FALSE(TakenOld) << "an old read was taken";
  // Asked ahead at that call for 7500; far later than that it is too old to take.
  EXPECT_FALSE(CallAt(8500, Pos));
  XCloseDisplay(X);
}

// An xdg-open of the test's own, first on PATH: it writes what it was given to a file and exits
// with the status the test chose.
class PlatformShellOpen : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Bin.isValid());
    Log = Bin.filePath(QStringLiteral("opened"));
    OldPath = qgetenv("PATH");
  }
  void TearDown() override { qputenv("PATH", OldPath); }
  // PATH is searched from the left, so the script in Bin is found before an installed opener. It
  // appends to the log, so two openers both leave their line; the %s for printf is no place marker
  // for arg() and stays as it is.
  void InstallOpener(int AExitCode) {
    QFile Script(Bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
    Script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\nexit %2\n")
                     .arg(Log)
                     .arg(AExitCode)
                     .toUtf8());
    Script.close();
    Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", Bin.path().toUtf8() + ':' + OldPath);
  }
  // Polled before an opener has run, when the log does not exist yet: that counts as an empty
  // list. Skipping empty parts drops the piece after the last line break, so two written lines
  // give a size of 2.
  QStringList Opened() const {
    QFile File(Log);
    return File.open(QIODevice::ReadOnly)
               ? QString::fromUtf8(File.readAll()).split(u'\n', Qt::SkipEmptyParts)
               : QStringList();
  }
  QTemporaryDir Bin;
  QString Log;
  QByteArray OldPath;
};

TEST_F(PlatformShellOpen, FilesAndAddressesGoToTheViewer) {
  InstallOpener(0);
  int Failed = 0;
  // The space and the # must survive the way through a URL: a bare # would start a fragment and
  // cut the path to "/opt/My Folder".
  Desktop().Desktop.ShellOpen(QStringLiteral("/opt/My Folder#1/Help.html"), [&] { ++Failed; });
  Desktop().Desktop.ShellOpen(QStringLiteral("https://example.org/a?b=1"), [&] { ++Failed; });
  ASSERT_TRUE(WaitFor([this] { return Opened().size() == 2; }, WaitLimitMs));
  // Leaves time for a late failure report or a third opening before the results are read.
  Spin(200);
  const QStringList Urls = Opened();
  // Each goes to an opener process of its own, so the two may arrive in either order.
  const qsizetype File = Urls.indexOf(QStringLiteral("https://example.org/a?b=1")) == 0 ? 1 : 0;
  EXPECT_EQ(QUrl(Urls.value(File)).toLocalFile(), QStringLiteral("/opt/My Folder#1/Help.html"));
  EXPECT_EQ(Urls.value(1 - File), QStringLiteral("https://example.org/a?b=1"));
  EXPECT_EQ(Failed, 0);
}

TEST_F(PlatformShellOpen, NoOpenerAtAllIsReported) {
  // PATH is replaced, not extended, by a folder never created, so an xdg-open installed on the
  // machine cannot be found either.
  qputenv("PATH", Bin.path().toUtf8() + "/none");
  int Failed = 0;
  Desktop().Desktop.ShellOpen(QStringLiteral("/opt/Help.html"), [&] { ++Failed; });
  EXPECT_EQ(Failed, 0) << "reported later, not while opening";
  EXPECT_TRUE(WaitFor([&] { return Failed == 1; }, WaitLimitMs));
  // A second report would arrive in this time and make the count 2.
  Spin(200);
  EXPECT_EQ(Failed, 1) << "once";
}

} // namespace
