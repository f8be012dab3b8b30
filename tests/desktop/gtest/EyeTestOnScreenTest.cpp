// The eye test on a real X screen: screenshots show the odd panel, and clicks made with xdotool
// answer the task. Also run at a scale factor of 2, where the panels draw in the screen's own
// pixels: screenshots are read in those.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "eyetest/TEyeTestPage.h"
#include "eyetest/TTestPanel.h"

#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class EyeTestOnScreen : public ::testing::Test {
protected:
  void SetUp() override {
    Page.setWindowTitle(QStringLiteral("EyeTestOnScreen"));
    Page.resize(401, 389);
    Page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Page, WaitLimitMs));
    // Clicks go to screen positions: the window must be where the window manager puts it.
    ASSERT_TRUE(WaitManaged(Page)) << "the window manager did not place the page";
    Page.CreatePanelCanvases();
  }
  void TearDown() override { Page.ReleasePanelCanvases(); }

  // The screen pixel at the top-left corner of APoint of the widget.
  static QPoint OnScreen(const QWidget* AWidget, QPoint APoint) {
    return NativeOrigin(*AWidget->window()) +
           AWidget->mapTo(AWidget->window(), APoint) * AWidget->devicePixelRatio();
  }
  // xdotool moves the pointer to APoint of AWidget and clicks the left button.
  static void Click(QWidget* AWidget, QPoint APoint) {
    // "mousemove --sync" waits for a motion that never comes when the pointer is there already,
    // as when two tasks in a row have the same odd panel.
    if (QCursor::pos() == AWidget->mapToGlobal(APoint)) {
      RunTool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
      return;
    }
    const QPoint Global = OnScreen(AWidget, APoint);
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
    return AShot.pixel(OnScreen(APanel, APoint));
  }

  void StartWith(int AType) {
    Page.CBTestType->setCurrentIndex(AType);
    ClickCentre(Page.BtStartTest);
    ASSERT_TRUE(WaitFor([this] { return Page.TestRunning && Page.TaskNo == 1; }, WaitLimitMs))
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
  EXPECT_TRUE(WaitFor([this] { return Page.WrongCount == 1; }, WaitLimitMs)) << "the wrong click";
  EXPECT_EQ(Page.TaskNo, 1);
  ClickCentre(Page.PanelOf(Page.OddPanel));
  EXPECT_TRUE(WaitFor([this] { return Page.TaskNo == 2; }, WaitLimitMs)) << "the right click";
  EXPECT_EQ(Page.RightCount, 1);
  ClickCentre(Page.BtStopTest);
  EXPECT_TRUE(WaitFor([this] { return !Page.TestRunning; }, WaitLimitMs)) << "the stop click";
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
    EXPECT_TRUE(WaitFor([this, Task] { return Page.TaskNo == Task + 1; }, WaitLimitMs))
        << "the click on the odd panel of task " << Task;
  }
}

// The panel's window on the screen, in the screen's pixels, as an image of its own.
QImage PanelShot(const QImage& AShot, const TTestPanel* APanel) {
  const QPoint Origin = NativeOrigin(*APanel->window()) +
                        APanel->mapTo(APanel->window(), QPoint()) * APanel->devicePixelRatio();
  return AShot.copy(QRect(Origin, APanel->size() * APanel->devicePixelRatio()));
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
  EXPECT_TRUE(WaitFor([this] { return Page.TaskNo == 2; }, WaitLimitMs))
      << "the click on the odd panel";
}

// At a scale factor the cross and the letters are drawn with the screen's own pixels, not
// drawn at the widget's size and blown up: the cross climbs by one screen pixel at a time and is
// as many pixels thick as a widget pixel is high, and the letters' edges fall between the
// blown-up pixels of a scale-1 drawing.
TEST_F(EyeTestOnScreen, PanelsDrawWithTheScreensPixels) {
  const int Scale = qRound(Page.devicePixelRatioF());
  StartWith(1);
  const QRgb Stimulus = qRgb(Page.StimulusR, Page.StimulusG, Page.StimulusB);
  const auto Cross = [&](const QImage& AShot) {
    const QImage Panel = PanelShot(AShot, Page.PanelOf(Page.OddPanel));
    return Panel.pixel(Panel.width() / 2, Panel.height() / 2) == Stimulus;
  };
  const QImage LinesShot = ShotWhen(QStringLiteral("eye_scale_lines"), Cross);
  ASSERT_TRUE(Cross(LinesShot)) << "no cross on the odd panel";
  QImage Panel = PanelShot(LinesShot, Page.PanelOf(Page.OddPanel));
  // The diagonal from the top-left corner, in the columns of the panel's left third, where the
  // other diagonal is far away.
  int Previous = -1;
  std::string Wrong; // the columns where the line is not so
  for (int X = 4 * Scale; X < Panel.width() / 3; ++X) {
    const int Ideal = X * Panel.height() / Panel.width();
    std::vector<int> Rows;
    for (int Y = std::max(0, Ideal - 4 * Scale); Y <= Ideal + 4 * Scale; ++Y) {
      if (Panel.pixel(X, Y) == Stimulus) {
        Rows.push_back(Y);
      }
    }
    const bool Thick = int(Rows.size()) == Scale && Rows.back() - Rows.front() == Scale - 1;
    if (!Thick || (Previous >= 0 && Rows.front() - Previous > 1)) {
      Wrong += ' ' + std::to_string(X);
    }
    Previous = Rows.empty() ? -1 : Rows.front();
  }
  EXPECT_EQ(Wrong, "") << "not " << Scale << " pixels thick, or a step of more than one pixel";
  ClickCentre(Page.BtStopTest);
  ASSERT_TRUE(WaitFor([this] { return !Page.TestRunning; }, WaitLimitMs));

  if (Scale < 2) {
    return;
  }
  StartWith(2);
  // White letters on black, inside the bevel.
  const auto HasLetter = [&](const QImage& AShot) {
    const QImage Odd = PanelShot(AShot, Page.PanelOf(Page.OddPanel));
    for (int Y = 2 * Scale; Y < Odd.height() - 2 * Scale; ++Y) {
      for (int X = 2 * Scale; X < Odd.width() - 2 * Scale; ++X) {
        if (qGray(Odd.pixel(X, Y)) > 200) {
          return true;
        }
      }
    }
    return false;
  };
  const QImage SymbolsShot = ShotWhen(QStringLiteral("eye_scale_symbols"), HasLetter);
  ASSERT_TRUE(HasLetter(SymbolsShot)) << "no letter on the odd panel";
  Panel = PanelShot(SymbolsShot, Page.PanelOf(Page.OddPanel));
  int Split = 0;
  for (int Y = 0; Y + Scale <= Panel.height(); Y += Scale) {
    for (int X = 0; X + Scale <= Panel.width(); X += Scale) {
      for (int I = 0; I < Scale * Scale; ++I) {
        if (Panel.pixel(X + I % Scale, Y + I / Scale) != Panel.pixel(X, Y)) {
          ++Split;
          break;
        }
      }
    }
  }
  EXPECT_GT(Split, 20) << "the letter looks blown up from the widget's pixels";
}

} // namespace
