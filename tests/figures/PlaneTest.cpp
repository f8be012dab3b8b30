// The zooming chequerboard, on the virtual clock.
#include "FigureTestSupport.h"
#include "figures/ScreenBitmap.h"
#include "figures/TDrawPlane.h"
#include "platform/fake/TFakePlatform.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Runs TDrawPlane step by step and checks the sizes its cells take, where they are drawn and when
// the figure ends. A step changes the cell size by a percentage of that size, fixed by
// SetProperties from the mean of the two limits; past a limit the figure rests and then turns.
// Course moves the clock one step at a time and collects the sizes, while the drawing tests
// compare pixels of ScreenBitmap and the window. Finished comes with the last step, and Active is
// cleared later, by a check on its own timer.
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Grey = 0x808080;

struct PlaneTest : ::testing::Test {
  TFakePlatform Fake;
  TScreenBitmapScope Bitmap;
  std::unique_ptr<TDrawPlane> Fig = std::make_unique<TDrawPlane>();

  // The cell size after each step (every TmSizeStep ms from the start), up to and including the
  // one that finishes.
  std::vector<int> Course(int ALimit) {
    std::vector<int> Sizes;
    // ALimit keeps a figure that never finishes from looping for ever. The size is read after the
    // clock has moved, so the finishing step is included.
    while (!Fig->Finished && Fig->Active && int(Sizes.size()) < ALimit) {
      Fake.Advance(Fig->TmSizeStep);
      Sizes.push_back(Fig->CellSize);
    }
    return Sizes;
  }
  void FillScreen(TColor AColor) {
    // The brush keeps this colour afterwards.
    ScreenBitmap->Canvas().Brush.Color = AColor;
    ScreenBitmap->Canvas().FillRect({0, 0, ScreenBitmap->Width(), ScreenBitmap->Height()});
  }
};

TEST_F(PlaneTest, WorkedExampleZoomsWithRestsAndFinishesAfter205Steps) {
  ASSERT_TRUE(Fig->SetCoord(0, 0, 1024, 768));
  ASSERT_TRUE(Fig->SetProperties(Red, Blue, 40, 450, 30, 30, 8, false));
  // The mean of 40 and 450 is 245, and a step of 30 is 100 * 30 / 245, about 12.24 percent. From
  // 40 that gives 4.9, rounded to 5, so the first size is 45.
  EXPECT_EQ(Fig->SizeRatio, 3000.0L / 245);
  Fig->StartAnimation(30);
  const std::vector<int> Sizes = Course(1000);
  const std::vector<int> Growth = {45,  51,  57,  64,  72,  81,  91,  102, 114, 128, 144,
                                   162, 182, 204, 229, 257, 288, 323, 363, 407, 457};
  ASSERT_EQ(Sizes.size(), 205u);
  EXPECT_EQ(std::vector<int>(Sizes.begin(), Sizes.begin() + 21), Growth);
  // 457 is the first size past 450. It is held for five more steps, then shrinking starts with 457
  // - 56 = 401.
  EXPECT_EQ(std::vector<int>(Sizes.begin() + 21, Sizes.begin() + 26), std::vector<int>(5, 457));
  EXPECT_EQ(std::vector<int>(Sizes.begin() + 26, Sizes.begin() + 30),
            (std::vector<int>{401, 352, 309, 271}));
  // Limits are tested after a step, so sizes overshoot them: 44 goes down by 5 to 39, and a later
  // climb goes from 446, still under 450, up by 55 to 501.
  EXPECT_TRUE(std::find(Sizes.begin(), Sizes.end(), 39) != Sizes.end());
  EXPECT_TRUE(std::find(Sizes.begin(), Sizes.end(), 501) != Sizes.end());
  EXPECT_EQ(Fig->Turns, 8);
  ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return !Fig->Active; }, 100));
  EXPECT_FALSE(Fig->FigureWindow->isVisible());
}

TEST_F(PlaneTest, ChequerboardIsCentredWithColor2AndOddSizesDrawOneLarger) {
  FillScreen(Grey);
  ASSERT_TRUE(Fig->SetCoord(100, 100, 301, 201)); // centre (200, 150)
  ASSERT_TRUE(Fig->SetProperties(Red, Blue, 21, 100, 0, 1, 1, false));
  Fig->StartAnimation(30);
  // One draw, but no size step yet, as those come every 100 ms; the size is still the 21 it
  // started with.
  Fake.Advance(30);
  EXPECT_EQ(Fig->CellSize, 21);
  // Cells of 22: the centre cell spans 189 .. 210 both ways round (200, 150) in x, 139 .. 160 in y.
  const TBitmap& Surface = Fig->FigureWindow->Surface();
  // A cell has Color2 when its column and row add up to an even number, counted from the centre
  // cell. Pixel (211, 161) is in column 1, row 1 and so is blue; (211, 150) is in column 1, row 0
  // and is red.
  const struct {
    int X, Y;
    TColor Color;
  } Pixels[] = {{189, 139, Blue}, {210, 160, Blue}, {211, 150, Red},
                {188, 150, Red},  {200, 138, Red},  {200, 161, Red},
                {211, 161, Blue}, {100, 100, Red},  {300, 200, Red}};
  for (const auto& P : Pixels) {
    EXPECT_EQ(Surface.Pixel(P.X - 100, P.Y - 100), P.Color) << P.X << "," << P.Y;
    EXPECT_EQ(ScreenBitmap->Pixel(P.X, P.Y), P.Color) << P.X << "," << P.Y;
  }
  // Cells that stick out are filled whole on ScreenBitmap, and no further.
  EXPECT_EQ(ScreenBitmap->Pixel(79, 150), Red); // column -5 spans 79 .. 100
  EXPECT_EQ(ScreenBitmap->Pixel(78, 150), Grey);
  EXPECT_EQ(ScreenBitmap->Pixel(200, 95), Blue); // row -2 spans 95 .. 116
  EXPECT_EQ(ScreenBitmap->Pixel(200, 94), Grey);
  EXPECT_EQ(ScreenBitmap->Pixel(320, 150), Red); // column 5 spans 299 .. 320
  EXPECT_EQ(ScreenBitmap->Pixel(321, 150), Grey);
}

TEST_F(PlaneTest, StepsRoundHalvesToEven) {
  // Ratio 50 %: size 5 steps by 2.5 -> 2, size 7 by 3.5 -> 4; size 1 by 0.5 -> 0 never moves.
  ASSERT_TRUE(Fig->SetProperties(Red, Blue, 5, 11, 10, 4, 1, false));
  Fig->StartAnimation(30);
  EXPECT_EQ(Course(2), (std::vector<int>{7, 11}));
  Fig = std::make_unique<TDrawPlane>();
  // The mean of 1 and 3 is 2, so a step of 1 is again 50 percent.
  ASSERT_TRUE(Fig->SetProperties(Red, Blue, 1, 3, 10, 1, 1, false));
  Fig->StartAnimation(30);
  EXPECT_EQ(Course(50), std::vector<int>(50, 1));
  EXPECT_TRUE(Fig->Active);
}

TEST_F(PlaneTest, CountMoveDecidesTheEnd) {
  // Reaching a limit costs one step and the rest after it five, so one turn takes 6 steps and two
  // take 12. With limits 300 and 100 the first step is already past the maximum. A count of 0 ends
  // at the first step, and -1 is never reached.
  const struct {
    int Min, Max, CountMove;
    std::size_t Steps; // 0: never finishes
  } Cases[] = {{40, 450, 0, 1}, {100, 100, 2, 12}, {300, 100, 1, 6}, {40, 450, -1, 0}};
  for (const auto& C : Cases) {
    Fig = std::make_unique<TDrawPlane>();
    ASSERT_TRUE(Fig->SetProperties(Red, Blue, C.Min, C.Max, 10, 5, C.CountMove, false));
    Fig->StartAnimation(30);
    const std::vector<int> Sizes = Course(500);
    EXPECT_EQ(Sizes.size(), C.Steps == 0 ? 500u : C.Steps) << C.Min << " " << C.CountMove;
    EXPECT_EQ(Fig->Finished, C.Steps != 0);
  }
}

TEST_F(PlaneTest, ZeroMeanSizeIsRefusedAndTheFigureEndsAtOnce) {
  // The mean is taken in whole numbers: -1 and 2 add up to 1, and half of that is 0, which cannot
  // be divided by.
  for (const auto& [Min, Max] : {std::pair{0, 0}, std::pair{1, -1}, std::pair{-1, 2}}) {
    Fig = std::make_unique<TDrawPlane>();
    EXPECT_FALSE(Fig->SetProperties(Red, Blue, Min, Max, 10, 5, 4, false));
    Fig->StartAnimation(30);
    EXPECT_FALSE(Fig->Active);
    EXPECT_FALSE(Fig->TmDraw.Enabled() || Fig->TmStep.Enabled() || Fig->TmCheck.Enabled());
    Fake.Advance(200);
    EXPECT_FALSE(Fig->FigureWindow->isVisible());
  }
}

TEST_F(PlaneTest, CellsBelowOnePixelDrawNothing) {
  FillScreen(Grey);
  ASSERT_TRUE(Fig->SetCoord(0, 0, 1024, 768));
  ASSERT_TRUE(Fig->SetProperties(Red, Blue, -5, 10, 10, 1, 2, false));
  Fig->StartAnimation(30);
  Fake.Advance(1000);
  EXPECT_EQ(ScreenBitmap->Pixel(512, 384), Grey);
  EXPECT_EQ(ScreenBitmap->Pixel(0, 0), Grey);
  // A step is a share of the size, so from -5 it leads away from zero and the maximum of 10 is not
  // reached; the figure has to be ended by hand.
  Fig->EndAnimation();
  Fake.Advance(100);
  EXPECT_FALSE(Fig->Active);
}

TEST_F(PlaneTest, ExtremeSizesAndPlacementsStayFinite) {
  const TRect Places[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                          {-9488, -9616, 10512, 10384},
                          {INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX}};
  // Two INT_MAX limits add up to more than an int holds, while INT_MIN and INT_MAX have a mean of
  // 0 and are refused. Return values are therefore not checked.
  const std::pair<int, int> Sizes[] = {
      {1, 2}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {2, INT_MAX}};
  for (const TRect& P : Places) {
    for (const auto& [Min, Max] : Sizes) {
      Fig = std::make_unique<TDrawPlane>();
      Fig->SetCoord(P.Left, P.Top, P.Right, P.Bottom);
      Fig->SetProperties(Red, Blue, Min, Max, 10, INT_MAX, 50, false);
      Fig->StartAnimation(30);
      // Thirty steps of 10 ms, enough for sizes to run far past the screen; the window must still
      // fit within 1024 x 768.
      Fake.Advance(300);
      const QRect G = Fig->FigureWindow->geometry();
      EXPECT_LE(G.width(), 1024);
      EXPECT_LE(G.height(), 768);
    }
  }
}

} // namespace
