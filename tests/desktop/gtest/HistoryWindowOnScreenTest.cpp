// The history window on a real X screen with a year of rows, at the 30, 90 and 365 day ranges:
// both plots drawn in their series' colours, the bars plainly seen at each range, every caption
// whole. The screenshots are kept
// (MV_HISTORY_SHOTS) for a person to look at: axes labelled, Chinese text rendered.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "history/THistoryPlot.h"
#include "history/THistoryStore.h"
#include "history/THistoryWindow.h"
#include "platform/Platform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Where AWidget lies on the screen.
QRect ScreenArea(const QWidget* AWidget) {
  return QRect(NativeOrigin(*AWidget->window()) +
                   AWidget->mapTo(AWidget->window(), QPoint()) * AWidget->devicePixelRatio(),
               AWidget->size() * AWidget->devicePixelRatio());
}

// How many pixels of AWidget's area on the screen show the colour (within a few levels).
int PixelsOf(const QImage& AShot, const QWidget* AWidget, QColor AColor) {
  const QRect Area = ScreenArea(AWidget) & AShot.rect();
  int Count = 0;
  for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
    for (int X = Area.left(); X <= Area.right(); ++X) {
      const QColor Pixel = AShot.pixelColor(X, Y);
      if (std::abs(Pixel.red() - AColor.red()) + std::abs(Pixel.green() - AColor.green()) +
              std::abs(Pixel.blue() - AColor.blue()) <=
          12) {
        ++Count;
      }
    }
  }
  return Count;
}

bool Shows(const QImage& AShot, const QWidget* AWidget, QColor AColor) {
  return PixelsOf(AShot, AWidget, AColor) > 0;
}

// The colour covers a plain part of AWidget, as bars that can be seen do: a hundredth of it.
bool Covers(const QImage& AShot, const QWidget* AWidget, QColor AColor) {
  return PixelsOf(AShot, AWidget, AColor) * 100 >=
         ScreenArea(AWidget).width() * ScreenArea(AWidget).height();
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
  // Each range's frame, once the plot differs from the last range's: the bars of every set
  // plainly seen, not only a trace of their colour.
  QImage Previous;
  for (const int Days : {30, 90, 365}) {
    SCOPED_TRACE(Days);
    Window.SetRangeDays(Days);
    const std::vector<TPlotSeries>& Bars = Window.PlVisualizations->Series();
    const QRect Plot = ScreenArea(Window.PlVisualizations);
    const QImage Shot = ScreenshotWhen(
        "MV_HISTORY_SHOTS", QStringLiteral("history_%1").arg(Days), [&](const QImage& AShot) {
          return AShot.copy(Plot) != Previous.copy(Plot) &&
                 std::all_of(Bars.begin(), Bars.end(), [&](const TPlotSeries& ASet) {
                   return Covers(AShot, Window.PlVisualizations, ASet.Color);
                 });
        });
    Previous = Shot;
    EXPECT_EQ(Window.CBRange->currentData().toInt(), Days);
    for (const TPlotSeries& Set : Bars) {
      EXPECT_TRUE(Covers(Shot, Window.PlVisualizations, Set.Color))
          << Set.Name.toStdString() << ": " << PixelsOf(Shot, Window.PlVisualizations, Set.Color)
          << " pixels";
    }
    for (const TPlotSeries& Series : Window.PlScores->Series()) {
      EXPECT_TRUE(Shows(Shot, Window.PlScores, Series.Color)) << Series.Name.toStdString();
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
