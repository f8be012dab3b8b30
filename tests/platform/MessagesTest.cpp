// The fake desktop's record of minimise commands, which tests of the program read. The message,
// desktop and hook contracts themselves are in tests/contract.
#include "platform/fake/TFakePlatform.h"

#include <QWidget>
#include <gtest/gtest.h>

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

TEST_F(MessagesTest, TheFakeDesktopRecordsEveryMinimiseCommand) {
  // What the window gets is the desktop contract's (tests/contract); the record is the fake's.
  Fake.Desktop.SendMinimizeCommand(Handle);
  Fake.Desktop.SendMinimizeCommand(0x42);
  EXPECT_EQ(ToWindow.size(), 1u) << "another application's window has no procedure of ours";
  EXPECT_EQ(Fake.Desktop.Minimized, (std::vector<TWindowHandle>{Handle, 0x42}));
}

} // namespace
