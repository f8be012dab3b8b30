// The still, shrinking and growing square figure, on the virtual clock and its window's pixels.
#include "FigureTestSupport.h"
#include "figures/ScreenBitmap.h"
#include "figures/TDrawRectangle.h"
#include "platform/fake/TFakePlatform.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;

struct RectangleTest : ::testing::Test {
  TFakePlatform Fake;
  TScreenBitmapScope Bitmap;
  std::unique_ptr<TDrawRectangle> Fig = std::make_unique<TDrawRectangle>();

  TColor At(int AX, int AY) const { return Fig->FigureWindow->Surface().Pixel(AX, AY); }
  // A 200 x 200 area round (300, 300): window pixel (100, 100) is the centre.
  void Place(int ADirection, int ASizeStep, int AMode, bool ARepeating = false) {
    ASSERT_TRUE(Fig->SetCoord(200, 250, 400, 350));
    ASSERT_TRUE(Fig->SetProperties(Red, Blue, ADirection, 100, ASizeStep, AMode, ARepeating));
  }
  // Window columns along the centre row that show the shape's colour, as [first, last + 1).
  std::pair<int, int> RedSpan() const {
    int First = -1;
    int End = -1;
    for (int X = 0; X < Fig->FigureWindow->Surface().Width(); ++X) {
      if (At(X, 100) == Red) {
        if (First < 0) {
          First = X;
        }
        End = X + 1;
      }
    }
    return {First, End};
  }
};

TEST_F(RectangleTest, PlacementMakesASquareFromTheWidth) {
  ASSERT_TRUE(Fig->SetCoord(5, 5, 1024, 500));
  EXPECT_EQ(Fig->CenterX, 514);
  EXPECT_EQ(Fig->CenterY, 252);
  EXPECT_EQ(Fig->HalfSize, 509);
  ASSERT_TRUE(Fig->SetProperties(Red, Blue, 0, 100, 1, 0, false));
  Fig->StartAnimation(30);
  EXPECT_EQ(Fig->AreaRect, (TRect{5, -257, 1023, 761}));
  // The window covers the part of the area that is on the 1024 x 768 screen.
  EXPECT_EQ(Fig->FigureWindow->geometry(), QRect(5, 0, 1018, 761));
  Fake.Advance(30);
  EXPECT_EQ(At(500, 300), Red);

  TDrawRectangle Other;
  ASSERT_TRUE(Other.SetCoordCenter({500, 400}, 300, 100));
  EXPECT_EQ(Other.HalfSize, 150);
  ASSERT_TRUE(Other.SetProperties(Red, Blue, 2, 100, 10, 0, false));
  Other.StartAnimation(30);
  EXPECT_EQ(Other.AreaRect, (TRect{350, 250, 650, 550}));
  EXPECT_EQ(Other.FigureWindow->geometry(), QRect(350, 250, 300, 300));
}

TEST_F(RectangleTest, ShrinkShowsTheFullSquareFirstAndEndsBeforeGoingNegative) {
  Place(1, 30, 0);
  Fig->StartAnimation(30);
  Fake.Advance(45); // checks fall between a step and the next frame's tie
  EXPECT_TRUE(Fig->FigureWindow->isVisible());
  // The 30 pixel outline is centred on the shape's edge: 15 pixels of it lie inside.
  EXPECT_EQ(RedSpan(), std::make_pair(15, 185));
  const struct {
    int Half;
    std::pair<int, int> Span;
  } Course[] = {{70, {45, 155}}, {40, {75, 125}}, {10, {-1, -1}}};
  for (const auto& Step : Course) {
    Fake.Advance(100);
    EXPECT_EQ(Fig->HalfSize, Step.Half);
    EXPECT_EQ(Fig->InnerRect,
              (TRect{300 - Step.Half, 300 - Step.Half, 300 + Step.Half, 300 + Step.Half}));
    EXPECT_EQ(RedSpan(), Step.Span) << Step.Half;
    EXPECT_FALSE(Fig->Finished);
  }
  Fake.Advance(100); // 10 - 30 < 0: the end
  EXPECT_TRUE(Fig->Finished);
  EXPECT_EQ(Fig->HalfSize, 10);
  Fake.Advance(100);
  EXPECT_FALSE(Fig->Active);
  EXPECT_FALSE(Fig->FigureWindow->isVisible());
  EXPECT_FALSE(Fig->TmDraw.Enabled() || Fig->TmStep.Enabled() || Fig->TmCheck.Enabled());
}

TEST_F(RectangleTest, GrowStartsEmptyAndDrawsItsLastSizeBeforeEnding) {
  Place(2, 25, 0);
  Fig->StartAnimation(30);
  Fake.Advance(45);
  EXPECT_EQ(Fig->InnerRect, TRect{});
  EXPECT_EQ(RedSpan(), std::make_pair(-1, -1)); // only the background square
  EXPECT_EQ(At(100, 100), Blue);
  for (int Half : {25, 50, 75, 100}) {
    Fake.Advance(100);
    EXPECT_EQ(Fig->GrowSize, Half);
    EXPECT_FALSE(Fig->Finished) << Half;
  }
  EXPECT_EQ(RedSpan(), std::make_pair(13, 187)); // half 100 drawn with a 25 pixel outline
  Fake.Advance(100);
  EXPECT_TRUE(Fig->Finished);
}

TEST_F(RectangleTest, ModesDrawSquareCircleAndFocusFrame) {
  const auto Frame = [this](int AMode) {
    Fig = std::make_unique<TDrawRectangle>();
    Place(0, 1, AMode);
    Fig->StartAnimation(30);
    Fake.Advance(30);
  };
  Frame(1);
  EXPECT_EQ(At(100, 100), Red);
  EXPECT_EQ(At(0, 100), Blue); // outline at the middle of the left side
  EXPECT_EQ(At(1, 100), Red);
  EXPECT_EQ(At(3, 3), Blue); // corner outside the circle
  EXPECT_EQ(At(100, 0), Blue);
  EXPECT_EQ(At(35, 35), Red); // 91 px from the centre on the diagonal, radius 100

  Frame(0);
  TBitmap Square(200, 200);
  Square.Canvas().StretchCopy({0, 0, 200, 200}, Fig->FigureWindow->Surface(), {0, 0, 200, 200});
  EXPECT_EQ(At(3, 3), Red);
  Frame(7);
  for (int Y = 0; Y < 200; Y += 7) {
    for (int X = 0; X < 200; X += 3) {
      ASSERT_EQ(At(X, Y), Square.Pixel(X, Y)) << X << "," << Y;
    }
  }

  Frame(2);
  // The frame inverts every other pixel of the background on the area's edge; the inside keeps
  // the background colour.
  EXPECT_EQ(At(0, 0), Blue ^ 0xFFFFFF); // screen (200, 250): x + y even
  EXPECT_EQ(At(1, 0), Blue);
  EXPECT_EQ(At(0, 2), Blue ^ 0xFFFFFF);
  EXPECT_EQ(At(100, 100), Blue);
}

// A square frame is composed without drawing the background under the shape; the result must
// be what the plain canvas calls give, frame after frame, as the pen grows from 1 to SizeStep.
TEST_F(RectangleTest, SquareFramesMatchThePlainCanvasDrawing) {
  for (const auto& [Direction, SizeStep] : {std::pair{1, 30}, std::pair{2, 25}, std::pair{1, 1}}) {
    Fig = std::make_unique<TDrawRectangle>();
    Place(Direction, SizeStep, 0);
    TBitmap Reference(ScreenBitmap->Width(), ScreenBitmap->Height());
    Reference.Canvas().StretchCopy({0, 0, 1024, 768}, *ScreenBitmap, {0, 0, 1024, 768});
    Fig->StartAnimation(30);
    // Each 30 ms holds one draw tick while the figure runs; the check that stops it comes before
    // the draw of its 30 ms. Steps do not touch the bitmap, so the frame's background is laid,
    // and the pen the draw starts with taken, after the previous draw.
    int Frames = 0;
    for (int Passed = 0; Passed < 3000; Passed += 30) {
      // Whatever lay there before must not show through.
      for (TBitmap* B : {ScreenBitmap, &Reference}) {
        const TColor Brush = B->Canvas().Brush.Color;
        B->Canvas().Brush.Color = 0x00FF00u + TColor(Frames);
        B->Canvas().FillRect({0, 0, 1024, 768});
        B->Canvas().Brush.Color = Brush;
      }
      const TPen Pen = ScreenBitmap->Canvas().Pen;
      Fake.Advance(30);
      if (!Fig->Active) {
        break;
      }
      TCanvas& R = Reference.Canvas();
      R.Pen = Pen;
      R.Brush.Color = R.Pen.Color;
      R.Rectangle(Fig->AreaRect);
      R.Brush.Color = Fig->Color;
      R.Pen.Width = Fig->SizeStep;
      R.Rectangle(Fig->InnerRect);
      ++Frames;
      for (int Y = 0; Y < 768; Y += 1) {
        for (int X = 150; X < 450; ++X) {
          ASSERT_EQ(ScreenBitmap->Pixel(X, Y), Reference.Pixel(X, Y))
              << "frame " << Frames << " at " << X << "," << Y;
        }
      }
    }
    EXPECT_GT(Frames, 10);
    ResetBitmapTools();
  }
}

TEST_F(RectangleTest, RefusesChangesWhileActive) {
  Place(1, 10, 0);
  Fig->StartAnimation(30);
  EXPECT_FALSE(Fig->SetProperties(Blue, Red, 2, 50, 3, 1, true));
  EXPECT_FALSE(Fig->SetCoord(0, 0, 10, 10));
  EXPECT_FALSE(Fig->SetCoordCenter({1, 1}, 4, 4));
  EXPECT_EQ(Fig->Color, Red);
  EXPECT_EQ(Fig->Direction, 1);
  EXPECT_EQ(Fig->SizeStep, 10);
  EXPECT_EQ(Fig->HalfSize, 100);
  EXPECT_EQ(Fig->CenterX, 300);
  Fake.Advance(100);
  Fig->StartAnimation(10); // ignored
  EXPECT_EQ(Fig->TmDraw.Interval(), 30);
  EXPECT_EQ(Fig->HalfSize, 90);
}

TEST_F(RectangleTest, StillFigureLastsOneStepAndRepeatingKeepsItsLastFrame) {
  Place(0, 1, 0, true);
  Fig->StartAnimation(30);
  EXPECT_EQ(Fig->TmCheck.Interval(), 100);
  Fake.Advance(99);
  EXPECT_TRUE(Fig->Active);
  Fake.Advance(101);
  EXPECT_FALSE(Fig->Active);
  EXPECT_TRUE(Fig->Finished); // stays set until the next start
  EXPECT_TRUE(Fig->FigureWindow->isVisible());
  EXPECT_EQ(At(100, 100), Red);
  // Other figures may draw on ScreenBitmap now; the stopped window keeps its frame.
  ScreenBitmap->Canvas().Brush.Color = 0;
  ScreenBitmap->Canvas().FillRect({0, 0, 1024, 768});
  Fake.Advance(500);
  EXPECT_EQ(At(100, 100), Red);
}

// A direction without a course, and a step that never reaches the end, stop at the first step.
TEST_F(RectangleTest, FiguresWithoutAnEndStopAtTheirFirstStep) {
  const struct {
    int Direction, SizeStep;
  } Cases[] = {{3, 10}, {-1, 10}, {1, 0}, {2, 0}, {1, -5}, {2, INT_MIN}};
  for (const auto& C : Cases) {
    Fig = std::make_unique<TDrawRectangle>();
    Place(C.Direction, C.SizeStep, 0);
    Fig->StartAnimation(30);
    Fake.Advance(100);
    EXPECT_TRUE(Fig->Finished) << C.Direction << " " << C.SizeStep;
    ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return !Fig->Active; }, 1000));
    EXPECT_FALSE(Fig->FigureWindow->isVisible());
  }
}

TEST_F(RectangleTest, ExtremePlacementsStayOnTheScreen) {
  const struct {
    TRect Coord;
    int SizeStep;
  } Cases[] = {{{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MAX},
               {{INT_MAX, 0, INT_MIN, 0}, 7},
               {{-10000, -10000, 10000, 10000}, 1},
               {{INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX}, 1}};
  for (const auto& C : Cases) {
    for (int Mode : {0, 1, 2}) {
      for (int Direction : {0, 1, 2}) {
        Fig = std::make_unique<TDrawRectangle>();
        Fig->SetCoord(C.Coord.Left, C.Coord.Top, C.Coord.Right, C.Coord.Bottom);
        Fig->SetProperties(Red, Blue, Direction, 40, C.SizeStep, Mode, false);
        Fig->StartAnimation(30);
        Fake.Advance(200);
        const QRect G = Fig->FigureWindow->geometry();
        EXPECT_LE(G.width(), 1024);
        EXPECT_LE(G.height(), 768);
      }
    }
  }
  Fig = std::make_unique<TDrawRectangle>();
  Fig->SetCoordCenter({512, 384}, 20000, 20000);
  Fig->SetProperties(Red, Blue, 1, 10, 1000, 1, false);
  Fig->StartAnimation(30);
  Fake.Advance(30);
  EXPECT_EQ(Fig->FigureWindow->geometry(), QRect(0, 0, 1024, 768));
  EXPECT_EQ(At(512, 384), Red);
  EXPECT_TRUE(Fake.Clock.AdvanceUntil([&] { return !Fig->Active; }, 2000));
}

} // namespace
