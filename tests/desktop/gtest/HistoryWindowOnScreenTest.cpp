// The history window on a real X screen with a year of rows, at the 30 and the 365 day range:
// both plots drawn in their series' colours, every caption whole. The screenshots are kept
// (MV_HISTORY_SHOTS) for a person to look at: axes labelled, Chinese text rendered.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "history/THistoryStore.h"
#include "history/THistoryWindow.h"
#include "platform/Platform.h"

#include <QAbstractButton>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The colour shows somewhere in the area of AWidget on the screen (within a few levels).
bool Shows(const QImage& AShot, const QWidget* AWidget, QColor AColor) {
  const QRect Area(NativeOrigin(*AWidget->window()) +
                       AWidget->mapTo(AWidget->window(), QPoint()) * AWidget->devicePixelRatio(),
                   AWidget->size() * AWidget->devicePixelRatio());
  for (int Y = Area.top(); Y <= Area.bottom() && Y < AShot.height(); ++Y) {
    for (int X = Area.left(); X <= Area.right() && X < AShot.width(); ++X) {
      const QColor Pixel = AShot.pixelColor(X, Y);
      if (std::abs(Pixel.red() - AColor.red()) + std::abs(Pixel.green() - AColor.green()) +
              std::abs(Pixel.blue() - AColor.blue()) <=
          12) {
        return true;
      }
    }
  }
  return false;
}

TEST(HistoryWindowOnScreen, AYearOfRowsAtBothRanges) {
  QTemporaryDir Dir;
  THistoryStore Store(Dir.filePath(QStringLiteral("history.sqlite")));
  ASSERT_TRUE(Store.Open().Opened);
  const std::int64_t Now = Platform().Timers->SystemTimeMs();
  for (int Day = 0; Day < 365; ++Day) {
    TEyeTestRecord Row;
    Row.StartedMs = Now - std::int64_t(Day) * 86400000 - 3600000;
    Row.EndedMs = Row.StartedMs + 90000;
    Row.TestType = Day % 3;
    Row.Difficulty = Day % 21;
    Row.Right = 20;
    Row.Wrong = (Day / 3) % 8;
    Row.Completed = true;
    Row.Score = 100 - 5 * Row.Wrong;
    ASSERT_TRUE(Store.Add(Row));
    for (int Run = 0; Run < Day % 6; ++Run) {
      TVisualizationRecord Record;
      Record.StartedMs = Row.StartedMs - Run * 1800000;
      Record.EndedMs = Record.StartedMs + 80000;
      Record.Script = Run % 5 + 1;
      Record.End = Run % 3 == 2 ? TVisualizationEnd::Escape : TVisualizationEnd::Finished;
      Record.PlayedSeconds = 80;
      ASSERT_TRUE(Store.Add(Record));
    }
  }

  THistoryWindow Window(Store);
  Window.ShowWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window, WaitLimitMs));
  ASSERT_TRUE(WaitManaged(Window));
  for (const int Days : {30, 365}) {
    SCOPED_TRACE(Days);
    Window.SetRangeDays(Days);
    const auto Bars =
        qobject_cast<QStackedBarSeries*>(Window.ChVisualizations->chart()->series().at(0))
            ->barSets();
    const auto Lines = Window.ChScores->chart()->series();
    const QImage Shot = ScreenshotWhen(
        "MV_HISTORY_SHOTS", QStringLiteral("history_%1").arg(Days), [&](const QImage& AShot) {
          return Shows(AShot, Window.ChVisualizations, Bars.at(0)->color()) &&
                 Shows(AShot, Window.ChVisualizations, Bars.at(1)->color());
        });
    for (QBarSet* Set : Bars) {
      EXPECT_TRUE(Shows(Shot, Window.ChVisualizations, Set->color())) << Set->label().toStdString();
    }
    for (QAbstractSeries* Series : Lines) {
      EXPECT_TRUE(Shows(Shot, Window.ChScores, qobject_cast<QLineSeries*>(Series)->color()))
          << Series->name().toStdString();
    }
  }
  // Every caption fits its control.
  for (const QAbstractButton* Button : Window.findChildren<QAbstractButton*>()) {
    if (Button->text().isEmpty()) {
      continue; // the tables' corner buttons
    }
    EXPECT_LE(Button->fontMetrics().horizontalAdvance(Button->text()) + 8, Button->width())
        << Button->text().toStdString();
  }
  for (const QLabel* Label : Window.findChildren<QLabel*>()) {
    EXPECT_LE(Label->fontMetrics().horizontalAdvance(Label->text()), Label->width())
        << Label->text().toStdString();
  }
  for (const QGroupBox* Box : Window.findChildren<QGroupBox*>()) {
    EXPECT_LE(Box->fontMetrics().horizontalAdvance(Box->title()) + 16, Box->width());
  }
}

} // namespace
