// The desktop-only cases of the hook contract (tests/contract/HookContractTest.cpp): the real
// library's mouse motion and once-a-second limit, a second process, and libraries that cannot be
// bound.
#include "PlatformTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

class PlatformHook : public ::testing::Test {
protected:
  void SetUp() override {
    Message = Desktop().Messages.RegisterWindowMessage(QStringLiteral("MyKeyboardAction_EX"));
    Handle = Desktop().Messages.RegisterWindow(&Window, [this](const TMessage& AMsg) {
      if (AMsg.Msg == Message) {
        ++Received;
      }
    });
    Desktop().Messages.SetMessageFilter([this](TMessage& AMsg, bool&) {
      if (AMsg.Msg == Message && AMsg.Window == Handle) {
        ++Filtered;
      }
    });
  }
  void TearDown() override {
    Desktop().Hook.UserUnHook();
    Desktop().Messages.SetMessageFilter(nullptr);
    Desktop().Messages.UnregisterWindow(Handle);
  }
  // Waits out the library's once-a-second limit, then forgets what came so far.
  void Settle() {
    Spin(1200);
    Filtered = 0;
    Received = 0;
  }
  QString Library() const { return TestAppDir() + QStringLiteral("libTallowin.so"); }

  QWidget Window;
  TWindowHandle Handle = 0;
  unsigned Message = 0;
  int Filtered = 0;
  int Received = 0;
};

TEST_F(PlatformHook, TypingAndMouseMovesArePostedThroughTheFilter) {
  ASSERT_TRUE(Desktop().Hook.SetUserHook(Library(), Handle, Message));
  Settle();
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("hello")});
  EXPECT_TRUE(WaitFor([this] { return Filtered > 0; }, WaitLimitMs));
  EXPECT_EQ(Received, Filtered) << "the window gets what passed the filter";

  Settle();
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                                      QStringLiteral("7"), QStringLiteral("5")});
  EXPECT_TRUE(WaitFor([this] { return Filtered > 0; }, WaitLimitMs));
}

TEST_F(PlatformHook, ContinuousInputIsReportedAboutOnceASecond) {
  ASSERT_TRUE(Desktop().Hook.SetUserHook(Library(), Handle, Message));
  Settle();
  // About two seconds of steady mouse motion.
  QProcess Mouse;
  QStringList Moves;
  for (int I = 0; I < 40; ++I) {
    Moves << QStringLiteral("mousemove_relative") << QStringLiteral("--")
          << QString::number(I % 2 ? 3 : -3) << QStringLiteral("0") << QStringLiteral("sleep")
          << QStringLiteral("0.05");
  }
  Mouse.start(QStringLiteral("xdotool"), Moves);
  WaitFor([&Mouse] { return Mouse.state() == QProcess::NotRunning; }, WaitLimitMs);
  Spin(200);
  EXPECT_GE(Filtered, 1);
  EXPECT_LE(Filtered, 4);
}

TEST_F(PlatformHook, UnHookInAnotherProcessLeavesOurHook) {
  ASSERT_TRUE(Desktop().Hook.SetUserHook(Library(), Handle, Message));
  ASSERT_EQ(RunHelper(QStringLiteral("PlatformHookHelper.DISABLED_UnHookWithoutHook")), 0);
  Settle();
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("still")});
  EXPECT_TRUE(WaitFor([this] { return Filtered > 0; }, WaitLimitMs));
}

TEST_F(PlatformHook, ALibraryThatCannotBeBoundFails) {
  const struct {
    QString Path;
    const char* Why;
  } Cases[] = {
      {TestAppDir() + QStringLiteral("missing.so"), "no such file"},
      {QStringLiteral("libTallowin.so"), "a bare name is never looked up in the system's folders"},
      {QStringLiteral("/lib/x86_64-linux-gnu/libXss.so.1"), "a library without the exports"},
  };
  for (const auto& Case : Cases) {
    TDesktopHook Hook;
    EXPECT_FALSE(Hook.SetUserHook(Case.Path, Handle, Message)) << Case.Why;
    Hook.UserUnHook(); // nothing loaded: does nothing
  }
}

// Run by UnHookInAnotherProcessLeavesOurHook as a second process: it loads the library and
// calls UserUnHook without ever having hooked, as a second instance does at its shutdown.
TEST(PlatformHookHelper, DISABLED_UnHookWithoutHook) {
  void* Library =
      dlopen(QFile::encodeName(TestAppDir() + QStringLiteral("libTallowin.so")).constData(),
             RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(Library) << dlerror();
  auto UnHook = reinterpret_cast<void (*)()>(dlsym(Library, "UserUnHook"));
  ASSERT_TRUE(UnHook);
  UnHook();
  dlclose(Library);
}

} // namespace
