// Esc taken from the whole desktop: while taken, each press is heard from the event loop and
// reaches no window, with Caps Lock and Num Lock on as well as off, and a listener may give the
// key back as it hears it; given back, the key reaches the window with the keyboard again. Held
// by another program, Esc is not taken, nothing of it is left taken, and once that program gives
// it back it can be.
#include "ContractHarness.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

constexpr int LimitMs = 20000;

// A window of the program's own that counts the Esc presses it gets.
class TEscCounter : public QWidget {
public:
  TEscCounter() {
    setWindowTitle(QStringLiteral("KeyGrabContract"));
    resize(240, 80);
  }
  int Escapes = 0;

protected:
  void keyPressEvent(QKeyEvent* AEvent) override {
    if (AEvent->key() == Qt::Key_Escape) {
      ++Escapes;
    }
  }
};

TEST_P(KeyGrabContract, EscTakenReachesNoWindowUntilGivenBack) {
  TEscCounter Window;
  ASSERT_TRUE(H->ShowInFront(&Window));
  int Replaced = 0;
  int Heard = 0;
  ASSERT_TRUE(Platform().KeyGrab->GrabEscape([&] { ++Replaced; }));
  // Taken again, the second listener replaces the first; it gives the key back at its second
  // press, as an eye break that Esc ends does.
  ASSERT_TRUE(Platform().KeyGrab->GrabEscape([&] {
    if (++Heard == 2) {
      Platform().KeyGrab->ReleaseEscape();
    }
  }));
  H->PressKey(VK_ESCAPE);
  ASSERT_TRUE(H->RunUntil([&] { return Heard == 1; }, LimitMs)) << "the taken Esc was not heard";
  ASSERT_TRUE(H->SetLockKeys(true));
  H->PressKey(VK_ESCAPE);
  EXPECT_TRUE(H->RunUntil([&] { return Heard == 2; }, LimitMs))
      << "Esc with Caps Lock and Num Lock on was not heard";
  ASSERT_TRUE(H->SetLockKeys(false));

  Platform().KeyGrab->ReleaseEscape(); // given back already: nothing
  H->PressKey(VK_ESCAPE);
  EXPECT_TRUE(H->RunUntil([&] { return Window.Escapes > 0; }, LimitMs))
      << "Esc did not come back to the window with the keyboard";
  // Keys come in order: a taken Esc that had reached the window would be there by now.
  EXPECT_EQ(Window.Escapes, 1) << "a taken Esc reached the window";
  EXPECT_EQ(Heard, 2);
  EXPECT_EQ(Replaced, 0);
}

TEST_P(KeyGrabContract, EscHeldByAnotherProgramIsNotTakenUntilItGivesItBack) {
  if (!H->OtherProgramTakesEscape(true)) {
    GTEST_SKIP() << "no other program can take Esc here";
  }
  int Heard = 0;
  EXPECT_FALSE(Platform().KeyGrab->GrabEscape([&] { ++Heard; }));
  Platform().KeyGrab->ReleaseEscape(); // not taken: nothing
  ASSERT_TRUE(H->OtherProgramTakesEscape(false));

  // Nothing was left taken by the failed attempt, with the lock keys on either.
  TEscCounter Window;
  ASSERT_TRUE(H->ShowInFront(&Window));
  ASSERT_TRUE(H->SetLockKeys(true));
  H->PressKey(VK_ESCAPE);
  const bool Reached = H->RunUntil([&] { return Window.Escapes == 1; }, LimitMs);
  ASSERT_TRUE(H->SetLockKeys(false));
  EXPECT_TRUE(Reached) << "Esc stayed taken after the grab failed";

  ASSERT_TRUE(Platform().KeyGrab->GrabEscape([&] { ++Heard; }));
  H->PressKey(VK_ESCAPE);
  EXPECT_TRUE(H->RunUntil([&] { return Heard == 1; }, LimitMs));
  Platform().KeyGrab->ReleaseEscape();
  EXPECT_EQ(Window.Escapes, 1);
}

} // namespace
