// The desktop service: the pointer's position, also as the activity sample reads it, the
// minimise command to one of our windows, and documents handed to the viewer, with a failure
// reported once, later. Exceptions, desktop only (they need a window manager and other
// applications' windows, the real opener's arguments, or the real hook's view of input: a pointer
// put elsewhere by a program is seen by the sample only at the next input):
// tests/desktop/gtest/PlatformDesktopTest.cpp.
#include "ContractHarness.h"

#include <QWidget>
#include <vector>

namespace {

TEST_P(DesktopContract, TheCursorIsWhereThePointerWasMoved) {
  H->MovePointer(123, 456);
  TPoint Pos;
  ASSERT_TRUE(H->RunUntil(
      [&] {
        return Platform().Desktop->GetCursorPos(Pos) && Pos == TPoint{123, 456};
      },
      3000));
  EXPECT_EQ(Pos, (TPoint{123, 456}));
}

TEST_P(DesktopContract, TheSampleFindsThePointerWhereverItWentWithOrWithoutAHook) {
  auto Sampled = [](TPoint AWhere) {
    TPoint Pos;
    return Platform().Desktop->SampleCursorPos(Pos) && Pos == AWhere;
  };
  H->MovePointer(200, 300);
  ASSERT_TRUE(H->RunUntil([&] { return Sampled({200, 300}); }, 3000)) << "no hook";
  H->MovePointer(210, 320);
  ASSERT_TRUE(H->RunUntil([&] { return Sampled({210, 320}); }, 3000)) << "no hook";

  QWidget Window;
  const unsigned Message =
      Platform().Messages->RegisterWindowMessage(QStringLiteral("MyKeyboardAction_EX"));
  const TWindowHandle Handle = Platform().Messages->RegisterWindow(&Window, [](const TMessage&) {});
  ASSERT_TRUE(Platform().Hook->SetUserHook(H->HookLibrary(), Handle, Message));
  ASSERT_TRUE(Sampled({210, 320}));
  H->UserMovesPointerBy(7, -9);
  EXPECT_TRUE(H->RunUntil([&] { return Sampled({217, 311}); }, 3000)) << "moved with the mouse";
  H->RunFor(1200);
  EXPECT_TRUE(Sampled({217, 311})) << "no input since";
  H->MovePointer(250, 260);
  EXPECT_TRUE(H->RunUntil([&] { return Sampled({250, 260}); }, 3000)) << "moved by a program";
  Platform().Hook->UserUnHook();
  Platform().Messages->UnregisterWindow(Handle);
}

TEST_P(DesktopContract, MinimisingOurWindowIsItsSystemCommandAndPassesNoFilter) {
  QWidget Window;
  std::vector<TMessage> ToWindow;
  int Filtered = 0;
  const TWindowHandle Handle = Platform().Messages->RegisterWindow(
      &Window, [&](const TMessage& AMsg) { ToWindow.push_back(AMsg); });
  Platform().Messages->SetMessageFilter(
      [&](TMessage& AMsg, bool&) { Filtered += AMsg.Msg == WM_SYSCOMMAND ? 1 : 0; });
  Platform().Desktop->SendMinimizeCommand(Handle);
  ASSERT_EQ(ToWindow.size(), 1u) << "at once, through the window procedure";
  EXPECT_EQ(ToWindow[0].Msg, WM_SYSCOMMAND);
  EXPECT_EQ(ToWindow[0].WParam, SC_MINIMIZE);
  H->RunFor(50);
  EXPECT_EQ(ToWindow.size(), 1u);
  EXPECT_EQ(Filtered, 0) << "a sent message does not pass the filter";
  Platform().Messages->SetMessageFilter(nullptr);
  Platform().Messages->UnregisterWindow(Handle);
}

TEST_P(DesktopContract, ADocumentNoViewerOpensIsReportedOnceAndLater) {
  for (const bool Works : {true, false}) {
    H->SetViewerWorks(Works);
    int Failed = 0;
    Platform().Desktop->ShellOpen(QStringLiteral("/opt/Mirovale/Help.html"), [&] { ++Failed; });
    EXPECT_EQ(Failed, 0) << "opening does not wait for the viewer";
    if (Works) {
      H->RunFor(500);
      EXPECT_EQ(Failed, 0);
    } else {
      EXPECT_TRUE(H->RunUntil([&] { return Failed > 0; }, 5000));
      H->RunFor(100);
      EXPECT_EQ(Failed, 1);
    }
  }
}

} // namespace
