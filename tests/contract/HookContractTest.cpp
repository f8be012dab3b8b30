// The activity hook: while hooked, the user's input reaches the hooked window as the posted
// message, through the application's filter; before SetUserHook and after UserUnHook nothing
// comes. Exceptions, desktop only (the real library's once-a-second limit, mouse motion, a second
// process, libraries that cannot be bound): tests/desktop/gtest/PlatformHookTest.cpp.
#include "ContractHarness.h"

#include <QWidget>

namespace {

class THooked {
public:
  THooked() {
    Message = Platform().Messages->RegisterWindowMessage(QStringLiteral("MyKeyboardAction_EX"));
    Handle = Platform().Messages->RegisterWindow(
        &Window, [this](const TMessage& AMsg) { Received += AMsg.Msg == Message ? 1 : 0; });
    Platform().Messages->SetMessageFilter([this](TMessage& AMsg, bool&) {
      Filtered += AMsg.Msg == Message && AMsg.Window == Handle ? 1 : 0;
    });
  }
  ~THooked() {
    Platform().Hook->UserUnHook();
    Platform().Messages->SetMessageFilter(nullptr);
    Platform().Messages->UnregisterWindow(Handle);
  }
  QWidget Window;
  TWindowHandle Handle = 0;
  unsigned Message = 0;
  int Filtered = 0;
  int Received = 0;
};

TEST_P(HookContract, TypingIsPostedThroughTheFilterWhileHooked) {
  THooked Hooked;
  ASSERT_TRUE(Platform().Hook->SetUserHook(H->HookLibrary(), Hooked.Handle, Hooked.Message));
  H->RunFor(1200); // past the library's once-a-second limit
  Hooked.Filtered = Hooked.Received = 0;
  H->UserTypes();
  EXPECT_TRUE(H->RunUntil([&] { return Hooked.Filtered > 0; }, 3000));
  EXPECT_EQ(Hooked.Received, Hooked.Filtered) << "the window gets what passed the filter";
}

TEST_P(HookContract, NothingArrivesBeforeHookingOrAfterUnHook) {
  THooked Hooked;
  H->UserTypes();
  H->RunFor(1500);
  EXPECT_EQ(Hooked.Filtered, 0) << "not hooked yet";
  ASSERT_TRUE(Platform().Hook->SetUserHook(H->HookLibrary(), Hooked.Handle, Hooked.Message));
  Platform().Hook->UserUnHook();
  H->RunFor(1200);
  Hooked.Filtered = 0;
  H->UserTypes();
  H->RunFor(1500);
  EXPECT_EQ(Hooked.Filtered, 0);
}

} // namespace
