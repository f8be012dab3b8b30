// What the rectangle, grid and plane figures share: creation, pause and resume, destruction.
#include "FigureTestSupport.h"
#include "figures/ScreenBitmap.h"
#include "figures/TDrawGrid.h"
#include "figures/TDrawPlane.h"
#include "figures/TDrawRectangle.h"
#include "platform/fake/TFakePlatform.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;

// Each figure placed over (100, 100, 400, 400) with a course of a few seconds, and the number
// that tells where it is in that course.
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
  return AFig.Phase * 2 + (AFig.PhaseFalling ? 1 : 0);
}
void Configure(TDrawPlane& AFig) {
  AFig.SetCoord(100, 100, 400, 400);
  AFig.SetProperties(Red, Blue, 20, 100, 40, 5, 2, false);
}
int Position(const TDrawPlane& AFig) {
  return AFig.CellSize;
}

template <class TFig> struct FigureContractTest : ::testing::Test {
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
    for (std::int64_t T = 1; Fig.Active && T < 60000; ++T) {
      Fake.Advance(1);
      if (Position(Fig) != Positions.back()) {
        Positions.push_back(Position(Fig));
      }
      if (T != APauseAt) {
        continue;
      }
      Fig.ContinueAnimation(false);
      EXPECT_TRUE(Fig.Active);
      EXPECT_FALSE(Fig.TmDraw.Enabled() || Fig.TmStep.Enabled() || Fig.TmCheck.Enabled());
      const TBitmap& Surface = Fig.FigureWindow->Surface();
      TBitmap Frozen(Surface.Width(), Surface.Height());
      Frozen.Canvas().StretchCopy({0, 0, Surface.Width(), Surface.Height()}, Surface,
                                  {0, 0, Surface.Width(), Surface.Height()});
      const int Where = Position(Fig);
      Fake.Advance(3000);
      EXPECT_EQ(Position(Fig), Where);
      EXPECT_TRUE(SameSurface(Frozen, Fig.FigureWindow->Surface()));
      EXPECT_TRUE(Fig.FigureWindow->isVisible());
      Fig.ContinueAnimation(true);
      EXPECT_TRUE(Fig.TmDraw.Enabled() && Fig.TmStep.Enabled() && Fig.TmCheck.Enabled());
    }
    EXPECT_FALSE(Fig.Active);
    return Positions;
  }
};

using TFigures = ::testing::Types<TDrawRectangle, TDrawGrid, TDrawPlane>;
TYPED_TEST_SUITE(FigureContractTest, TFigures);

TYPED_TEST(FigureContractTest, NewFigureIsInactiveWithItsOwnHiddenWindow) {
  TypeParam A;
  TypeParam B;
  EXPECT_FALSE(A.Active);
  for (const TTimer* Timer : {&A.TmDraw, &A.TmStep, &A.TmCheck}) {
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
  ScreenBitmap->Canvas().Pen = TPen{Red, 9, TPenStyle::Dot};
  ScreenBitmap->Canvas().Brush.Color = Blue;
  QPointer<TFigureWindow> Window = Fig->FigureWindow.get();
  EXPECT_TRUE(Window->isVisible());
  Fig.reset();
  EXPECT_TRUE(Window.isNull());
  const TCanvas& Canvas = ScreenBitmap->Canvas();
  EXPECT_EQ(Canvas.Pen.Color, 0u);
  EXPECT_EQ(Canvas.Pen.Width, 1);
  EXPECT_EQ(Canvas.Pen.Style, TPenStyle::Solid);
  EXPECT_EQ(Canvas.Brush.Color, 0xFFFFFFu);
  this->Fake.Advance(5000); // no timer of the gone figure fires
}

TEST(ScreenBitmapTest, AllocatesAtScreenSizeAndResetIsSafeWithoutIt) {
  TFakePlatform Fake;
  Fake.Desktop.ScreenSize = {640, 480};
  ResetBitmapTools();
  AllocScreenBitmap(true);
  ASSERT_NE(ScreenBitmap, nullptr);
  EXPECT_EQ(ScreenBitmap->Width(), 640);
  EXPECT_EQ(ScreenBitmap->Height(), 480);
  AllocScreenBitmap(false);
  EXPECT_EQ(ScreenBitmap, nullptr);
}

} // namespace
