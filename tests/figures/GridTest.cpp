// The stripe field whose contrast melts and comes back, on the virtual clock.
#include "FigureTestSupport.h"
#include "figures/ScreenBitmap.h"
#include "figures/TDrawGrid.h"
#include "platform/fake/TFakePlatform.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace {

struct GridTest : ::testing::Test {
  TFakePlatform Fake;
  TScreenBitmapScope Bitmap;
  std::unique_ptr<TDrawGrid> Fig = std::make_unique<TDrawGrid>();

  TColor At(int AX, int AY) const { return Fig->FigureWindow->Surface().Pixel(AX, AY); }
  static TColor Grey(int AValue) { return RGB(AValue, AValue, AValue); }
  // Advances until the phase has reached APhase and that frame has been composed.
  bool RunToPhase(int APhase) {
    return Fake.Clock.AdvanceUntil([&] { return Fig->Phase == APhase && !Fig->FramePending; },
                                   60000);
  }
  // Counts the phase steps until Finished. Each step moves the phase, turns it or finishes it,
  // and waits for the frame before it to be composed: no two fall in one millisecond.
  int StepsToFinish() {
    int Steps = 0;
    auto State = [&] { return std::tuple(Fig->Phase, Fig->PhaseFalling, Fig->Finished); };
    auto Last = State();
    Fake.Clock.AdvanceUntil(
        [&] {
          if (State() != Last) {
            ++Steps;
            Last = State();
          }
          return Fig->Finished;
        },
        600000);
    return Steps;
  }
};

TEST_F(GridTest, WorkedExampleRampsGreysAndMeltsToMiddleGrey) {
  ASSERT_TRUE(Fig->SetCoord(5, 5, 1024, 500));
  ASSERT_TRUE(Fig->SetProperties(false, Black, White, 20, 20, 50, false, false));
  EXPECT_EQ(Fig->MaxColor, White);
  for (int C = 0; C < 3; ++C) {
    EXPECT_EQ(Fig->ChannelStep[C], 13);
    EXPECT_EQ(Fig->ChannelHalfStep[C], 6);
    EXPECT_EQ(Fig->ChannelMid[C], 127);
  }
  Fig->StartAnimation(30);
  Fake.Advance(30);
  ASSERT_TRUE(Fig->FigureWindow->isVisible());
  ASSERT_EQ(Fig->FigureWindow->Surface().Width(), 1019);
  // Stripe n is 2 pixels wide centred on 5 + 2n: window columns 2n - 1 and 2n. The ramp index
  // runs 0 .. 19 and back with a period of 38 stripes.
  for (int X = 0; X < 1019; ++X) {
    const int N = (X + 1) / 2;
    const int R = N % 38;
    const int Index = R <= 19 ? R : 38 - R;
    ASSERT_EQ(At(X, 0), Grey(13 * Index)) << X;
    ASSERT_EQ(At(X, 494), Grey(13 * Index)) << X;
  }
  EXPECT_EQ(At(38, 200), Grey(247));

  ASSERT_TRUE(RunToPhase(5)); // 30 toward the middle: 0 -> 30, 247 -> 217, 130 -> 127
  EXPECT_EQ(At(0, 100), Grey(30));
  EXPECT_EQ(At(38, 100), Grey(217));
  EXPECT_EQ(At(20, 100), Grey(127));

  ASSERT_TRUE(RunToPhase(22));
  for (int X = 0; X < 1019; X += 3) {
    ASSERT_EQ(At(X, 250), Grey(127)) << X;
  }
}

TEST_F(GridTest, HorizontalStripesRunDownTheField) {
  ASSERT_TRUE(Fig->SetCoord(100, 100, 200, 140));
  ASSERT_TRUE(Fig->SetProperties(true, Black, RGB(40, 80, 120), 2, 5, 50, false, false));
  Fig->StartAnimation(30);
  Fake.Advance(30);
  // W = 40 div 2 div 5 = 4: stripe n covers window rows 4n - 2 .. 4n + 1; steps 10, 20, 30.
  for (int Y = 0; Y < 40; ++Y) {
    const int N = (Y + 2) / 4;
    const int R = N % 8;
    const int Index = R <= 4 ? R : 8 - R;
    ASSERT_EQ(At(0, Y), RGB(10 * Index, 20 * Index, 30 * Index)) << Y;
    ASSERT_EQ(At(99, Y), At(0, Y));
  }
}

// Vertical stripes are composed row-wise, horizontal ones line by line: the same field turned by
// a quarter must give the same picture, also where the last stripe stops short of the edge and
// the cleared field with its outline shows through (the first frame's pen is solid).
TEST_F(GridTest, VerticalAndHorizontalFieldsAreTransposesOfEachOther) {
  for (int Right : {49, 50, 51, 52}) {
    TDrawGrid Across;
    TDrawGrid Down;
    Across.SetCoord(10, 10, Right, 30);
    Down.SetCoord(10, 10, 30, Right);
    Across.SetProperties(false, 0x102030, 0xF0C080, 1, 9, 50, false, false);
    Down.SetProperties(true, 0x102030, 0xF0C080, 1, 9, 50, false, false);
    Across.StartAnimation(30);
    Down.StartAnimation(30);
    ScreenBitmap->Canvas().Brush.Color = 0x0000FF;
    ScreenBitmap->Canvas().FillRect({0, 0, 100, 100});
    ResetBitmapTools();
    Across.DrawFrame();
    // Both fields lie on the same pixels of ScreenBitmap: keep the first before the second
    // composes there.
    const TBitmap& Shown = Across.FigureWindow->Surface();
    TBitmap A(Shown.Width(), Shown.Height());
    A.Canvas().StretchCopy({0, 0, A.Width(), A.Height()}, Shown, {0, 0, A.Width(), A.Height()});
    ResetBitmapTools(); // the pen the first frame of each starts with
    Down.DrawFrame();
    const TBitmap& D = Down.FigureWindow->Surface();
    ASSERT_EQ(A.Width(), D.Height());
    for (int Y = 0; Y < A.Height(); ++Y) {
      for (int X = 0; X < A.Width(); ++X) {
        ASSERT_EQ(A.Pixel(X, Y), D.Pixel(Y, X)) << Right << ": " << X << "," << Y;
        ASSERT_NE(A.Pixel(X, Y), 0x0000FFu) << "the field was not cleared at " << X;
      }
    }
    ResetBitmapTools();
  }
}

TEST_F(GridTest, CourseTakesTwiceColumnWidthPlusTwelveStepsOrElevenInverted) {
  const struct {
    int ColumnWidth;
    bool Invertion;
    TColor Color1, Color2;
    int Steps;
  } Cases[] = {
      {20, false, Black, White, 52},      {20, true, Black, White, 51},
      {1, false, Black, White, 16},       {5, true, White, Black, 21},
      {8, false, 0x336699, 0x336699, 28},
  };
  for (const auto& C : Cases) {
    Fig = std::make_unique<TDrawGrid>();
    ASSERT_TRUE(Fig->SetCoord(0, 0, 800, 600));
    ASSERT_TRUE(
        Fig->SetProperties(false, C.Color1, C.Color2, 4, C.ColumnWidth, 50, C.Invertion, false));
    Fig->StartAnimation(30);
    EXPECT_EQ(StepsToFinish(), C.Steps) << C.ColumnWidth << " " << C.Invertion;
    ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return !Fig->Active; }, 200));
    EXPECT_FALSE(Fig->Finished);
    EXPECT_FALSE(Fig->FigureWindow->isVisible());
  }
  // Equal colours: one colour everywhere, whatever the phase.
  EXPECT_EQ(Fig->FigureWindow->Surface().Pixel(0, 0), 0x336699u);
  EXPECT_EQ(Fig->FigureWindow->Surface().Pixel(555, 333), 0x336699u);
}

TEST_F(GridTest, FastStepsNeverSkipAFrame) {
  ASSERT_TRUE(Fig->SetCoord(0, 0, 400, 300));
  ASSERT_TRUE(Fig->SetProperties(false, Black, White, 2, 10, 5, false, false));
  Fig->StartAnimation(30);
  EXPECT_EQ(StepsToFinish(), 32);
  // One composed frame per step, each preceded by the 1 ms sleep of every draw tick.
  EXPECT_GE(Fake.Clock.TotalSlept(), 32);
}

TEST_F(GridTest, TooNarrowStripesAreRefusedWithAMessage) {
  const struct {
    TRect Coord;
    int ColumnCount, ColumnWidth;
  } Cases[] = {
      {{0, 0, 39, 100}, 2, 10},  // W = 1
      {{0, 0, 0, 100}, 2, 10},   // no width
      {{100, 0, 0, 100}, 2, 10}, // negative width
      {{0, 0, 400, 100}, 0, 10}, // no columns
      {{0, 0, 400, 100}, 2, 0},  // no ramp
  };
  for (const auto& C : Cases) {
    Fig = std::make_unique<TDrawGrid>();
    Fake.Dialogs.Shown.clear();
    Fig->SetCoord(C.Coord.Left, C.Coord.Top, C.Coord.Right, C.Coord.Bottom);
    Fig->SetProperties(false, Black, White, C.ColumnCount, C.ColumnWidth, 50, false, false);
    Fig->StartAnimation(30);
    EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Message, QStringLiteral("Error width or height")),
              1)
        << C.ColumnCount << " " << C.ColumnWidth << " " << C.Coord.Right;
    EXPECT_FALSE(Fig->Active);
    EXPECT_FALSE(Fig->TmDraw.Enabled() || Fig->TmStep.Enabled() || Fig->TmCheck.Enabled());
    Fake.Advance(500);
    EXPECT_FALSE(Fig->FigureWindow->isVisible());
  }
}

// The box is modal while timers run on: the sequencer may free the figure before it returns.
TEST_F(GridTest, FigureFreedWhileItsMessageIsOpenIsNotTouchedAfterwards) {
  Fig->SetCoord(0, 0, 10, 10);
  Fig->SetProperties(false, Black, White, 2, 10, 50, false, false);
  Fake.Dialogs.OnMessage = [this](const QString&) { Fig.reset(); };
  Fig->StartAnimation(30);
  EXPECT_EQ(Fig, nullptr);
  Fake.Dialogs.OnMessage = nullptr;
}

TEST_F(GridTest, ZeroStepIntervalKeepsTheFirstFrameForEver) {
  ASSERT_TRUE(Fig->SetCoord(0, 0, 400, 300));
  ASSERT_TRUE(Fig->SetProperties(false, Black, White, 2, 10, 0, false, false));
  Fig->StartAnimation(30);
  Fake.Advance(30);
  const TColor First = At(20, 10);
  EXPECT_NE(First, Black); // stripe 10 of a ramp of 10: full contrast
  Fake.Advance(20000);
  EXPECT_TRUE(Fig->Active);
  EXPECT_EQ(Fig->Phase, -3);
  EXPECT_EQ(At(20, 10), First);
  EXPECT_EQ(At(0, 10), Black);
  Fig->EndAnimation();
  Fake.Advance(100);
  EXPECT_FALSE(Fig->Active);
}

TEST_F(GridTest, ExtremePlacementsAreClippedToTheScreen) {
  const TRect Cases[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                         {-9488, -9616, 10512, 10384},
                         {INT_MAX - 100, 0, INT_MAX, 500}};
  // Negative counts and widths give positive stripe widths and a ramp that never turns.
  const std::pair<int, int> Columns[] = {{3, 7}, {-1, -1}};
  for (const auto& [Count, Width] : Columns) {
    for (const TRect& C : Cases) {
      for (bool Horizontal : {false, true}) {
        Fig = std::make_unique<TDrawGrid>();
        Fig->SetCoord(C.Left, C.Top, C.Right, C.Bottom);
        Fig->SetProperties(Horizontal, Black, White, Count, Width, 20, false, false);
        Fig->StartAnimation(30);
        Fake.Advance(300);
        const QRect G = Fig->FigureWindow->geometry();
        EXPECT_LE(G.width(), 1024);
        EXPECT_LE(G.height(), 768);
      }
    }
  }
  // A 20000 x 20000 field round the screen: the stripes reach every visible pixel.
  EXPECT_EQ(Fig->FigureWindow->geometry(), QRect(0, 0, 1, 1)); // the last case is off-screen
  Fig = std::make_unique<TDrawGrid>();
  Fig->SetCoordCenter({512, 384}, 20000, 20000);
  Fig->SetProperties(false, Black, White, 100, 10, 20, false, false);
  Fig->StartAnimation(30);
  Fake.Advance(30);
  EXPECT_EQ(Fig->FigureWindow->geometry(), QRect(0, 0, 1024, 768));
  EXPECT_NE(At(0, 0), At(20, 0));
}

} // namespace
