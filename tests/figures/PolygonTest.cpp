// The breathing square or circle on its fading background, on the virtual clock.
#include "FigureTestSupport.h"
#include "figures/ScreenBitmap.h"
#include "figures/TDrawPolygon.h"
#include "platform/fake/TFakePlatform.h"

#include <QPointer>
#include <climits>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks a TDrawPolygon figure, whose side length and two colours change on separate timers. A
// test sets the place and properties, starts the figure and advances the fake clock to a chosen
// millisecond between ticks; it then reads the size, turn count and colours, or pixels of the
// window. Setters come before StartAnimation because a running figure refuses them. Either the
// turn count or the fade can raise Finished, and a check every 100 ms then clears Active, so tests
// for the end allow for that delay.
struct PolygonTest : ::testing::Test {
  TFakePlatform Fake;
  TScreenBitmapScope Bitmap;
  std::unique_ptr<TDrawPolygon> Fig = std::make_unique<TDrawPolygon>();

  // Takes window coordinates, not screen ones: with the figure placed at (100, 100), its centre
  // (250, 250) is read as (150, 150).
  TColor At(int AX, int AY) const { return Fig->FigureWindow->Surface().Pixel(AX, AY); }
  // Black background, white square of 200 shrinking to 100 and back, fading the other way.
  void WorkedExample() {
    ASSERT_TRUE(Fig->SetCoord(100, 100, 400, 400));
    // Both timers tick at 50 ms in steps of 1, so size and colours move together. CounMove 2 ends
    // the run after one shrink and one growth, and the repeating colour keeps the fade from ending
    // it earlier.
    ASSERT_TRUE(Fig->SetProperties(Black, White, 100, 200, 50, 1, 50, 1, 0, 2, false, true, true));
  }
};

TEST_F(PolygonTest, WorkedExampleShrinksGrowsAndFinishesAfterTwoTurns) {
  WorkedExample();
  Fig->StartAnimation(30);
  // The first frame comes at 30 ms, before the first ticks at 50 ms, so it shows the starting size
  // and pure colours.
  Fake.Advance(30);
  const TBitmap& Surface = Fig->FigureWindow->Surface();
  ASSERT_EQ(Surface.Width(), 300);
  ASSERT_EQ(Surface.Height(), 300);
  EXPECT_TRUE(Fig->FigureWindow->isVisible());
  // Square of side 200 round the centre (250, 250): window pixels 50..249.
  EXPECT_EQ(At(50, 50), White);
  EXPECT_EQ(At(249, 249), White);
  EXPECT_EQ(At(49, 150), Black);
  EXPECT_EQ(At(250, 150), Black);

  // After 100 size and colour ticks (the last frame drawn at 5010 ms): side 100, background
  // lightened to 100, square darkened to 155.
  Fake.Advance(5025 - 30);
  EXPECT_EQ(Fig->PolygonSize, 100);
  // The size has arrived at its minimum, but the turn is counted only on the next tick, at 5050
  // ms.
  EXPECT_EQ(Fig->Turns, 0);
  EXPECT_EQ(At(100, 100), RGB(155, 155, 155));
  EXPECT_EQ(At(199, 199), RGB(155, 155, 155));
  EXPECT_EQ(At(99, 150), RGB(100, 100, 100));
  EXPECT_EQ(At(200, 150), RGB(100, 100, 100));

  // 101 ticks down including the turn, 101 up: the second turn comes at 202 x 50 ms.
  Fake.Advance(10099 - 5025);
  EXPECT_TRUE(Fig->Active);
  EXPECT_EQ(Fig->Turns, 1);
  EXPECT_EQ(Fig->PolygonSize, 200);
  EXPECT_TRUE(Fake.Clock.AdvanceUntil([&] { return !Fig->Active; }, 101));
  EXPECT_EQ(Fig->PolygonSize, 200);
  EXPECT_FALSE(Fig->FigureWindow->isVisible());
  EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
}

TEST_F(PolygonTest, SizeCourseEdgeCases) {
  struct TCase {
    const char* Name;
    int MinWidth, MaxWidth, SizeStep, CounMove;
    int Ticks;       // size ticks run
    bool Finished;   // after them
    int Size, Turns; // after them
  };
  // The size starts at the maximum and shrinks first. With 110, 100 and a step of 5 it goes 105,
  // 100 and then turns on tick 3. With the minimum above the maximum each step overshoots at once,
  // so it jumps 100 -> 150 -> 100 -> 150 and turns on each tick.
  const TCase Cases[] = {
      {"negative CounMove ends at the first tick", 100, 200, 1, -1, 1, true, 199, 0},
      {"CounMove 0 never ends and counts nothing", 100, 120, 10, 0, 50, false, 100, 0},
      {"min above max jumps between the limits", 150, 100, 5, 3, 2, false, 100, 2},
      {"min above max: third jump is the third turn", 150, 100, 5, 3, 3, true, 150, 3},
      {"step 0 never moves or turns", 100, 200, 0, 1, 500, false, 200, 0},
      {"limit reached by a full step is held one tick", 100, 110, 5, 1, 2, false, 100, 0},
      {"then turns", 100, 110, 5, 1, 3, true, 100, 1},
  };
  for (const TCase& C : Cases) {
    TDrawPolygon P;
    P.SetCoord(0, 0, 300, 300);
    // A colour interval of 0 keeps the fade out of the run, so Finished can come only from the
    // size course.
    P.SetProperties(Black, White, C.MinWidth, C.MaxWidth, 10, C.SizeStep, 0, 1, 0, C.CounMove,
                    false, false, false);
    P.StartAnimation(30);
    Fake.Advance(std::int64_t(C.Ticks) * 10);
    // The check timer runs at 100 ms; look before it can have cleared the flag.
    EXPECT_EQ(P.Finished || !P.Active, C.Finished) << C.Name;
    // For CounMove 0 the size repeats 110, 100, 100, 110, 120, 120 over six ticks. Tick 50 is the
    // second of such a round, hence 100.
    EXPECT_EQ(P.PolygonSize, C.Size) << C.Name;
    EXPECT_EQ(P.Turns, C.Turns) << C.Name;
  }
}

TEST_F(PolygonTest, ColourFadeStopsAtItsLimitsAndEndsTheFigure) {
  struct TCase {
    const char* Name;
    TColor Color1, Color2;
    bool Invert;
    int FinishTick;
    TColor Back, Shape; // when finished
  };
  // The fade finishes on the tick when neither colour has anywhere left to go. In the first case
  // the background is black after one tick, while the shape runs 100, 200, 254 and decides on tick
  // 3. In the last, the background runs 100, 200, 255 as the shape falls 155, 55, 0.
  const TCase Cases[] = {
      // Without Invert the shape stops at 254, not at white.
      {"shape to 254", RGB(10, 20, 30), Black, false, 3, Black, RGB(254, 254, 254)},
      {"white shape drops to 254", Black, White, false, 1, Black, RGB(254, 254, 254)},
      // With Invert the background goes all the way to 255.
      {"background to 255", Black, White, true, 3, White, Black},
  };
  for (const TCase& C : Cases) {
    TDrawPolygon P;
    P.SetCoord(0, 0, 100, 100);
    P.SetProperties(C.Color1, C.Color2, 10, 50, 0, 1, 10, 100, 0, 0, false, false, C.Invert);
    P.StartAnimation(30);
    // Stops one tick short; for a FinishTick of 1 the clock does not move and the figure has only
    // just been started.
    Fake.Advance(std::int64_t(C.FinishTick - 1) * 10);
    EXPECT_FALSE(P.Finished) << C.Name;
    Fake.Advance(10);
    EXPECT_TRUE(P.Finished) << C.Name;
    EXPECT_EQ(P.Back.Color(), C.Back) << C.Name;
    EXPECT_EQ(P.Shape.Color(), C.Shape) << C.Name;
    EXPECT_TRUE(Fake.Clock.AdvanceUntil([&] { return !P.Active; }, 100)) << C.Name;
  }
}

TEST_F(PolygonTest, RepeatingColourRunsTheFadeBackAndForth) {
  Fig->SetCoord(0, 0, 100, 100);
  Fig->SetProperties(RGB(100, 100, 100), RGB(200, 200, 200), 10, 50, 0, 1, 10, 60, 0, 0, false,
                     true, false);
  Fig->StartAnimation(30);
  // Away: background 100 -> 40 -> 0 (held), shape 200 -> 254 (held): the second tick flips.
  Fake.Advance(20);
  EXPECT_TRUE(Fig->ColorReturning);
  EXPECT_EQ(Fig->Back.R, 0);
  EXPECT_EQ(Fig->Shape.R, 254);
  // Back: background 0 -> 60 -> 100 (held), shape 254 -> 200 (held): flips again.
  Fake.Advance(20);
  EXPECT_FALSE(Fig->ColorReturning);
  EXPECT_EQ(Fig->Back.R, 100);
  EXPECT_EQ(Fig->Shape.R, 200);
  // Another 6000 colour ticks: a fade that turns round at its limits must never finish the figure,
  // unlike the single fades tested above.
  Fake.Advance(60000);
  EXPECT_TRUE(Fig->Active);
}

TEST_F(PolygonTest, OddSizeDrawsOneSmallerAndOnlyModeOneIsAnOutlinedCircle) {
  struct TCase {
    int Mode;
    bool Circle;
  };
  // Modes 2 and 7 must draw the same plain square as 0; no value but 1 selects the circle.
  for (const TCase C : {TCase{0, false}, TCase{2, false}, TCase{7, false}, TCase{1, true}}) {
    TDrawPolygon P;
    // Centre (50, 50); side 51 gives the box (25, 25, 75, 75): 50 pixels.
    P.SetCoord(0, 0, 100, 100);
    P.SetProperties(RGB(0, 0, 255), RGB(0, 255, 0), 51, 51, 0, 1, 0, 1, C.Mode, 0, false, false,
                    false);
    P.StartAnimation(30);
    Fake.Advance(30);
    const TBitmap& S = P.FigureWindow->Surface();
    int Row = 0;
    for (int X = 0; X < S.Width(); ++X) {
      // Counts whatever is not background, so the black outline of the circle is included and both
      // shapes give the same 50 pixels.
      Row += S.Pixel(X, 50) != RGB(0, 0, 255) ? 1 : 0;
    }
    EXPECT_EQ(Row, 50) << C.Mode;
    EXPECT_EQ(S.Pixel(50, 50), RGB(0, 255, 0)) << C.Mode;
    if (C.Circle) {
      EXPECT_EQ(S.Pixel(25, 50), Black) << "outline";
      EXPECT_EQ(S.Pixel(74, 50), Black) << "outline";
      // The pixel lies inside the bounding box but outside the circle, so background here tells a
      // circle from a square.
      EXPECT_EQ(S.Pixel(26, 26), RGB(0, 0, 255)) << "corner outside the circle";
    } else {
      EXPECT_EQ(S.Pixel(25, 50), RGB(0, 255, 0)) << C.Mode;
      EXPECT_EQ(S.Pixel(25, 25), RGB(0, 255, 0)) << C.Mode;
      EXPECT_EQ(S.Pixel(74, 74), RGB(0, 255, 0)) << C.Mode;
    }
  }
}

TEST_F(PolygonTest, PauseFreezesTheFrameAndResumeGoesOnFromIt) {
  WorkedExample();
  Fig->StartAnimation(30);
  Fake.Advance(1010);
  // Twenty size ticks have run by 1000 ms, so the side is 200 - 20 = 180.
  const int Size = Fig->PolygonSize;
  const TColor Centre = At(150, 150);
  Fig->ContinueAnimation(false);
  EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
  Fake.Advance(20000);
  EXPECT_TRUE(Fig->Active);
  EXPECT_TRUE(Fig->FigureWindow->isVisible());
  EXPECT_EQ(Fig->PolygonSize, Size);
  EXPECT_EQ(At(150, 150), Centre);
  // Resumed timers count a full interval afresh.
  Fig->ContinueAnimation(true);
  Fake.Advance(49);
  EXPECT_EQ(Fig->PolygonSize, Size);
  Fake.Advance(1);
  EXPECT_EQ(Fig->PolygonSize, Size - 1);
}

TEST_F(PolygonTest, RefusesChangesWhileActiveAndKeepsSizeAndColoursOnRestart) {
  WorkedExample();
  Fig->StartAnimation(30);
  EXPECT_FALSE(Fig->SetCoord(0, 0, 10, 10));
  EXPECT_FALSE(Fig->SetCoordCenter(TPoint{5, 5}, 10, 10));
  EXPECT_FALSE(Fig->SetProperties(White, Black, 1, 2, 3, 4, 5, 6, 1, 8, true, false, false));
  EXPECT_EQ(Fig->Left, 100);
  EXPECT_EQ(Fig->CenterX, 250);
  EXPECT_EQ(Fig->PolygonMaxWidth, 200);
  EXPECT_EQ(Fig->Color1, Black);
  // Well past the second turn at 10100 ms and the check that follows within 100 ms, so the figure
  // is at rest and may be started again.
  Fake.Advance(11000);
  ASSERT_FALSE(Fig->Active);
  // A restart begins where the last course stood: the size and colours are not reset.
  const int BackR = Fig->Back.R;
  Fig->StartAnimation(30);
  EXPECT_TRUE(Fig->Active);
  // The turn count is the part that does start over; otherwise the two turns already made would
  // end the new run at once.
  EXPECT_EQ(Fig->Turns, 0);
  EXPECT_EQ(Fig->PolygonSize, 200);
  EXPECT_EQ(Fig->Back.R, BackR);
}

TEST_F(PolygonTest, RepeatingKeepsTheLastFrameShowing) {
  Fig->SetCoord(0, 0, 100, 100);
  // The side goes 50, 30, 10 and turns on the third tick, which ends the run with CounMove 1. The
  // ninth value, Repeating, is what leaves the window open afterwards.
  Fig->SetProperties(Black, White, 10, 50, 10, 20, 0, 1, 0, 1, true, false, false);
  Fig->StartAnimation(30);
  EXPECT_TRUE(Fake.Clock.AdvanceUntil([&] { return !Fig->Active; }, 200));
  EXPECT_TRUE(Fig->FigureWindow->isVisible());
  EXPECT_EQ(At(50, 50), White);
}

TEST_F(PolygonTest, DestroyWhileRunningFreesWindowAndTimersAndResetsTheTools) {
  WorkedExample();
  // Replaces the properties of the worked example, which is allowed because the figure has not
  // started. Mode 1 brings in the outlined circle.
  Fig->SetProperties(Black, White, 100, 200, 50, 1, 50, 1, 1, 2, false, true, true);
  Fig->StartAnimation(30);
  Fake.Advance(300);
  // Puts values in the shared tools that differ from the expected defaults, so the checks below
  // cannot pass unless the destructor resets them.
  ScreenBitmap->Canvas().Pen = TPen{0x123456, 7, TPenStyle::Dot};
  ScreenBitmap->Canvas().Brush.Color = 0x654321;
  QPointer<TFigureWindow> Window = Fig->FigureWindow.get();
  Fig.reset();
  EXPECT_TRUE(Window.isNull());
  EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
  // The canvas belongs to the shared bitmap, not to the figure, so it can still be read after the
  // figure is gone.
  const TCanvas& Canvas = ScreenBitmap->Canvas();
  EXPECT_EQ(Canvas.Pen.Color, Black);
  EXPECT_EQ(Canvas.Pen.Width, 1);
  EXPECT_EQ(Canvas.Pen.Style, TPenStyle::Solid);
  EXPECT_EQ(Canvas.Brush.Color, White);
}

TEST_F(PolygonTest, ExtremeValuesStayDefined) {
  const int Max = INT_MAX;
  const int Min = INT_MIN;
  Fig->SetCoord(Min, Min, Max, Max);
  // The centre is (INT_MIN + INT_MAX) / 2 = -1 / 2, cut to 0. Added as plain ints, edges near the
  // same end of the range would overflow.
  EXPECT_EQ(Fig->CenterX, 0);
  Fig->SetCoordCenter(TPoint{Max, Min}, Max, Max);
  EXPECT_EQ(Fig->Right, Max);
  EXPECT_EQ(Fig->Top, Min);
  Fig->SetCoord(-10000, -10000, 10000, 10000);
  // CounMove 0 and a repeating colour rule out a normal end, so Active must hold however far the
  // steps of INT_MAX and INT_MIN overshoot.
  Fig->SetProperties(Black, White, Min, Max, 10, Max, 10, Min, 1, 0, false, true, false);
  Fig->StartAnimation(30);
  Fake.Advance(500);
  EXPECT_TRUE(Fig->Active);
  Fig.reset();
  auto Other = std::make_unique<TDrawPolygon>();
  Other->SetCoord(0, 0, 20, 20);
  // The opposite mix: the minimum above the maximum, a negative size step and a huge colour step,
  // with the fade inverted and a square instead of a circle.
  Other->SetProperties(White, Black, Max, Min, 10, Min, 10, Max, 0, 0, false, true, true);
  Other->StartAnimation(30);
  Fake.Advance(500);
  EXPECT_TRUE(Other->Active);
}

} // namespace
