// The fading field with a dot running round a square or circle, on the virtual clock.
#include "FigureTestSupport.h"
#include "figures/ScreenBitmap.h"
#include "figures/TDrawIntro.h"
#include "platform/fake/TFakePlatform.h"

#include <QPointer>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Drives a TDrawIntro figure through its settings and timers, then compares its fields and window
// pixels with values worked out by hand. Most tests fill a TParams, pass it to Configure and call
// StartAnimation, in that order, because a running figure refuses new settings. After that, some
// move the fake clock so that the figure's own timers fire, while others call TmStepTimer directly
// and leave the clock still. A run ends in two stages: a step or colour tick raises Finished, and
// a later check clears Active.
constexpr TColor Red = RGB(255, 0, 0);
constexpr TColor Blue = RGB(0, 0, 255);

// Defaults give a blue field with a red path and intervals of 0. The tests that call TmStepTimer
// by hand keep TmSizeStep at 0 and never advance the clock, so the dot moves once per call.
struct TParams {
  TColor Color1 = Blue;
  TColor Color2 = Red;
  int IntroRectSize = 1;
  int IntroRectWidth = 100;
  int TmSizeStep = 0;
  int SizeStep = 0;
  int TmColorSizeStep = 0;
  int ColorSizeStep = 0;
  int Mode = 0;
  int CounMove = 0;
  long double Angle = 0;
  bool Repeating = false;
  bool RepeatingColor = false;
  bool InvertDirect = false;
  bool Invert = false;
};

// Placed at (100, 100, 300, 300): centre (200, 200); a width of 100 gives the path
// (150, 150, 250, 250).
void Configure(TDrawIntro& AFig, const TParams& P) {
  // ASSERT_TRUE leaves only this function when it fails. The calling test still goes on, with a
  // figure that is not fully set up.
  ASSERT_TRUE(AFig.SetCoord(100, 100, 300, 300));
  ASSERT_TRUE(AFig.SetProperties(P.Color1, P.Color2, P.IntroRectSize, P.IntroRectWidth,
                                 P.TmSizeStep, P.SizeStep, P.TmColorSizeStep, P.ColorSizeStep,
                                 P.Mode, P.CounMove, P.Angle, P.Repeating, P.RepeatingColor,
                                 P.InvertDirect, P.Invert));
}

struct IntroTest : ::testing::Test {
  // Members are destroyed in reverse order, so Fig goes first. Its destructor still resets the
  // tools of ScreenBitmap and frees its timers, so keep the platform and the bitmap declared above
  // it.
  TFakePlatform Fake;
  TScreenBitmapScope Bitmap;
  std::unique_ptr<TDrawIntro> Fig = std::make_unique<TDrawIntro>();

  // Window pixel at a screen point.
  TColor At(int AX, int AY) const { return Fig->FigureWindow->Surface().Pixel(AX - 100, AY - 100); }
};

TEST_F(IntroTest, FadeEndsTheFigureAtTheFirstTickThatChangesNothing) {
  struct TCase {
    const char* Name;
    TColor Color1;
    bool Invert;
    int FinishTick;
  };
  const TCase Cases[] = {
      {"white to black: 255 changes, the 256th tick finishes", White, false, 256},
      {"black to white with Invert", Black, true, 256},
      {"black without Invert: nothing to fade", Black, false, 1},
  };
  for (const TCase& C : Cases) {
    // A new figure for each case, since the faded colour survives a restart and would leak into
    // the next case.
    TDrawIntro I;
    TParams P;
    P.Color1 = C.Color1;
    P.Invert = C.Invert;
    P.TmColorSizeStep = 50;
    P.ColorSizeStep = 1;
    Configure(I, P);
    I.StartAnimation(30);
    const std::int64_t Start = Fake.Clock.Now();
    // Stops 1 ms short of the finishing tick: 256 x 50 - 1 = 12799 ms for the full fades, 49 ms
    // for the black field that has nothing to fade.
    Fake.Advance(std::int64_t(C.FinishTick) * 50 - 1);
    EXPECT_TRUE(I.Active && !I.Finished) << C.Name;
    // One millisecond reaches the finishing tick, and up to 100 more pass before the check clears
    // Active, hence 101.
    EXPECT_TRUE(Fake.Clock.AdvanceUntil([&] { return !I.Active; }, 101)) << C.Name;
    EXPECT_LE(Fake.Clock.Now() - Start, std::int64_t(C.FinishTick) * 50 + 100) << C.Name;
    EXPECT_EQ(I.Cur.Color(), C.Invert ? White : Black) << C.Name;
    EXPECT_FALSE(I.FigureWindow->isVisible()) << C.Name;
  }
}

TEST_F(IntroTest, FieldShowsTheFadeOutlineAndDot) {
  TParams P;
  P.Color1 = White;
  P.TmColorSizeStep = 50;
  P.ColorSizeStep = 1;
  P.IntroRectSize = 5;
  Configure(*Fig, P);
  Fig->StartAnimation(30);
  // The frame of 6390 ms shows the field after 127 colour ticks.
  Fake.Advance(6400);
  // 255 - 127 = 128. Colour tick 128 has also run by 6400 ms, but the next frame is not due until
  // 6420 ms, so the window still shows the earlier value.
  EXPECT_EQ(At(105, 105), RGB(128, 128, 128));
  EXPECT_EQ(At(200, 200), RGB(128, 128, 128));
  EXPECT_EQ(At(200, 150), Red); // top edge of the path
  EXPECT_EQ(At(150, 200), Red); // left edge
  // The white dot sits on the top-left corner: h = 2, box (147, 147, 153, 153).
  int Row = 0;
  int Column = 0;
  // The scan runs well past the dot on both sides, so a total of 6 also rules out stray white
  // pixels elsewhere on these two lines. The box covers 147 to 152, its right and bottom edges
  // being exclusive.
  for (int D = 130; D < 170; ++D) {
    Row += At(D, 150) == White ? 1 : 0;
    Column += At(150, D) == White ? 1 : 0;
  }
  EXPECT_EQ(Row, 6);
  EXPECT_EQ(Column, 6);
  EXPECT_EQ(At(147, 147), White);
  EXPECT_EQ(At(152, 152), White);
  EXPECT_NE(At(153, 150), White);
  EXPECT_NE(At(146, 150), White);
}

TEST_F(IntroTest, InvertDrawsABlackDot) {
  TParams P;
  P.Invert = true;
  P.IntroRectSize = 5;
  Configure(*Fig, P);
  Fig->StartAnimation(30);
  // The first frame comes after one 30 ms interval; the window is read only once it has been
  // drawn.
  Fake.Advance(30);
  EXPECT_EQ(At(150, 150), Black);
  EXPECT_EQ(At(147, 152), Black);
}

TEST_F(IntroTest, SquareRunGoesClockwiseAndInvertDirectCounterClockwise) {
  struct TCase {
    bool InvertDirect;
    std::vector<TPoint> Corners;
  };
  const TCase Cases[] = {
      {false, {{250, 150}, {250, 250}, {150, 250}, {150, 150}, {250, 150}}},
      {true, {{150, 250}, {250, 250}, {250, 150}, {150, 150}, {150, 250}}},
  };
  for (const TCase& C : Cases) {
    TDrawIntro I;
    TParams P;
    P.SizeStep = 10;
    // Far more than the five turns made below, so the run cannot finish while corners are being
    // collected.
    P.CounMove = 100;
    P.InvertDirect = C.InvertDirect;
    Configure(I, P);
    I.StartAnimation(30);
    ASSERT_EQ(I.PathRect, (TRect{150, 150, 250, 250}));
    EXPECT_EQ(TPoint(I.DotX, I.DotY), (TPoint{150, 150}));
    std::vector<TPoint> Corners;
    std::vector<int> TurnTicks;
    for (int Tick = 1; Tick <= 55; ++Tick) {
      const int Count = I.MoveCount;
      I.TmStepTimer();
      // A changed MoveCount marks the tick on which the dot turns. The dot has not left the corner
      // yet at that point, so its position is the corner itself.
      if (I.MoveCount != Count) {
        Corners.push_back({I.DotX, I.DotY});
        TurnTicks.push_back(Tick);
      }
    }
    EXPECT_EQ(Corners, C.Corners) << C.InvertDirect;
    // Ten steps reach the corner exactly; the dot holds it one tick and turns there.
    EXPECT_EQ(TurnTicks, (std::vector<int>{11, 22, 33, 44, 55})) << C.InvertDirect;
  }
}

// A tick that overshoots must count a single edge, however many sides the step would span. In both
// cases each tick therefore lands on the next corner, and four ticks use up CounMove = 4.
TEST_F(IntroTest, CornersCountOneEdgeEachWhenTheStepOvershoots) {
  struct TCase {
    const char* Name;
    int IntroRectWidth, SizeStep;
  };
  const TCase Cases[] = {
      {"path shrunk to the centre point", 0, 1},
      {"step larger than the side", 100, 500},
  };
  for (const TCase& C : Cases) {
    TDrawIntro I;
    TParams P;
    P.IntroRectWidth = C.IntroRectWidth;
    P.TmSizeStep = 50;
    P.SizeStep = C.SizeStep;
    P.CounMove = 4;
    Configure(I, P);
    I.StartAnimation(30);
    // Step ticks fall at 50, 100 and 150 ms, so three edges are counted; the fourth comes at
    // exactly 200 ms.
    Fake.Advance(199);
    EXPECT_EQ(I.MoveCount, 3) << C.Name;
    EXPECT_TRUE(I.Active && !I.Finished) << C.Name;
    Fake.Advance(1);
    // The 100 ms check can fall due at the same moment as the fourth step. Either Finished is
    // still up or the check has already cleared Active, and both are accepted.
    EXPECT_TRUE(I.Finished || !I.Active) << C.Name;
    EXPECT_TRUE(Fake.Clock.AdvanceUntil([&] { return !I.Active; }, 100)) << C.Name;
  }
}

// One unit of SizeStep is 0.0174 rad, so a lap is 360 x 0.0174 = 6.264 rad. Steps of 1, 2 and 5
// reach it on the exact tick, but the sum for 3 falls a hair short after 120 ticks and needs one
// more. These tick numbers depend on the angle being summed in long double.
TEST_F(IntroTest, CircleLapIsCountedInExtendedPrecision) {
  struct TCase {
    int SizeStep;
    int LapTick;
  };
  // With SizeStep 3 the angle after 120 ticks lies just below 6.264.
  for (const TCase C : {TCase{1, 360}, TCase{2, 180}, TCase{3, 121}, TCase{5, 72}}) {
    for (const bool Backwards : {false, true}) {
      TDrawIntro I;
      TParams P;
      P.Mode = 1;
      P.SizeStep = C.SizeStep;
      P.CounMove = 1;
      P.InvertDirect = Backwards;
      Configure(I, P);
      I.StartAnimation(30);
      for (int Tick = 1; Tick < C.LapTick; ++Tick) {
        I.TmStepTimer();
      }
      EXPECT_EQ(I.MoveCount, 0) << C.SizeStep << Backwards;
      EXPECT_FALSE(I.Finished) << C.SizeStep << Backwards;
      I.TmStepTimer();
      EXPECT_EQ(I.MoveCount, 1) << C.SizeStep << Backwards;
      EXPECT_TRUE(I.Finished) << C.SizeStep << Backwards;
      // The lap wraps to a small remainder of the direction's sign.
      const long double Rest = Backwards ? -I.Angle : I.Angle;
      EXPECT_GE(Rest, 0.0L) << C.SizeStep << Backwards;
      // The remainder stays below one step. SizeStep 3 comes closest: 121 x 0.0522 - 6.264 is just
      // under 0.0522.
      EXPECT_LT(Rest, C.SizeStep * 0.0174L) << C.SizeStep << Backwards;
    }
  }
}

// The circle has radius 50 round (200, 200), and angle 0 points right. Since y grows downwards,
// adding to the angle runs clockwise: 1.566 rad takes the dot from (250, 200) to (200, 250). A NaN
// angle is expected to act like 0.
TEST_F(IntroTest, CircleDotStartsAtTheAngleAndRunsClockwise) {
  struct TCase {
    long double Angle;
    bool InvertDirect;
    TPoint Start, AfterStep;
  };
  // A step of 90 is 1.566 rad: a quarter turn, down on the screen unless InvertDirect.
  const TCase Cases[] = {
      {0.0L, false, {250, 200}, {200, 250}},
      {0.0L, true, {250, 200}, {200, 150}},
      {3.14159L, false, {150, 200}, {200, 150}},
      {std::numeric_limits<long double>::quiet_NaN(), false, {250, 200}, {200, 250}},
  };
  for (const TCase& C : Cases) {
    TDrawIntro I;
    TParams P;
    P.Mode = 1;
    P.SizeStep = 90;
    P.Angle = C.Angle;
    P.InvertDirect = C.InvertDirect;
    Configure(I, P);
    I.StartAnimation(30);
    EXPECT_EQ(TPoint(I.DotX, I.DotY), C.Start) << double(C.Angle);
    I.TmStepTimer();
    EXPECT_EQ(TPoint(I.DotX, I.DotY), C.AfterStep) << double(C.Angle);
  }
}

TEST_F(IntroTest, RepeatingColourNeverEndsAndRunsTheFadeBack) {
  TParams P;
  P.Color1 = RGB(100, 100, 100);
  P.TmColorSizeStep = 10;
  P.ColorSizeStep = 60;
  P.RepeatingColor = true;
  P.Repeating = true;
  Configure(*Fig, P);
  Fig->StartAnimation(30);
  // 100 -> 40 -> 0 (held): the second tick changes nothing and turns the fade round.
  Fake.Advance(20);
  EXPECT_TRUE(Fig->ColorReturning);
  EXPECT_EQ(Fig->Cur.R, 0);
  // Two ticks back: 0 -> 60 -> 100, where 120 would pass the starting colour and is held at it,
  // which flips the direction again.
  Fake.Advance(20);
  EXPECT_FALSE(Fig->ColorReturning);
  EXPECT_EQ(Fig->Cur.R, 100);
  Fake.Advance(60000);
  EXPECT_TRUE(Fig->Active);
}

TEST_F(IntroTest, PauseFreezesTheFrameAndResumeGoesOnFromIt) {
  TParams P;
  P.Color1 = White;
  P.TmSizeStep = 50;
  P.SizeStep = 3;
  P.TmColorSizeStep = 40;
  P.ColorSizeStep = 1;
  Configure(*Fig, P);
  Fig->StartAnimation(30);
  Fake.Advance(1010);
  // Twenty step ticks of 3 have run by 1000 ms, so the dot is at (150 + 60, 150) = (210, 150). It
  // is still on the top edge, which is why the next step changes only X.
  const TPoint Dot{Fig->DotX, Fig->DotY};
  const TColor Field = At(105, 105);
  Fig->ContinueAnimation(false);
  EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
  Fake.Advance(30000);
  EXPECT_TRUE(Fig->Active);
  EXPECT_TRUE(Fig->FigureWindow->isVisible());
  EXPECT_EQ(TPoint(Fig->DotX, Fig->DotY), Dot);
  EXPECT_EQ(At(105, 105), Field);
  Fig->ContinueAnimation(true);
  // The pause came 10 ms into a step interval. If the remaining 40 ms were kept, the dot would
  // move within these 49 ms; a resumed timer must count its full 50 ms again.
  Fake.Advance(49);
  EXPECT_EQ(TPoint(Fig->DotX, Fig->DotY), Dot);
  Fake.Advance(1);
  EXPECT_EQ(TPoint(Fig->DotX, Fig->DotY), (TPoint{Dot.X + 3, Dot.Y}));
}

TEST_F(IntroTest, RefusesChangesWhileActiveAndKeepsTheColourStateOnRestart) {
  TParams P;
  P.Color1 = White;
  P.TmColorSizeStep = 10;
  P.ColorSizeStep = 5;
  P.IntroRectWidth = 0; // every step tick turns a corner
  P.TmSizeStep = 10;
  P.SizeStep = 1;
  P.CounMove = 3;
  Configure(*Fig, P);
  Fig->StartAnimation(30);
  EXPECT_FALSE(Fig->SetCoord(0, 0, 1, 1));
  EXPECT_FALSE(Fig->SetCoordCenter(TPoint{1, 1}, 1, 1));
  EXPECT_FALSE(
      Fig->SetProperties(Black, Black, 9, 9, 9, 9, 9, 9, 1, 9, 1.0L, true, true, true, true));
  EXPECT_EQ(Fig->Left, 100);
  EXPECT_EQ(Fig->Mode, 0);
  EXPECT_EQ(Fig->Color1, White);
  EXPECT_TRUE(Fake.Clock.AdvanceUntil([&] { return !Fig->Active; }, 200));
  // The colour reached is read after the run has ended. The restart below must clear MoveCount but
  // go on from this colour instead of Color1.
  const int Cur = Fig->Cur.R;
  EXPECT_LT(Cur, 255);
  Fig->StartAnimation(30);
  EXPECT_EQ(Fig->MoveCount, 0);
  EXPECT_EQ(Fig->Cur.R, Cur);
}

TEST_F(IntroTest, DestroyWhileRunningFreesWindowAndTimersAndResetsTheTools) {
  TParams P;
  P.IntroRectSize = 9;
  P.TmSizeStep = 20;
  P.SizeStep = 4;
  Configure(*Fig, P);
  Fig->StartAnimation(30);
  Fake.Advance(300);
  // Shows that drawing left its own pen width behind, so the width of 1 checked after the
  // destruction proves a reset.
  ASSERT_EQ(ScreenBitmap->Canvas().Pen.Width, 9);
  // QPointer turns null when its object is deleted, so it can be tested after the figure is gone
  // without touching freed memory.
  QPointer<TFigureWindow> Window = Fig->FigureWindow.get();
  Fig.reset();
  EXPECT_TRUE(Window.isNull());
  EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
  const TCanvas& Canvas = ScreenBitmap->Canvas();
  EXPECT_EQ(Canvas.Pen.Color, Black);
  EXPECT_EQ(Canvas.Pen.Width, 1);
  EXPECT_EQ(Canvas.Pen.Style, TPenStyle::Solid);
  EXPECT_EQ(Canvas.Brush.Color, White);
}

TEST_F(IntroTest, ExtremeValuesStayDefined) {
  const int Max = INT_MAX;
  const int Min = INT_MIN;
  struct TCase {
    int Left, Top, Right, Bottom;
    int RectSize, RectWidth, SizeStep, ColorStep, Mode;
    long double Angle;
  };
  const TCase Cases[] = {
      {Min, Min, Max, Max, Max, Max, Max, Min, 0, 0},
      {-10000, -10000, 10000, 10000, Min, Min, Min, Max, 1, 1e30L},
      {0, 0, 50, 50, -7, Max, Min, Min, 1, -std::numeric_limits<long double>::infinity()},
      {Max - 10, Max - 10, Max, Max, 3, 40, Max, 1, 0, 0},
  };
  for (const TCase& C : Cases) {
    TDrawIntro I;
    I.SetCoord(C.Left, C.Top, C.Right, C.Bottom);
    // CounMove 0 and RepeatingColor leave neither the dot nor the fade a way to finish, so a
    // figure that is no longer active after 400 ms has failed.
    I.SetProperties(White, Red, C.RectSize, C.RectWidth, 10, C.SizeStep, 10, C.ColorStep, C.Mode, 0,
                    C.Angle, false, true, false, false);
    I.StartAnimation(30);
    Fake.Advance(400);
    EXPECT_TRUE(I.Active);
  }
  // Half of INT_MAX added to a centre at INT_MAX, or taken from one at INT_MIN, does not fit an
  // int; the edges must stop at the limits instead of wrapping round.
  Fig->SetCoordCenter(TPoint{Max, Min}, Max, Max);
  EXPECT_EQ(Fig->Right, Max);
  EXPECT_EQ(Fig->Top, Min);
}

} // namespace
