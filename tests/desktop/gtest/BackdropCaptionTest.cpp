// The backdrop's two-line note on a real screen with the fonts the system has: both lines show
// whole inside the note's label.
#include "PlatformTestSupport.h"
#include "platform/Fonts.h"
#include "script/TFmBackGround.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Rows of AShot inside ARect that hold text: white ink on the label's black.
std::vector<bool> InkRows(const QImage& AShot, const QRect& ARect) {
  std::vector<bool> Rows;
  for (int Y = ARect.top(); Y <= ARect.bottom(); ++Y) {
    bool Ink = false;
    for (int X = ARect.left(); X <= ARect.right() && !Ink; ++X) {
      Ink = qGray(AShot.pixel(X, Y)) > 96;
    }
    Rows.push_back(Ink);
  }
  return Rows;
}

TEST(BackdropCaption, BothLinesOfTheNoteShowWhole) {
  TFmBackGround Backdrop;
  const QSize Screen = QGuiApplication::primaryScreen()->size();
  Backdrop.ShowCovering(Screen.width(), Screen.height(), RGB(0, 0, 160));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Backdrop, WaitLimitMs));
  const QRect Label(Backdrop.LbHelp->mapToGlobal(QPoint(0, 0)), Backdrop.LbHelp->size());
  EXPECT_EQ(Label.size(), QSize(337, 44));
  std::vector<bool> Rows;
  QImage Shot;
  // Waits until the note has been painted: ink in the label.
  ASSERT_TRUE(WaitFor(
      [&] {
        Shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
            QImage::Format_RGB32);
        Rows = InkRows(Shot, Label);
        return std::count(Rows.begin(), Rows.end(), true) > 10;
      },
      WaitLimitMs));
  if (const QString Dir = qEnvironmentVariable("MV_SHELL_SHOTS"); !Dir.isEmpty()) {
    Shot.copy(Label.adjusted(-20, -20, 20, 20)).save(Dir + QStringLiteral("/backdrop_note.png"));
  }
  // A line cut at the label's edge leaves ink in its first or last row.
  EXPECT_FALSE(Rows.front()) << "the first line is cut at the top";
  EXPECT_FALSE(Rows.back()) << "the second line is cut at the bottom";
  std::vector<int> Bands; // the height of each band of rows with ink
  for (std::size_t Y = 0; Y < Rows.size(); ++Y) {
    if (Rows[Y] && (Y == 0 || !Rows[Y - 1])) {
      Bands.push_back(0);
    }
    if (Rows[Y]) {
      ++Bands.back();
    }
  }
  ASSERT_EQ(Bands.size(), 2u) << "two lines of text, each whole";
  // Each line about as tall as its text is at the note's 20-pixel font (the measured ink holds
  // the faint edge rows a screenshot's threshold leaves out); at 16 pixels it is a fifth less.
  const QStringList Lines = Backdrop.LbHelp->text().split(u'\n');
  ASSERT_EQ(Lines.size(), 2);
  const QFontMetrics Metrics(SongFont(20));
  for (int I = 0; I < 2; ++I) {
    const int Ink = Metrics.tightBoundingRect(Lines[I]).height();
    EXPECT_GE(Bands[std::size_t(I)], Ink * 9 / 10)
        << "line " << I + 1 << ": " << Bands[std::size_t(I)] << " rows of ink, the 20-pixel font's "
        << Ink;
  }
  // Nor is a line cut at the sides: no ink in the label's first or last column.
  for (const int X : {Label.left(), Label.right()}) {
    const std::vector<bool> Column = InkRows(Shot, QRect(X, Label.top(), 1, Label.height()));
    EXPECT_EQ(std::count(Column.begin(), Column.end(), true), 0) << "ink in column " << X;
  }
}

} // namespace
