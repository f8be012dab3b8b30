// The eye test on a real X screen: screenshots show the odd panel, and clicks made with xdotool
// answer the task.
#include "PlatformTestSupport.h"
#include "eyetest/TEyeTestPage.h"
#include "eyetest/TTestPanel.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class EyeTestOnScreen : public ::testing::Test {
protected:
  void SetUp() override {
    Page.setWindowTitle(QStringLiteral("EyeTestOnScreen"));
    Page.resize(401, 389);
    Page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Page));
    Page.CreatePanelCanvases();
    Spin(300);
  }
  void TearDown() override { Page.ReleasePanelCanvases(); }

  // xdotool moves the pointer to APoint of AWidget and clicks the left button.
  static void Click(QWidget* AWidget, QPoint APoint) {
    const QPoint Global = AWidget->mapToGlobal(APoint);
    // "mousemove --sync" waits for a motion that never comes when the pointer is there already,
    // as when two tasks in a row have the same odd panel.
    if (QCursor::pos() == Global) {
      RunTool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
      return;
    }
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(Global.x()),
             QString::number(Global.y()), QStringLiteral("click"), QStringLiteral("1")});
  }
  static void ClickCentre(QWidget* AWidget) { Click(AWidget, AWidget->rect().center()); }

  // A screenshot of the whole screen, also kept as a PNG to look at.
  static QImage Screenshot(const QString& AName) {
    Spin(300);
    const QString Dir = qEnvironmentVariable("MV_EYE_SHOTS", QDir::tempPath());
    const QString File = Dir + QLatin1Char('/') + AName + QStringLiteral(".png");
    RunTool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), File});
    return QImage(File).convertToFormat(QImage::Format_RGB32);
  }

  static QRgb ScreenPixel(const QImage& AShot, const TTestPanel* APanel, QPoint APoint) {
    const QPoint Global = APanel->mapToGlobal(APoint);
    return AShot.pixel(Global);
  }

  void StartWith(int AType) {
    Page.CBTestType->setCurrentIndex(AType);
    ClickCentre(Page.BtStartTest);
    ASSERT_TRUE(WaitFor([this] { return Page.TestRunning && Page.TaskNo == 1; }, 5000));
  }

  TEyeTestPage Page;
};

TEST_F(EyeTestOnScreen, ColourTestShowsTheOddGreyAndClicksAnswer) {
  StartWith(0);
  const QImage Shot = Screenshot(QStringLiteral("eye_colour"));
  ASSERT_FALSE(Shot.isNull());
  for (int Tag = 1; Tag <= 4; ++Tag) {
    const QRgb Expected = Tag == Page.OddPanel ? qRgb(102, 102, 102) : qRgb(0, 0, 0);
    EXPECT_EQ(ScreenPixel(Shot, Page.PanelOf(Tag), QPoint(56, 48)), Expected) << "panel " << Tag;
  }

  ClickCentre(Page.PanelOf(Page.OddPanel % 4 + 1));
  EXPECT_TRUE(WaitFor([this] { return Page.WrongCount == 1; }, 3000));
  EXPECT_EQ(Page.TaskNo, 1);
  ClickCentre(Page.PanelOf(Page.OddPanel));
  EXPECT_TRUE(WaitFor([this] { return Page.TaskNo == 2; }, 3000));
  EXPECT_EQ(Page.RightCount, 1);
  ClickCentre(Page.BtStopTest);
  EXPECT_TRUE(WaitFor([this] { return !Page.TestRunning; }, 3000));
}

TEST_F(EyeTestOnScreen, LineTestShowsTheCrossOnTheOddPanel) {
  StartWith(1);
  for (int Task = 1; Task <= 2; ++Task) {
    const QImage Shot = Screenshot(QStringLiteral("eye_lines_%1").arg(Task));
    ASSERT_FALSE(Shot.isNull());
    const QRgb Stimulus = qRgb(Page.StimulusR, Page.StimulusG, Page.StimulusB);
    for (int Tag = 1; Tag <= 4; ++Tag) {
      const TTestPanel* Panel = Page.PanelOf(Tag);
      // Samples along both diagonals; a line's pixel lies within one row of the ideal line.
      const auto Near = [&](int AX, int AY) {
        bool Found = false;
        for (int Dy = -1; Dy <= 1; ++Dy) {
          Found = Found || ScreenPixel(Shot, Panel, QPoint(AX, AY + Dy)) == Stimulus;
        }
        return Found ? 1 : 0;
      };
      int OnCross = 0;
      for (int X = 10; X < 104; X += 4) {
        OnCross += Near(X, X * 97 / 113) + Near(X, (113 - X) * 97 / 113);
      }
      EXPECT_EQ(ScreenPixel(Shot, Panel, QPoint(56, 30)), qRgb(0, 0, 0));
      if (Tag == Page.OddPanel) {
        EXPECT_EQ(OnCross, 48) << "task " << Task;
      } else {
        EXPECT_EQ(OnCross, 0) << "task " << Task << ", panel " << Tag;
      }
    }
    ClickCentre(Page.PanelOf(Page.OddPanel));
    EXPECT_TRUE(WaitFor([this, Task] { return Page.TaskNo == Task + 1; }, 3000));
  }
}

// The panel's window on the screen, as an image of its own.
QImage PanelShot(const QImage& AShot, const TTestPanel* APanel) {
  return AShot.copy(QRect(APanel->mapToGlobal(QPoint(0, 0)), APanel->size()));
}

TEST_F(EyeTestOnScreen, SymbolTestShowsTheOddLetter) {
  StartWith(2);
  const QImage Shot = Screenshot(QStringLiteral("eye_symbols"));
  ASSERT_FALSE(Shot.isNull());
  const int Odd = Page.OddPanel;
  const int First = Odd % 4 + 1;
  const QImage Common = PanelShot(Shot, Page.PanelOf(First));
  // White letters on black: the common letter is drawn, the same on all three other panels.
  bool HasInk = false;
  for (int Y = 0; Y < Common.height() && !HasInk; ++Y) {
    for (int X = 2; X < Common.width() - 2 && !HasInk; ++X) {
      HasInk = qGray(Common.pixel(X, Y)) > 200;
    }
  }
  EXPECT_TRUE(HasInk);
  for (int Tag = 1; Tag <= 4; ++Tag) {
    const QImage Panel = PanelShot(Shot, Page.PanelOf(Tag));
    if (Tag == Odd) {
      EXPECT_NE(Panel, Common) << "the odd letter looks like the common one";
    } else {
      EXPECT_EQ(Panel, Common) << "panel " << Tag;
    }
  }
  ClickCentre(Page.PanelOf(Odd));
  EXPECT_TRUE(WaitFor([this] { return Page.TaskNo == 2; }, 3000));
}

} // namespace
