// Messages: one number per name, posts from any thread pass the application's filter and then
// the window in order, and every key-down of our windows reaches the filter once, also while a
// box is open, without being taken from the window, and a key in a dialog of one of our windows
// comes with that window's handle; keys in the colour dialog are the dialog's alone. Exceptions,
// desktop only (they need a second process or the X server's key repeat):
// tests/desktop/gtest/PlatformMessagesTest.cpp.
#include "ContractHarness.h"
#include "platform/TTimer.h"

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <thread>
#include <vector>

namespace {

TEST_P(MessageContract, ANameGivesOneNumberWithoutRegardToCase) {
  IMessages& Messages = *Platform().Messages;
  const unsigned Show = Messages.RegisterWindowMessage(QStringLiteral("MyShowForm_EX"));
  EXPECT_EQ(Messages.RegisterWindowMessage(QStringLiteral("myshowform_ex")), Show);
  EXPECT_NE(Messages.RegisterWindowMessage(QStringLiteral("MyKeyboardAction_EX")), Show);
  EXPECT_GE(Show, 0xC000u);
  EXPECT_LE(Show, 0xFFFFu);
}

TEST_P(MessageContract, PostsFromAnotherThreadPassTheFilterThenTheWindowInOrder) {
  IMessages& Messages = *Platform().Messages;
  QWidget Window;
  std::vector<std::uintptr_t> ToWindow;
  std::vector<std::uintptr_t> Filtered;
  const TWindowHandle Handle = Messages.RegisterWindow(&Window, [&](const TMessage& AMsg) {
    if (AMsg.Msg == WM_USER + 7) {
      ASSERT_FALSE(Filtered.empty());
      EXPECT_EQ(Filtered.back(), AMsg.WParam) << "the filter sees a message first";
      ToWindow.push_back(AMsg.WParam);
    }
  });
  Messages.SetMessageFilter([&](TMessage& AMsg, bool& AHandled) {
    EXPECT_FALSE(AHandled);
    if (AMsg.Msg == WM_USER + 7) {
      Filtered.push_back(AMsg.WParam);
    }
  });
  std::thread Poster([&] {
    for (std::uintptr_t I = 0; I < 200; ++I) {
      Messages.PostMessage(I % 2 ? Handle : 0, WM_USER + 7, I, 0);
    }
  });
  Poster.join();
  EXPECT_TRUE(H->RunUntil([&] { return Filtered.size() == 200; }, 5000));
  ASSERT_EQ(Filtered.size(), 200u);
  ASSERT_EQ(ToWindow.size(), 100u) << "application messages (window 0) stop at the filter";
  for (std::uintptr_t I = 0; I < 200; ++I) {
    EXPECT_EQ(Filtered[I], I);
    if (I % 2) {
      EXPECT_EQ(ToWindow[I / 2], I);
    }
  }
  EXPECT_FALSE(Messages.PostMessage(Handle + 1, WM_USER + 7, 0, 0)) << "not one of our windows";
  Messages.SetMessageFilter(nullptr);
  Messages.UnregisterWindow(Handle);
}

// A stay-on-top window of ours with a line edit that has the keyboard.
class TKeyWindow {
public:
  explicit TKeyWindow(TContractHarness& AHarness) {
    Window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto* Layout = new QVBoxLayout(&Window);
    Edit = new QLineEdit;
    Layout->addWidget(Edit);
    Window.resize(300, 100);
    Handle = Platform().Messages->RegisterWindow(&Window, [this](const TMessage& AMsg) {
      if (AMsg.Msg == WM_KEYDOWN) {
        ++KeysToWindowProc;
      }
    });
    Platform().Messages->SetMessageFilter([this](TMessage& AMsg, bool&) {
      if (AMsg.Msg == WM_KEYDOWN) {
        Keys.push_back(AMsg);
      }
    });
    Shown = AHarness.ShowInFront(&Window);
    Edit->setFocus();
  }
  ~TKeyWindow() {
    Platform().Messages->SetMessageFilter(nullptr);
    Platform().Messages->UnregisterWindow(Handle);
  }
  QWidget Window;
  QLineEdit* Edit = nullptr;
  TWindowHandle Handle = 0;
  bool Shown = false;
  int KeysToWindowProc = 0;
  std::vector<TMessage> Keys;
};

TEST_P(MessageContract, EachKeyDownReachesTheFilterOnceAsAVirtualKey) {
  TKeyWindow Keyed(*H);
  ASSERT_TRUE(Keyed.Shown);
  const unsigned Pressed[] = {VK_ESCAPE, VK_F1, 0x41, 0x37, 0x0D};
  for (const unsigned Key : Pressed) {
    H->PressKey(Key);
  }
  ASSERT_TRUE(H->RunUntil([&] { return Keyed.Keys.size() >= std::size(Pressed); }, 5000));
  H->RunFor(100);
  ASSERT_EQ(Keyed.Keys.size(), std::size(Pressed));
  for (std::size_t I = 0; I < Keyed.Keys.size(); ++I) {
    EXPECT_EQ(Keyed.Keys[I].WParam, Pressed[I]) << I;
    EXPECT_EQ(Keyed.Keys[I].Window, Keyed.Handle);
  }
  EXPECT_EQ(Keyed.Edit->text(), QStringLiteral("a7")) << "the filter does not consume the keys";
  EXPECT_EQ(Keyed.KeysToWindowProc, 0) << "key-downs are not posted to the window";
}

// A dialog of one of our windows is a window of its own, and a key pressed in it comes with the
// handle of the window it belongs to.
TEST_P(MessageContract, AKeyInADialogOfOurWindowComesWithThatWindowsHandle) {
  TKeyWindow Keyed(*H);
  ASSERT_TRUE(Keyed.Shown);
  QDialog Dialog(&Keyed.Window);
  Dialog.setWindowFlags(Dialog.windowFlags() | Qt::WindowStaysOnTopHint);
  auto* Layout = new QVBoxLayout(&Dialog);
  auto* Edit = new QLineEdit;
  Layout->addWidget(Edit);
  Dialog.resize(200, 80);
  ASSERT_TRUE(H->ShowInFront(&Dialog));
  Edit->setFocus();
  H->PressKey(0x41);
  ASSERT_TRUE(H->RunUntil([&] { return !Keyed.Keys.empty(); }, 5000));
  EXPECT_EQ(Keyed.Keys.front().WParam, 0x41u);
  EXPECT_EQ(Keyed.Keys.front().Window, Keyed.Handle);
  EXPECT_EQ(Edit->text(), QStringLiteral("a")) << "the key went to the dialog";
}

TEST_P(MessageContract, TheFilterSeesKeyDownsWhileABoxIsOpen) {
  TKeyWindow Keyed(*H);
  ASSERT_TRUE(Keyed.Shown);
  TTimer Timer;
  bool Pressed = false;
  bool SeenInside = false;
  int Ticks = 0;
  Timer.OnTimer = [&] {
    ++Ticks;
    if (!H->OpenBox()) {
      return;
    }
    if (!Pressed) {
      Pressed = true;
      H->PressKey(VK_F1);
    }
    for (const TMessage& Key : Keyed.Keys) {
      SeenInside = SeenInside || Key.WParam == VK_F1;
    }
    if (SeenInside || Ticks > 150) {
      H->AnswerBox(true);
    }
  };
  Timer.SetInterval(30);
  Timer.SetEnabled(true);
  Platform().Dialogs->ShowMessage(QStringLiteral("Cannot open file: Help.html"));
  EXPECT_TRUE(Pressed) << "no box came up";
  EXPECT_TRUE(SeenInside) << "the filter did not see F1 pressed in the box";
}

// The colour dialog runs a modal loop of the system's own: its keys never reach the filter, so
// Esc there cancels the dialog and does nothing else, and F1 opens no help.
TEST_P(MessageContract, KeysInTheColourDialogDoNotReachTheFilter) {
  TKeyWindow Keyed(*H);
  ASSERT_TRUE(Keyed.Shown);
  TTimer Timer;
  int Ticks = 0;
  bool Pressed = false;
  Timer.OnTimer = [&] {
    const std::optional<TOpenBox> Box = H->OpenBox();
    if (++Ticks > 300 && Box) {
      H->AnswerBox(true); // never left open, whatever went wrong
    } else if (Box && Box->Kind == TBoxKind::Color && !Pressed) {
      Pressed = true;
      H->PressKey(VK_F1);
      H->PressKey(VK_ESCAPE);
    }
  };
  Timer.SetInterval(30);
  Timer.SetEnabled(true);
  TColor Color = RGB(0x12, 0x34, 0x56);
  EXPECT_FALSE(Platform().Dialogs->ChooseColor(Color)) << "Esc did not cancel the dialog";
  EXPECT_TRUE(Pressed) << "no colour dialog came up";
  EXPECT_EQ(Color, RGB(0x12, 0x34, 0x56));
  H->RunFor(100);
  EXPECT_TRUE(Keyed.Keys.empty()) << Keyed.Keys.size() << " keys passed the filter";
}

} // namespace
