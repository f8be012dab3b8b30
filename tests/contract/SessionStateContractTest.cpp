// The session's state: a full-screen window in front is seen as such, and again not once it
// leaves full screen; the screen saver's answer comes later, true only while one runs and is
// active. The desktop asks a stand-in screen saver in the session bus of
// tests/desktop/notifications.sh; without a bus those cases skip.
#include "ContractHarness.h"

#include <optional>

namespace {

std::optional<bool> AskSaver(TContractHarness& AH) {
  std::optional<bool> Answer;
  bool Inside = true;
  Platform().Session->AskScreenSaverActive([&](bool AActive) {
    EXPECT_FALSE(Inside) << "answered from inside the call";
    Answer = AActive;
  });
  Inside = false;
  AH.RunUntil([&] { return Answer.has_value(); }, 10000);
  return Answer;
}

TEST_P(SessionStateContract, AFullScreenWindowInFrontIsSeenUntilItLeavesFullScreen) {
  EXPECT_FALSE(Platform().Session->FrontWindowFullScreen());
  ASSERT_TRUE(H->SetFrontWindowFullScreen(false)) << "a window in front";
  EXPECT_FALSE(Platform().Session->FrontWindowFullScreen());
  ASSERT_TRUE(H->SetFrontWindowFullScreen(true));
  EXPECT_TRUE(Platform().Session->FrontWindowFullScreen());
  ASSERT_TRUE(H->SetFrontWindowFullScreen(false));
  EXPECT_FALSE(Platform().Session->FrontWindowFullScreen());
}

TEST_P(SessionStateContract, TheScreenSaverAnswersLaterAndOnlyAnActiveOneSaysSo) {
  EXPECT_EQ(AskSaver(*H), false) << "no screen saver: not active";
  for (const bool Active : {true, false}) {
    SCOPED_TRACE(Active);
    if (!H->StartScreenSaver(Active)) {
      GTEST_SKIP() << "no session bus here: run by tests/desktop/notifications.sh";
    }
    EXPECT_EQ(AskSaver(*H), Active);
  }
}

} // namespace
