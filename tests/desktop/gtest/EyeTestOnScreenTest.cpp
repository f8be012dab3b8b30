// The eye test on a real X screen: screenshots show the odd panel, and clicks made with xdotool
// answer the task.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "eyetest/TEyeTestPage.h"
#include "eyetest/TTestPanel.h"

#include <QComboBox>
#include <QCursor>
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
    // Clicks go to screen positions: the window must be where the window manager puts it.
    ASSERT_TRUE(WaitManaged(Page)) << "the window manager did not place the page";
    Page.CreatePanelCanvases();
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

  // A screenshot of the whole screen once it shows what AShows looks for (the panels have
  // painted the task), also kept as a PNG to look at.
  static QImage ShotWhen(const QString& AName, const std::function<bool(const QImage&)>& AShows) {
    return ScreenshotWhen("MV_EYE_SHOTS", AName, AShows);
  }

  static QRgb ScreenPixel(const QImage& AShot, const TTestPanel* APanel, QPoint APoint) {
    const QPoint Global = APanel->mapToGlobal(APoint);
    return AShot.pixel(Global);
  }

  void StartWith(int AType) {
    Page.CBTestType->setCurrentIndex(AType);
    ClickCentre(Page.BtStartTest);
    ASSERT_TRUE(WaitFor([this] { return Page.TestRunning && Page.TaskNo == 1; }, 20000))
        << "the click on the start button did not start a test";
  }

  TEyeTestPage Page;
};

TEST_F(EyeTestOnScreen, ColourTestShowsTheOddGreyAndClicksAnswer) {
  StartWith(0);
  const auto Expected = [this](int ATag) {
    return ATag == Page.OddPanel ? qRgb(102, 102, 102) : qRgb(0, 0, 0);
  };
  const auto ShowsTask = [&](const QImage& AShot) {
    for (int Tag = 1; Tag <= 4; ++Tag) {
      if (ScreenPixel(AShot, Page.PanelOf(Tag), QPoint(56, 48)) != Expected(Tag)) {
        return false;
      }
    }
    return true;
  };
  const QImage Shot = ShotWhen(QStringLiteral("eye_colour"), ShowsTask);
  ASSERT_FALSE(Shot.isNull());
  for (int Tag = 1; Tag <= 4; ++Tag) {
    EXPECT_EQ(ScreenPixel(Shot, Page.PanelOf(Tag), QPoint(56, 48)), Expected(Tag))
        << "panel " << Tag;
  }

  ClickCentre(Page.PanelOf(Page.OddPanel % 4 + 1));
  EXPECT_TRUE(WaitFor([this] { return Page.WrongCount == 1; }, 20000)) << "the wrong click";
  EXPECT_EQ(Page.TaskNo, 1);
  ClickCentre(Page.PanelOf(Page.OddPanel));
  EXPECT_TRUE(WaitFor([this] { return Page.TaskNo == 2; }, 20000)) << "the right click";
  EXPECT_EQ(Page.RightCount, 1);
  ClickCentre(Page.BtStopTest);
  EXPECT_TRUE(WaitFor([this] { return !Page.TestRunning; }, 20000)) << "the stop click";
}

TEST_F(EyeTestOnScreen, LineTestShowsTheCrossOnTheOddPanel) {
  StartWith(1);
  // Samples along both diagonals of a panel; a line's pixel lies within one row of the ideal
  // line.
  const auto OnCross = [this](const QImage& AShot, const TTestPanel* APanel) {
    const QRgb Stimulus = qRgb(Page.StimulusR, Page.StimulusG, Page.StimulusB);
    const auto Near = [&](int AX, int AY) {
      bool Found = false;
      for (int Dy = -1; Dy <= 1; ++Dy) {
        Found = Found || ScreenPixel(AShot, APanel, QPoint(AX, AY + Dy)) == Stimulus;
      }
      return Found ? 1 : 0;
    };
    int Count = 0;
    for (int X = 10; X < 104; X += 4) {
      Count += Near(X, X * 97 / 113) + Near(X, (113 - X) * 97 / 113);
    }
    return Count;
  };
  const auto Wanted = [this](int ATag) { return ATag == Page.OddPanel ? 48 : 0; };
  for (int Task = 1; Task <= 2; ++Task) {
    const QImage Shot =
        ShotWhen(QStringLiteral("eye_lines_%1").arg(Task), [&](const QImage& AShot) {
          for (int Tag = 1; Tag <= 4; ++Tag) {
            if (OnCross(AShot, Page.PanelOf(Tag)) != Wanted(Tag)) {
              return false;
            }
          }
          return true;
        });
    ASSERT_FALSE(Shot.isNull());
    for (int Tag = 1; Tag <= 4; ++Tag) {
      const TTestPanel* Panel = Page.PanelOf(Tag);
      EXPECT_EQ(ScreenPixel(Shot, Panel, QPoint(56, 30)), qRgb(0, 0, 0));
      EXPECT_EQ(OnCross(Shot, Panel), Wanted(Tag)) << "task " << Task << ", panel " << Tag;
    }
    ClickCentre(Page.PanelOf(Page.OddPanel));
    EXPECT_TRUE(WaitFor([this, Task] { return Page.TaskNo == Task + 1; }, 20000))
        << "the click on the odd panel of task " << Task;
  }
}

// The panel's window on the screen, as an image of its own.
QImage PanelShot(const QImage& AShot, const TTestPanel* APanel) {
  return AShot.copy(QRect(APanel->mapToGlobal(QPoint(0, 0)), APanel->size()));
}

TEST_F(EyeTestOnScreen, SymbolTestShowsTheOddLetter) {
  StartWith(2);
  const int Odd = Page.OddPanel;
  const int First = Odd % 4 + 1;
  // White letters on black: the common letter is drawn, the same on all three other panels.
  const auto HasInk = [](const QImage& APanel) {
    for (int Y = 0; Y < APanel.height(); ++Y) {
      for (int X = 2; X < APanel.width() - 2; ++X) {
        if (qGray(APanel.pixel(X, Y)) > 200) {
          return true;
        }
      }
    }
    return false;
  };
  const QImage Shot = ShotWhen(QStringLiteral("eye_symbols"), [&](const QImage& AShot) {
    const QImage Common = PanelShot(AShot, Page.PanelOf(First));
    for (int Tag = 1; Tag <= 4; ++Tag) {
      if (Tag != Odd && PanelShot(AShot, Page.PanelOf(Tag)) != Common) {
        return false;
      }
    }
    const QImage OddShot = PanelShot(AShot, Page.PanelOf(Odd));
    return HasInk(Common) && HasInk(OddShot) && OddShot != Common;
  });
  ASSERT_FALSE(Shot.isNull());
  const QImage Common = PanelShot(Shot, Page.PanelOf(First));
  EXPECT_TRUE(HasInk(Common));
  for (int Tag = 1; Tag <= 4; ++Tag) {
    const QImage Panel = PanelShot(Shot, Page.PanelOf(Tag));
    if (Tag == Odd) {
      EXPECT_NE(Panel, Common) << "the odd letter looks like the common one";
    } else {
      EXPECT_EQ(Panel, Common) << "panel " << Tag;
    }
  }
  ClickCentre(Page.PanelOf(Odd));
  EXPECT_TRUE(WaitFor([this] { return Page.TaskNo == 2; }, 20000)) << "the click on the odd panel";
}

} // namespace
