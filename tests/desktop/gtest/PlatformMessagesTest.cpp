// The desktop-only cases of the message contract (tests/contract/MessageContractTest.cpp): a
// name gives the same number in a second process, the X server's auto-repeat, and Qt's key codes
// mapped to virtual keys.
#include "PlatformTestSupport.h"
#include "platform/desktop/TEndSignalWatch.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Registered numbers are compared within this process and with a helper run of the same binary.
// Key presses made by xdotool and signals raised in the process itself are both observed through
// the message filter of the shared Desktop(), which collects them into a vector for checking. The
// filters capture locals or the fixture, so they are cleared before those objects go away. Sending
// a key or raising a signal is not enough by itself: the messages are seen only once the event
// loop has run.
TEST(PlatformMessages, ANameGivesOneNumberInEveryProcess) {
  TDesktopMessages& Messages = Desktop().Messages;
  const unsigned Show = Messages.RegisterWindowMessage(QStringLiteral("MyShowForm_EX"));
  EXPECT_EQ(Messages.RegisterWindowMessage(QStringLiteral("myshowform_ex")), Show);
  EXPECT_NE(Messages.RegisterWindowMessage(QStringLiteral("MyKeyboardAction_EX")), Show);
  EXPECT_GE(Show, 0xC000u);
  EXPECT_LE(Show, 0xFFFFu);

  QString Output;
  ASSERT_EQ(RunHelper(QStringLiteral("PlatformMessagesHelper.DISABLED_PrintNumber"), &Output), 0);
  // The semicolon ends the number, so it cannot match as the beginning of a longer one.
  EXPECT_TRUE(Output.contains(QStringLiteral("number=%1;").arg(Show))) << Output.toStdString();
}

// Uses a third spelling, all capitals, so the parent's comparison covers the ignored case and the
// second process at once.
TEST(PlatformMessagesHelper, DISABLED_PrintNumber) {
  std::printf("number=%u;\n",
              Desktop().Messages.RegisterWindowMessage(QStringLiteral("MYSHOWFORM_EX")));
}

// Shows a small window with a focused line edit and collects the WM_KEYDOWN messages that pass the
// filter. Other messages are left out, so Keys holds key presses in their order of arrival.
class PlatformKeys : public ::testing::Test {
protected:
  void SetUp() override {
    Window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto* Layout = new QVBoxLayout(&Window);
    Edit = new QLineEdit;
    // The layout hands the edit to Window as its child, which deletes it; Edit is only a pointer
    // for access.
    Layout->addWidget(Edit);
    Window.resize(300, 100);
    Handle = Desktop().Messages.RegisterWindow(&Window, [](const TMessage&) {});
    Desktop().Messages.SetMessageFilter([this](TMessage& AMsg, bool&) {
      if (AMsg.Msg == WM_KEYDOWN) {
        Keys.push_back(AMsg);
      }
    });
    Window.show();
    Window.raise();
    Window.activateWindow();
    Edit->setFocus();
    // xdotool sends keys to whichever window has the focus, so a test that started earlier could
    // lose its first presses.
    ASSERT_TRUE(
        WaitFor([this] { return Window.isActiveWindow() && Edit->hasFocus(); }, WaitLimitMs));
  }
  void TearDown() override {
    Desktop().Messages.SetMessageFilter(nullptr);
    Desktop().Messages.UnregisterWindow(Handle);
  }
  QWidget Window;
  QLineEdit* Edit = nullptr;
  TWindowHandle Handle = 0;
  std::vector<TMessage> Keys;
};

TEST_F(PlatformKeys, AutoRepeatsCountAsKeyDowns) {
  // Held down for a while, the X server repeats the key.
  RunTool(QStringLiteral("xdotool"),
          {QStringLiteral("keydown"), QStringLiteral("F1"), QStringLiteral("sleep"),
           QStringLiteral("1.2"), QStringLiteral("keyup"), QStringLiteral("F1")});
  // RunTool blocks without running the event loop, so the key events have piled up by now and are
  // dispatched here.
  Spin(200);
  // The first press and at least two repeats.
  ASSERT_GE(Keys.size(), 3u);
  // Bit 30 of LParam says, as in Win32, whether the key was already down: clear on the first
  // press, set on the repeats.
  EXPECT_EQ(Keys.front().LParam & (std::intptr_t{1} << 30), 0);
  EXPECT_NE(Keys.back().LParam & (std::intptr_t{1} << 30), 0) << "marked as a repeat";
  for (const TMessage& Key : Keys) {
    EXPECT_EQ(Key.WParam, VK_F1);
  }
}

// Letters and digits give their ASCII codes, such as 0x41 for A. The keypad modifier moves a digit
// to another range, so 5 becomes 0x65 instead of joining the row that starts at 0x30 for 0. A key
// without a virtual code, such as Eacute, gives 0.
TEST(PlatformMessages, VirtualKeyCodes) {
  const struct {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    unsigned Code;
  } Cases[] = {
      {Qt::Key_Escape, {}, 0x1B},
      {Qt::Key_F1, {}, 0x70},
      {Qt::Key_F12, {}, 0x7B},
      {Qt::Key_A, {}, 0x41},
      {Qt::Key_Z, {}, 0x5A},
      {Qt::Key_0, {}, 0x30},
      {Qt::Key_5, Qt::KeypadModifier, 0x65},
      {Qt::Key_Enter, {}, 0x0D},
      {Qt::Key_Space, {}, 0x20},
      {Qt::Key_Left, {}, 0x25},
      {Qt::Key_Delete, {}, 0x2E},
      {Qt::Key_Eacute, {}, 0},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(TDesktopMessages::VirtualKeyOf(Case.Key, Case.Modifiers), Case.Code) << Case.Key;
  }
}

// SIGTERM, SIGINT and SIGHUP come as one WM_ENDSESSION for the application once the loop runs;
// a signal ignored before stays ignored, and every handling is back as it was afterwards.
TEST(PlatformMessages, EndSignalsArriveAsOneEndSessionMessage) {
  std::vector<TMessage> Seen;
  Desktop().Messages.SetMessageFilter([&Seen](TMessage& AMsg, bool&) { Seen.push_back(AMsg); });
  struct sigaction Before[3];
  const int Signals[] = {SIGTERM, SIGINT, SIGHUP};
  struct sigaction Original;
  // Saved before SIGHUP is set to be ignored, so the last step can put back what the process
  // started with. Before is filled after that change and so holds SIG_IGN for SIGHUP, which is
  // what the watch has to restore.
  sigaction(SIGHUP, nullptr, &Original);
  std::signal(SIGHUP, SIG_IGN);
  for (int N = 0; N < 3; ++N) {
    sigaction(Signals[N], nullptr, &Before[N]);
  }
  {
    TEndSignalWatch Watch(Desktop().Messages);
    // Must hold before the signals are raised, since SIGTERM and SIGINT would by default end the
    // test process.
    ASSERT_TRUE(Watch.Watching());
    // The temporary is destroyed at the end of this statement, and the first watch must go on
    // working after that, as the signals below show.
    EXPECT_FALSE(TEndSignalWatch(Desktop().Messages).Watching()) << "a second watch";
    for (const int Signal : Signals) {
      std::raise(Signal);
    }
    // With the two from the loop this makes three signals that are not ignored, still expected as
    // a single message.
    std::raise(SIGTERM);
    ASSERT_TRUE(WaitFor([&] { return !Seen.empty(); }, WaitLimitMs));
    // Leaves time for a second message, which the exact count would then reveal.
    Spin(100);
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Window, 0u);
    EXPECT_EQ(Seen[0].Msg, WM_ENDSESSION);
    EXPECT_EQ(Seen[0].WParam, 1u);
    EXPECT_EQ(Seen[0].LParam, 0);

    // The ignored SIGHUP alone brings nothing.
    Seen.clear();
    std::raise(SIGHUP);
    Spin(200);
    EXPECT_TRUE(Seen.empty());
  }
  // The watch's scope has ended, so each handler must again equal the one noted before it.
  for (int N = 0; N < 3; ++N) {
    struct sigaction After;
    sigaction(Signals[N], nullptr, &After);
    EXPECT_EQ(After.sa_handler, Before[N].sa_handler) << Signals[N];
  }
  sigaction(SIGHUP, &Original, nullptr);
  Desktop().Messages.SetMessageFilter(nullptr);
}

} // namespace
