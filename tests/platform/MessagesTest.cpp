// The fake message service behaves as the desktop one does: one number per name, the filter
// sees each message before the window, posts from other threads arrive in order, and key-downs
// reach the filter only.
#include "platform/fake/TFakePlatform.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <thread>

namespace {

class MessagesTest : public ::testing::Test {
protected:
  TFakePlatform Fake;
  QWidget Window;
  std::vector<TMessage> Filtered;
  std::vector<TMessage> ToWindow;
  TWindowHandle Handle = 0;

  void SetUp() override {
    Handle = Fake.Messages.RegisterWindow(&Window, [this](const TMessage& AMsg) {
      if (AMsg.Msg == WM_USER) {
        ASSERT_FALSE(Filtered.empty());
        EXPECT_EQ(Filtered.back().WParam, AMsg.WParam) << "the filter comes first";
      }
      ToWindow.push_back(AMsg);
    });
    Fake.Messages.SetMessageFilter([this](TMessage& AMsg, bool& AHandled) {
      EXPECT_FALSE(AHandled);
      Filtered.push_back(AMsg);
    });
  }
};

TEST_F(MessagesTest, OneNumberPerNameWithoutRegardToCase) {
  const unsigned Show = Fake.Messages.RegisterWindowMessage(QStringLiteral("MyShowForm_EX"));
  EXPECT_EQ(Fake.Messages.RegisterWindowMessage(QStringLiteral("MYSHOWFORM_ex")), Show);
  EXPECT_NE(Fake.Messages.RegisterWindowMessage(QStringLiteral("MyKeyboardAction_EX")), Show);
  EXPECT_GE(Show, 0xC000u);
}

TEST_F(MessagesTest, PostsFromAnotherThreadPassTheFilterThenTheWindowInOrder) {
  std::thread Poster([this] {
    for (std::uintptr_t I = 0; I < 100; ++I) {
      Fake.Messages.PostMessage(I % 2 ? Handle : 0, WM_USER, I, 0);
    }
  });
  Poster.join();
  Fake.Advance(0);
  ASSERT_EQ(Filtered.size(), 100u);
  ASSERT_EQ(ToWindow.size(), 50u) << "application messages (window 0) stop at the filter";
  for (std::uintptr_t I = 0; I < 100; ++I) {
    EXPECT_EQ(Filtered[I].WParam, I);
  }
}

TEST_F(MessagesTest, KeyDownsReachTheFilterOnly) {
  Fake.Messages.KeyDown(VK_ESCAPE, Handle);
  Fake.Messages.KeyDown(VK_F1);
  ASSERT_EQ(Filtered.size(), 2u);
  EXPECT_EQ(Filtered[0].Msg, WM_KEYDOWN);
  EXPECT_EQ(Filtered[0].WParam, VK_ESCAPE);
  EXPECT_EQ(Filtered[1].WParam, VK_F1);
  EXPECT_TRUE(ToWindow.empty());
}

TEST_F(MessagesTest, MinimisingOurWindowIsItsSystemCommand) {
  Fake.Desktop.SendMinimizeCommand(Handle);
  Fake.Desktop.SendMinimizeCommand(0x42);
  ASSERT_EQ(ToWindow.size(), 1u);
  EXPECT_EQ(ToWindow[0].Msg, WM_SYSCOMMAND);
  EXPECT_EQ(ToWindow[0].WParam, SC_MINIMIZE);
  EXPECT_EQ(Fake.Desktop.Minimized, (std::vector<TWindowHandle>{Handle, 0x42}));
  EXPECT_TRUE(Filtered.empty()) << "a sent message does not pass the filter";
}

TEST_F(MessagesTest, TheHookPostsOnlyWhileHooked) {
  const unsigned Activity =
      Fake.Messages.RegisterWindowMessage(QStringLiteral("MyKeyboardAction_EX"));
  Fake.Hook.ReportActivity();
  ASSERT_TRUE(Fake.Hook.SetUserHook(QStringLiteral("/x/libTallowin.so"), Handle, Activity));
  Fake.Hook.ReportActivity();
  Fake.Hook.UserUnHook();
  Fake.Hook.ReportActivity();
  Fake.Advance(0);
  ASSERT_EQ(Filtered.size(), 1u);
  EXPECT_EQ(Filtered[0].Msg, Activity);
  EXPECT_EQ(Filtered[0].Window, Handle);
}

} // namespace
