// Space on the keyboard during a visualization on a real X server: the screen stands still
// until the next Space, and the visualization then moves on.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "app/TForm1.h"
#include "script/TFmBackGround.h"

#include <QDeadlineTimer>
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
  ASSERT_TRUE(
      WaitFor([&] { return Backdrop.isVisible() && Backdrop.isActiveWindow(); }, WaitLimitMs));
  const QImage Moving = ScreenshotWhen(Shots, QStringLiteral("pause-key-moving"),
                                       [&](const QImage&) { return true; });
  ASSERT_FALSE(ScreenshotWhen(Shots, QStringLiteral("pause-key-moved"),
                              [&](const QImage& AShot) { return AShot != Moving; }) == Moving)
      << "nothing moves on the screen";

  RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
  ASSERT_TRUE(WaitFor([&] { return Form->VisualizationPaused(); }, WaitLimitMs))
      << "Space not seen";
  // The pause takes hold at the sequencer's next tick, which stops it. What was drawn, or asked
  // of the window manager, before then may take a moment to reach the screen of a loaded
  // machine; after that the screen stands still: a whole second passes without a change.
  ASSERT_TRUE(WaitFor([&] { return !Form->Sequencer()->TmProcessor.Enabled(); }, WaitLimitMs));
  QImage Still;
  bool StoodStill = false;
  for (const QDeadlineTimer Deadline(WaitLimitMs); !StoodStill && !Deadline.hasExpired();) {
    Still = Screenshot(Shots, QStringLiteral("pause-key-paused"));
    Spin(1000);
    StoodStill = Screenshot(Shots, QStringLiteral("pause-key-still")) == Still;
  }
  EXPECT_TRUE(StoodStill) << "the screen kept moving while paused";

  RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
  ASSERT_TRUE(WaitFor([&] { return !Form->VisualizationPaused(); }, WaitLimitMs))
      << "Space not seen";
  EXPECT_NE(ScreenshotWhen(Shots, QStringLiteral("pause-key-resumed"),
                           [&](const QImage& AShot) { return AShot != Still; }),
            Still)
      << "the next Space did not resume it";

  Form->RequestStop();
  EXPECT_TRUE(WaitFor([&] { return !Form->VisualizationRunning(); }, WaitLimitMs));
  Desktop().Messages.SetMessageFilter(nullptr);
}

} // namespace
