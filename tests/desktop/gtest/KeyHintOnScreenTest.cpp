// The keys' hint on a real X server: white text at the bottom of the backdrop at the start of a
// visualization, gone a few seconds later while the visualization goes on; 已暂停 at the top
// while Space has paused it.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "TestProgramFolder.h"
#include "app/TForm1.h"
#include "script/TFmBackGround.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr char Shots[] = "MV_SHOTS";

// Light pixels (the white text, smoothed) in the band of the screen from ATop to ABottom.
int WhiteIn(const QImage& AShot, int ATop, int ABottom) {
  // ABottom is exclusive: a band from Height - 80 to Height covers exactly the last 80 rows.
  int Count = 0;
  for (int Y = ATop; Y < ABottom; ++Y) {
    for (int X = 0; X < AShot.width(); ++X) {
      const QRgb Pixel = AShot.pixel(X, Y);
      // All three channels must exceed 160. The figure's Color=255 fills a single channel, so its
      // pixels are never counted as text.
      Count += qRed(Pixel) > 160 && qGreen(Pixel) > 160 && qBlue(Pixel) > 160 ? 1 : 0;
    }
  }
  return Count;
}

TEST(KeyHintOnScreen, ShowsAtTheBottomOfTheBackdropAtTheStartOnly) {
  // The black backdrop lets any light or non-black pixel in the band stand for the hint. The
  // figure ends at row 484; on a screen 768 high the band starts at row 688, well below it.
  const TTestProgramFolder Folder(
      "[S]\nObjectType=7\nBackColor=0\n[A]\nObjectType=5\nLeft=412\nTop=284\n"
      "Right=612\nBottom=484\nColor=255\nTmSizeStep=60000\n",
      "[Reminders]\nHint=1\n");
  ASSERT_TRUE(Folder.Written());

  auto Form = std::make_unique<TForm1>(QStringList{QStringLiteral("/minimize")});
  Form->UseProgramFolder(Folder.Path(), Folder.OptionsFile());
  Form->StartVisualization();
  const int Height = Desktop().Desktop.ScreenHeight();
  const QImage Shown =
      ScreenshotWhen(Shots, QStringLiteral("key-hint-shown"), [&](const QImage& AShot) {
        return WhiteIn(AShot, Height - 80, Height) > 100;
      });
  // The same condition is tested on the returned shot, so a picture without the hint fails here.
  EXPECT_GT(WhiteIn(Shown, Height - 80, Height), 100) << "no hint at the bottom";
  // Centred, in the band the figure leaves free.
  for (int Y = Height - 80; Y < Height; ++Y) {
    // Each step checks a pixel in the left third and its mirror in the right third. At a width of
    // 1024, X runs to 340 and the mirror from 1023 down to 683, so only the middle may hold text.
    // The mask drops the alpha byte.
    for (int X = 0; X < Shown.width() / 3; ++X) {
      ASSERT_EQ(Shown.pixel(X, Y) & 0xFFFFFF, 0u) << X << "," << Y;
      ASSERT_EQ(Shown.pixel(Shown.width() - 1 - X, Y) & 0xFFFFFF, 0u) << X << "," << Y;
    }
  }

  const QImage Gone = ScreenshotWhen(
      Shots, QStringLiteral("key-hint-gone"),
      [&](const QImage& AShot) { return WhiteIn(AShot, Height - 80, Height) == 0; }, 10000);
  EXPECT_EQ(WhiteIn(Gone, Height - 80, Height), 0) << "the hint stayed";
  // Still running means that the hint went by itself and not because the backdrop closed.
  EXPECT_TRUE(Form->VisualizationRunning());
  Form->RequestStop();
  // The stop is waited for, so that the visualization has ended before Form and Folder are
  // destroyed.
  EXPECT_TRUE(WaitFor([&] { return !Form->VisualizationRunning(); }, WaitLimitMs));
}

TEST(KeyHintOnScreen, SpaceShowsThePausedNoteAtTheTopUntilTheNextSpace) {
  const TTestProgramFolder Folder(
      "[S]\nObjectType=7\nBackColor=0\n[A]\nObjectType=5\nLeft=412\nTop=284\n"
      "Right=612\nBottom=484\nColor=255\nTmSizeStep=60000\n",
      "[Reminders]\nHint=1\n");
  ASSERT_TRUE(Folder.Written());
  auto Form = std::make_unique<TForm1>(QStringList{QStringLiteral("/minimize")});
  Form->UseProgramFolder(Folder.Path(), Folder.OptionsFile());
  TForm1* Raw = Form.get();
  // The filter hands messages to the form's own handler, which this test needs for the Space key
  // to reach it.
  Desktop().Messages.SetMessageFilter(
      [Raw](TMessage& AMsg, bool& AHandled) { Raw->ApEv1Message(AMsg, AHandled); });
  Form->StartVisualization();
  TFmBackGround& Backdrop = Form->Sequencer()->FmBackGround();
  // xdotool is given no window below, so its key goes to whichever window has the focus: the
  // backdrop must be active first.
  ASSERT_TRUE(
      WaitFor([&] { return Backdrop.isVisible() && Backdrop.isActiveWindow(); }, WaitLimitMs));
  // A baseline: with the top 80 rows free of light pixels now, those found after Space come from
  // the note.
  const QImage Playing = Screenshot(Shots, QStringLiteral("paused-note-playing"));
  EXPECT_EQ(WhiteIn(Playing, 0, 80), 0) << "a note at the top before the pause";

  RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
  const QImage Paused =
      ScreenshotWhen(Shots, QStringLiteral("paused-note-shown"),
                     [&](const QImage& AShot) { return WhiteIn(AShot, 0, 80) > 50; });
  EXPECT_GT(WhiteIn(Paused, 0, 80), 50) << "no 已暂停 at the top";
  // The state is checked beside the picture, so a note drawn without a real pause would fail.
  EXPECT_TRUE(Form->VisualizationPaused());

  // The same key again must undo the pause, both on the screen and in the form's state.
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
  const QImage Resumed =
      ScreenshotWhen(Shots, QStringLiteral("paused-note-gone"),
                     [&](const QImage& AShot) { return WhiteIn(AShot, 0, 80) == 0; });
  EXPECT_EQ(WhiteIn(Resumed, 0, 80), 0) << "the note stayed after the resume";
  EXPECT_FALSE(Form->VisualizationPaused());
  Form->RequestStop();
  EXPECT_TRUE(WaitFor([&] { return !Form->VisualizationRunning(); }, WaitLimitMs));
  // The filter's lambda holds a raw pointer to the form, so it is removed while Form still exists.
  Desktop().Messages.SetMessageFilter(nullptr);
}

} // namespace
