// Figures on a real X screen: a screenshot of the screen shows exactly what each figure's window
// surface holds, at the figure's own place.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "figures/ScreenBitmap.h"
#include "figures/TDrawPlane.h"
#include "figures/TDrawRectangle.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FiguresOnScreen : public ::testing::Test {
protected:
  void SetUp() override { AllocScreenBitmap(true); }
  void TearDown() override { AllocScreenBitmap(false); }

  // The screen once it shows the window's surface (the frame has been painted).
  static QImage ShotOf(const QString& AName, const TFigureWindow& AWindow) {
    return ScreenshotWhen("MV_SHOTS", AName,
                          [&](const QImage& AShot) { return Mismatches(AShot, AWindow) == 0; });
  }

  // Pixels of the window's surface that the screenshot shows differently.
  static int Mismatches(const QImage& AShot, const TFigureWindow& AWindow) {
    const TBitmap& Surface = AWindow.Surface();
    const QPoint Origin = AWindow.mapToGlobal(QPoint(0, 0));
    int Count = 0;
    for (int Y = 0; Y < Surface.Height(); ++Y) {
      for (int X = 0; X < Surface.Width(); ++X) {
        const TColor C = Surface.Pixel(X, Y);
        if (AShot.pixel(Origin.x() + X, Origin.y() + Y) !=
            qRgb(GetRValue(C), GetGValue(C), GetBValue(C))) {
          ++Count;
        }
      }
    }
    return Count;
  }

  template <class TFig> static void WaitShown(TFig& AFig) {
    ASSERT_TRUE(WaitFor([&] { return AFig.FigureWindow->isVisible(); }, WaitLimitMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(AFig.FigureWindow.get(), WaitLimitMs));
    ASSERT_TRUE(WaitManaged(*AFig.FigureWindow)) << "the window manager did not place the figure";
  }
};

TEST_F(FiguresOnScreen, RectangleCircleShowsItsSurfaceAtItsPlace) {
  TDrawRectangle Fig;
  Fig.SetCoordCenter({640, 500}, 400, 100);
  // Direction 0 with no step interval: the still circle stays until it is destroyed.
  Fig.SetProperties(0x2080F0, 0x602010, 0, 0, 3, 1, false);
  Fig.StartAnimation(30);
  WaitShown(Fig);
  EXPECT_EQ(Fig.FigureWindow->geometry(), QRect(440, 300, 400, 400));
  EXPECT_EQ(Fig.FigureWindow->mapToGlobal(QPoint(0, 0)), QPoint(440, 300));
  const QImage Shot = ShotOf(QStringLiteral("figures_rectangle"), *Fig.FigureWindow);
  ASSERT_EQ(Shot.size(), QSize(1280, 1024));
  EXPECT_EQ(Mismatches(Shot, *Fig.FigureWindow), 0);
  EXPECT_EQ(Shot.pixel(640, 500), qRgb(0xF0, 0x80, 0x20)); // the circle's colour at the centre
  EXPECT_EQ(Shot.pixel(442, 302), qRgb(0x10, 0x20, 0x60)); // the corner's background
}

TEST_F(FiguresOnScreen, PlaneChequerboardShowsItsSurfaceAtItsPlace) {
  TDrawPlane Fig;
  Fig.SetCoord(100, 80, 1100, 900);
  // No step interval: the chequerboard keeps its first size.
  Fig.SetProperties(0xFFFFFF, 0x000000, 37, 400, 0, 30, 8, false);
  Fig.StartAnimation(30);
  WaitShown(Fig);
  EXPECT_EQ(Fig.FigureWindow->mapToGlobal(QPoint(0, 0)), QPoint(100, 80));
  const QImage Shot = ShotOf(QStringLiteral("figures_plane"), *Fig.FigureWindow);
  ASSERT_EQ(Shot.size(), QSize(1280, 1024));
  EXPECT_EQ(Mismatches(Shot, *Fig.FigureWindow), 0);
  // Cells of 38 round the centre (600, 490): the centre cell is black, its neighbours white.
  EXPECT_EQ(Shot.pixel(600, 490), qRgb(0, 0, 0));
  EXPECT_EQ(Shot.pixel(600 + 38, 490), qRgb(255, 255, 255));
  EXPECT_EQ(Shot.pixel(600 + 38, 490 + 38), qRgb(0, 0, 0));
}

} // namespace
