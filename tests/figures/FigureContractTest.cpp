// What the windowed figures with a course share: creation, pause and resume, destruction.
#include "FigureTestSupport.h"
#include "figures/ScreenBitmap.h"
#include "figures/TDrawGrid.h"
#include "figures/TDrawIntro.h"
#include "figures/TDrawPlane.h"
#include "figures/TDrawPolygon.h"
#include "figures/TDrawRectangle.h"
#include "platform/fake/TFakePlatform.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Puts five figure types through one set of typed tests, so that a shared rule is written once and
// checked for each. Configure, Position and Timers hide what differs: the settings, a number for
// the place in the course, and the timers a pause must stop. The fixture's Run plays a figure to
// its end on the fake clock and returns the positions it passed, so a paused run can be compared
// with an unpaused one. A figure added to TFigures needs its own Configure and Position, and a
// Timers specialization if it has a further timer.
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;

// Each figure placed over (100, 100, 400, 400) with a course of a few seconds, the number that
// tells where it is in that course, and its timers. A resumed timer starts a fresh interval, so
// the step and colour timers share theirs to keep one course whenever the pause comes.
template <class TFig> std::vector<TTimer*> Timers(TFig& AFig) {
  return {&AFig.TmDraw, &AFig.TmStep, &AFig.TmCheck};
}
// The general template knows three timers; this figure has a fourth, which the pause checks would
// miss without the specialization.
template <> std::vector<TTimer*> Timers(TDrawIntro& AFig) {
  return {&AFig.TmDraw, &AFig.TmStep, &AFig.TmColorStep, &AFig.TmCheck};
}
template <> std::vector<TTimer*> Timers(TDrawPolygon& AFig) {
  return {&AFig.TmDraw, &AFig.TmStep, &AFig.TmColorStep, &AFig.TmCheck};
}
void Configure(TDrawRectangle& AFig) {
  AFig.SetCoord(100, 100, 400, 400);
  AFig.SetProperties(Red, Blue, 1, 100, 10, 1, false);
}
int Position(const TDrawRectangle& AFig) {
  return AFig.HalfSize;
}
void Configure(TDrawGrid& AFig) {
  AFig.SetCoord(100, 100, 400, 400);
  AFig.SetProperties(false, 0, 0xFFFFFF, 5, 10, 50, false, false);
}
int Position(const TDrawGrid& AFig) {
  // The same phase can occur in both directions, so the low bit tells them apart: phase 5 gives 10
  // rising and 11 falling.
  return AFig.Phase * 2 + (AFig.PhaseFalling ? 1 : 0);
}
void Configure(TDrawPlane& AFig) {
  AFig.SetCoord(100, 100, 400, 400);
  AFig.SetProperties(Red, Blue, 20, 100, 40, 5, 2, false);
}
int Position(const TDrawPlane& AFig) {
  return AFig.CellSize;
}
void Configure(TDrawIntro& AFig) {
  AFig.SetCoord(100, 100, 400, 400);
  AFig.SetProperties({.Color1 = Red,
                      .Color2 = Blue,
                      .IntroRectSize = 10,
                      .IntroRectWidth = 200,
                      .TmSizeStep = 40,
                      .SizeStep = 10,
                      .TmColorSizeStep = 40,
                      .ColorSizeStep = 8,
                      .CounMove = 2,
                      .RepeatingColor = true});
}
int Position(const TDrawIntro& AFig) {
  // Packs three values into one int, with no two states sharing a number while DotY stays below
  // 4096 and R below 256: 1, 2 and 3 give 4098 * 256 + 3 = 1049091. DotX must stay below 2048 for
  // the result to fit.
  return (AFig.DotX * 4096 + AFig.DotY) * 256 + AFig.Cur.R;
}
void Configure(TDrawPolygon& AFig) {
  AFig.SetCoord(100, 100, 400, 400);
  AFig.SetProperties({.Color1 = Red,
                      .Color2 = Blue,
                      .PolygonMinWidth = 10,
                      .PolygonMaxWidth = 50,
                      .TmSizeStep = 40,
                      .SizeStep = 5,
                      .TmColorSizeStep = 40,
                      .ColorSizeStep = 8,
                      .CounMove = 2,
                      .RepeatingColor = true});
}
int Position(const TDrawPolygon& AFig) {
  return AFig.PolygonSize * 256 + AFig.Back.R;
}

template <class TFig> struct FigureContractTest : ::testing::Test {
  // Members are built in order: the fake platform must exist before Bitmap asks for the screen's
  // size, and it outlives the bitmap on the way out.
  TFakePlatform Fake;
  TScreenBitmapScope Bitmap;

  static bool SameSurface(const TBitmap& A, const TBitmap& B) {
    if (A.Width() != B.Width() || A.Height() != B.Height()) {
      return false;
    }
    for (int Y = 0; Y < A.Height(); ++Y) {
      for (int X = 0; X < A.Width(); ++X) {
        if (A.Pixel(X, Y) != B.Pixel(X, Y)) {
          return false;
        }
      }
    }
    return true;
  }

  // Runs a fresh figure to its stop and returns each new position of its course; with APauseAt
  // it is suspended for 3 s at that moment, and the suspension is checked.
  std::vector<int> Run(std::int64_t APauseAt) {
    TFig Fig;
    Configure(Fig);
    Fig.StartAnimation(30);
    std::vector<int> Positions{Position(Fig)};
    // T starts at 1, so APauseAt = 0 means no pause. The 60 s limit ends a run whose figure never
    // stops, and the Active check after the loop then reports it.
    for (std::int64_t T = 1; Fig.Active && T < 60000; ++T) {
      Fake.Advance(1);
      // Only changes are kept, without their times, since a resumed timer starts a fresh interval
      // and shifts the later steps.
      if (Position(Fig) != Positions.back()) {
        Positions.push_back(Position(Fig));
      }
      if (T != APauseAt) {
        continue;
      }
      Fig.ContinueAnimation(false);
      EXPECT_TRUE(Fig.Active);
      for (const TTimer* Timer : Timers(Fig)) {
        EXPECT_FALSE(Timer->Enabled());
      }
      const TBitmap& Surface = Fig.FigureWindow->Surface();
      // Surface is a reference to the live window image, so a copy is needed; comparing the image
      // with itself would pass whatever was drawn.
      TBitmap Frozen(Surface.Width(), Surface.Height());
      Frozen.Canvas().StretchCopy({0, 0, Surface.Width(), Surface.Height()}, Surface,
                                  {0, 0, Surface.Width(), Surface.Height()});
      const int Where = Position(Fig);
      Fake.Advance(3000);
      EXPECT_EQ(Position(Fig), Where);
      EXPECT_TRUE(SameSurface(Frozen, Fig.FigureWindow->Surface()));
      EXPECT_TRUE(Fig.FigureWindow->isVisible());
      Fig.ContinueAnimation(true);
      for (const TTimer* Timer : Timers(Fig)) {
        EXPECT_TRUE(Timer->Enabled());
      }
    }
    EXPECT_FALSE(Fig.Active);
    return Positions;
  }
};

using TFigures = ::testing::Types<TDrawRectangle, TDrawGrid, TDrawPlane, TDrawIntro, TDrawPolygon>;
TYPED_TEST_SUITE(FigureContractTest, TFigures);

TYPED_TEST(FigureContractTest, NewFigureIsInactiveWithItsOwnHiddenWindow) {
  TypeParam A;
  TypeParam B;
  EXPECT_FALSE(A.Active);
  for (const TTimer* Timer : Timers(A)) {
    EXPECT_FALSE(Timer->Enabled());
    EXPECT_EQ(Timer->Interval(), 1000);
    EXPECT_TRUE(Timer->OnTimer);
  }
  ASSERT_NE(A.FigureWindow, nullptr);
  EXPECT_NE(A.FigureWindow.get(), B.FigureWindow.get());
  const TFigureWindow& W = *A.FigureWindow;
  EXPECT_FALSE(W.isVisible());
  EXPECT_EQ(W.geometry(), QRect(0, 0, 100, 100));
  EXPECT_TRUE(W.windowTitle().isEmpty());
  EXPECT_TRUE(W.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(W.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(W.windowFlags() & Qt::WindowType_Mask, Qt::Window); // not a tool window
  EXPECT_FALSE(W.windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_EQ(W.Surface().Pixel(50, 50), 0u);
}

TYPED_TEST(FigureContractTest, PauseFreezesAndResumeContinuesTheSameCourse) {
  const std::vector<int> Straight = this->Run(0);
  // Guards against an empty proof: a figure that hardly moved would give equal lists anyway. Both
  // pause moments must also fall inside each figure's course, or Run would skip its pause checks
  // unnoticed.
  ASSERT_GT(Straight.size(), 4u);
  EXPECT_EQ(this->Run(345), Straight);
  EXPECT_EQ(this->Run(1001), Straight);
}

TYPED_TEST(FigureContractTest, DestroyWhileRunningFreesTheWindowAndResetsTheTools) {
  auto Fig = std::make_unique<TypeParam>();
  Configure(*Fig);
  Fig->StartAnimation(30);
  this->Fake.Advance(500);
  ASSERT_TRUE(Fig->Active);
  // The tools are set away from their defaults first, so the checks below can only pass if
  // destroying the figure resets them.
  ScreenBitmap->Canvas().Pen = TPen{Red, 9, TPenStyle::Dot};
  ScreenBitmap->Canvas().Brush.Color = Blue;
  // QPointer turns null when the window is deleted, which makes the deletion visible without
  // touching freed memory.
  QPointer<TFigureWindow> Window = Fig->FigureWindow.get();
  EXPECT_TRUE(Window->isVisible());
  Fig.reset();
  EXPECT_TRUE(Window.isNull());
  const TCanvas& Canvas = ScreenBitmap->Canvas();
  EXPECT_EQ(Canvas.Pen.Color, 0u);
  EXPECT_EQ(Canvas.Pen.Width, 1);
  EXPECT_EQ(Canvas.Pen.Style, TPenStyle::Solid);
  EXPECT_EQ(Canvas.Brush.Color, 0xFFFFFFu);
  // No timer of the gone figure is left to fire and draw.
  EXPECT_EQ(this->Fake.Clock.ArmedCount(), 0u);
  this->Fake.Advance(5000);
  EXPECT_EQ(Canvas.Pen.Color, 0u);
  EXPECT_EQ(Canvas.Pen.Width, 1);
  EXPECT_EQ(Canvas.Brush.Color, 0xFFFFFFu);
}

TEST(ScreenBitmapTest, AllocatesAtScreenSizeAndResetIsSafeWithoutIt) {
  TFakePlatform Fake;
  Fake.Desktop.ScreenSize = {640, 480};
  // There is no TScreenBitmapScope in this test, so this call runs while ScreenBitmap is still
  // null.
  ResetBitmapTools();
  AllocScreenBitmap(true);
  ASSERT_NE(ScreenBitmap, nullptr);
  EXPECT_EQ(ScreenBitmap->Width(), 640);
  EXPECT_EQ(ScreenBitmap->Height(), 480);
  AllocScreenBitmap(false);
  EXPECT_EQ(ScreenBitmap, nullptr);
}

} // namespace
