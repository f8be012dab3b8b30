// Deferral on a real X server: with the option on, an xterm made full screen with wmctrl holds
// an automatic start back (nothing is iconified, no backdrop comes) until it leaves full screen;
// then the xterm is iconified and the visualization covers the screen.
#include "FullScreenXterm.h"
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "TestProgramFolder.h"
#include "app/TForm1.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr char Shots[] = "MV_SHOTS";

bool BackdropShows(const char* AName) {
  const QImage Shot = Screenshot(Shots, QString::fromLatin1(AName));
  return !Shot.isNull() && Shot.pixel(Shot.width() / 2, 5) == BlueBackdrop;
}

TEST(DeferralOnScreen, AFullScreenXtermHoldsTheStartBackUntilItLeavesFullScreen) {
  const TTestProgramFolder Folder(BlueBackdropScript, "[Reminders]\nDefer=1\n");
  ASSERT_TRUE(Folder.Written());

  TFullScreenXterm Front(QStringLiteral("defer-front"));
  ASSERT_TRUE(Front.Shown());

  auto Form = std::make_unique<TForm1>(QStringList{QStringLiteral("/minimize")});
  Form->UseProgramFolder(Folder.Path(), Folder.OptionsFile());
  Form->LoadSettings();
  // The interval's tick now, once: one automatic start is enough, the next tick is 40 minutes off.
  Form->Scheduler().SetIntervalTimer(true);
  Form->Scheduler().TmMainProcTimer();
  ASSERT_TRUE(Form->Scheduler().Deferring());

  // Held back over more than one look (every 5 s): the xterm stays, no backdrop comes.
  EXPECT_FALSE(WaitFor([&] { return BackdropShows("defer-held"); }, 7000))
      << "started over a full-screen window";
  EXPECT_FALSE(Front.Property("WM_STATE").contains(QStringLiteral("Iconic")));

  Front.LeaveFullScreen();
  EXPECT_TRUE(WaitFor([&] { return BackdropShows("defer-started"); }, WaitLimitMs))
      << "no start once the xterm left full screen";
  EXPECT_TRUE(Front.Property("WM_STATE").contains(QStringLiteral("Iconic")))
      << "the window in front was not iconified before the start";

  Form->RequestStop();
  EXPECT_TRUE(WaitFor([&] { return !Form->VisualizationRunning(); }, WaitLimitMs));
}

} // namespace
