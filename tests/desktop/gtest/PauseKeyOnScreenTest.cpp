// Space on the keyboard during a visualization on a real X server: the screen stands still
// until the next Space, and the visualization then moves on.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "app/TForm1.h"
#include "script/TFmBackGround.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr char Shots[] = "MV_SHOTS";

TEST(PauseKeyOnScreen, SpaceFreezesTheScreenAndTheNextSpaceMovesItOn) {
  auto Form = std::make_unique<TForm1>(QStringList{QStringLiteral("/minimize")});
  Form->UseProgramFolder(TestAppDir(), TestAppDir() + QStringLiteral("Options.ini"));
  TForm1* Raw = Form.get();
  Desktop().Messages.SetMessageFilter(
      [Raw](TMessage& AMsg, bool& AHandled) { Raw->ApEv1Message(AMsg, AHandled); });

  // Every shipped script opens on its backdrop with a figure that moves for seconds.
  Form->StartVisualization();
  TFmBackGround& Backdrop = Form->Sequencer()->FmBackGround();
  ASSERT_TRUE(WaitFor([&] { return Backdrop.isVisible() && Backdrop.isActiveWindow(); }, 10000));
  const QImage Moving = ScreenshotWhen(Shots, QStringLiteral("pause-key-moving"),
                                       [&](const QImage&) { return true; });
  ASSERT_FALSE(ScreenshotWhen(Shots, QStringLiteral("pause-key-moved"),
                              [&](const QImage& AShot) { return AShot != Moving; }) == Moving)
      << "nothing moves on the screen";

  RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
  ASSERT_TRUE(WaitFor([&] { return Form->VisualizationPaused(); }, WaitLimitMs))
      << "Space not seen";
  // Paused from the next tick on: two screenshots in a row are the same, and a second later too.
  QImage Last = Screenshot(Shots, QStringLiteral("pause-key-paused"));
  const QImage Still =
      ScreenshotWhen(Shots, QStringLiteral("pause-key-paused"), [&](const QImage& AShot) {
        const bool Same = AShot == Last;
        Last = AShot;
        return Same;
      });
  Spin(1000);
  EXPECT_EQ(Screenshot(Shots, QStringLiteral("pause-key-still")), Still)
      << "the screen moved while paused";

  RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
  ASSERT_TRUE(WaitFor([&] { return !Form->VisualizationPaused(); }, WaitLimitMs))
      << "Space not seen";
  EXPECT_NE(ScreenshotWhen(Shots, QStringLiteral("pause-key-resumed"),
                           [&](const QImage& AShot) { return AShot != Still; }),
            Still)
      << "the next Space did not resume it";

  Form->RequestStop();
  EXPECT_TRUE(WaitFor([&] { return !Form->VisualizationRunning(); }, 10000));
  Desktop().Messages.SetMessageFilter(nullptr);
}

} // namespace
