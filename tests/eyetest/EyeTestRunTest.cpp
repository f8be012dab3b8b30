// A whole test on the fake platform: stimulus levels per task, easing, score, stop, settings.
#include "EyeTestFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <vector>

namespace {

using EyeTestRun = EyeTestFixture;

// The odd panel's grey in each task of a test answered without a wrong click.
std::vector<int> OddGreys(EyeTestFixture& AFixture) {
  std::vector<int> Greys;
  while (AFixture.Page.TestRunning) {
    Greys.push_back(AFixture.Page.StimulusR);
    AFixture.ClickOdd();
  }
  return Greys;
}

TEST_F(EyeTestRun, ColourTestGreysAtDefaultDifficulty) {
  for (const bool Invert : {false, true}) {
    Start(0, 0, Invert);
    const TColor Background = Invert ? RGB(255, 255, 255) : RGB(0, 0, 0);
    std::vector<int> Greys;
    while (Page.TestRunning) {
      const int Level = Page.StimulusR;
      Greys.push_back(Level);
      // Exactly one panel carries the stimulus, and its window shows it.
      for (int Tag = 1; Tag <= 4; ++Tag) {
        TTestPanel* Panel = Page.PanelOf(Tag);
        const TColor Expected = Tag == Page.OddPanel ? RGB(Level, Level, Level) : Background;
        EXPECT_EQ(Panel->Color(), Expected) << "task " << Page.TaskNo << ", panel " << Tag;
        EXPECT_EQ(Panel->WindowImage().Pixel(56, 48), Expected);
      }
      ClickOdd();
    }
    ASSERT_EQ(Greys.size(), 20u);
    for (int K = 1; K <= 20; ++K) {
      // nearest(k * 105 / 31) in integers; 31 never divides 210 k, so there is no half here.
      const int Shift = (210 * K + 31) / 62;
      EXPECT_EQ(Greys[std::size_t(K - 1)], Invert ? 150 + Shift : 105 - Shift) << "task " << K;
    }
    EXPECT_EQ(Greys.front(), Invert ? 153 : 102);
    EXPECT_EQ(Greys.back(), Invert ? 218 : 37);
  }
}

TEST_F(EyeTestRun, ValuesByDifficulty) {
  struct Row {
    int D;
    int First, FirstInverted, Last, LastInverted, StartSize, SmallestSize;
  };
  // Beside the ends and the middle, rows on both sides of each integer division's steps: the
  // step's (20 - d) div 2 at odd d, the start size's d div 3 at 2 | 3, the smallest size's
  // (21 - d) div 4 at 1 | 2 and 17 | 18.
  const Row Rows[] = {{0, 102, 153, 37, 218, 20, 9}, {1, 98, 157, 34, 221, 20, 9},
                      {2, 94, 161, 32, 223, 20, 8},  {3, 90, 165, 29, 226, 19, 8},
                      {9, 66, 189, 16, 239, 17, 7},  {10, 63, 192, 15, 240, 17, 6},
                      {17, 35, 220, 3, 252, 15, 5},  {18, 31, 224, 3, 252, 14, 4},
                      {19, 28, 227, 1, 254, 14, 4},  {20, 24, 231, 1, 254, 14, 4}};
  for (const Row& R : Rows) {
    for (const bool Invert : {false, true}) {
      Start(0, R.D, Invert);
      const std::vector<int> Greys = OddGreys(*this);
      ASSERT_EQ(Greys.size(), 20u);
      EXPECT_EQ(Greys.front(), Invert ? R.FirstInverted : R.First) << "d = " << R.D;
      EXPECT_EQ(Greys.back(), Invert ? R.LastInverted : R.Last) << "d = " << R.D;
    }
    Start(2, R.D, false);
    EXPECT_EQ(Page.SymbolSize, R.StartSize) << "d = " << R.D;
    EXPECT_EQ(Page.Pn1->FontSize(), R.StartSize);
    OddGreys(*this);
    EXPECT_EQ(Page.SymbolSize, R.SmallestSize) << "d = " << R.D;
  }
  EXPECT_TRUE(Fake.Dialogs.Shown.empty());
}

TEST_F(EyeTestRun, ScoreAfterTwentyRightClicks) {
  struct Case {
    int Wrong;
    QString Result;
  };
  const Case Cases[] = {{0, QStringLiteral("结果:  100%")},
                        {10, QStringLiteral("结果:  50%")},
                        {30, QStringLiteral("结果:  -50%")}};
  for (const Case& C : Cases) {
    Start(0, 0, false);
    int WrongLeft = C.Wrong;
    for (int Task = 1; Task <= 20; ++Task) {
      ASSERT_TRUE(Page.TestRunning);
      EXPECT_EQ(Page.LbResult->text(), QStringLiteral("结果:  "));
      // Spread the wrong answers over the tasks, a few at a time.
      for (int I = 0; I < 2 && WrongLeft > 0; ++I, --WrongLeft) {
        ClickWrong();
      }
      ClickOdd();
    }
    EXPECT_FALSE(Page.TestRunning);
    EXPECT_EQ(Page.RightCount, 20);
    EXPECT_EQ(Page.WrongCount, C.Wrong);
    EXPECT_EQ(Page.LbResult->text(), C.Result);
    EXPECT_EQ(Page.LbTest->text(), QStringLiteral("结"));
    EXPECT_EQ(Page.LbRight->text(), QStringLiteral("正确:     20"));
    // Without a wrong answer the label keeps the text of the start.
    EXPECT_EQ(Page.LbWrong->text(),
              QStringLiteral("错误: ") + (C.Wrong > 0 ? QString::number(C.Wrong) : QString()));
    EXPECT_TRUE(Page.BtStartTest->isEnabled());
    EXPECT_FALSE(Page.BtStopTest->isEnabled());
    for (int Tag = 1; Tag <= 4; ++Tag) {
      EXPECT_EQ(Page.PanelOf(Tag)->Color(), Page.ButtonFaceColor());
      EXPECT_TRUE(Page.PanelOf(Tag)->Caption().isEmpty());
    }
    // A click after the end counts nothing.
    ClickPanel(1);
    EXPECT_EQ(Page.RightCount + Page.WrongCount, 20 + C.Wrong);
  }
}

TEST_F(EyeTestRun, WrongAnswersEaseTheNextTasks) {
  Start(0, 0, false);
  std::vector<int> Greys;
  for (int Task = 1; Task <= 6; ++Task) {
    Greys.push_back(Page.StimulusR);
    if (Task == 5) {
      const int Odd = Page.OddPanel;
      ClickWrong();
      // The task goes on: same odd panel, same grey.
      EXPECT_EQ(Page.OddPanel, Odd);
      EXPECT_EQ(Page.TaskNo, 5);
      EXPECT_EQ(Page.StimulusR, Greys.back());
    }
    ClickOdd();
  }
  EXPECT_EQ(Greys[5], Greys[4]);
  EXPECT_NE(Greys[4], Greys[3]);

  // Five wrong answers in task 1 are clamped to the task number when task 2 begins: k = 0.
  Start(0, 0, false);
  for (int I = 0; I < 5; ++I) {
    ClickWrong();
  }
  EXPECT_EQ(Page.EaseCount, 5);
  ClickOdd();
  EXPECT_EQ(Page.TaskNo, 2);
  EXPECT_EQ(Page.EaseCount, 2);
  EXPECT_EQ(Page.StimulusR, 255 - 150);
  ClickOdd();
  EXPECT_EQ(Page.StimulusR, 105 - 3); // k = 1 again
}

TEST_F(EyeTestRun, StopKeepsTheCountsAndIgnoresLaterClicks) {
  Start(0, 0, false);
  ClickOdd();
  ClickOdd();
  ClickWrong();
  Page.BtStopTest->click();
  EXPECT_FALSE(Page.TestRunning);
  EXPECT_EQ(Page.LbRight->text(), QStringLiteral("正确:     2"));
  EXPECT_EQ(Page.LbWrong->text(), QStringLiteral("错误: 1"));
  EXPECT_EQ(Page.LbResult->text(), QStringLiteral("结果:  "));
  EXPECT_TRUE(Page.LbTest->text().isEmpty());
  EXPECT_TRUE(Page.BtStartTest->isEnabled());
  EXPECT_FALSE(Page.BtStopTest->isEnabled());
  for (int Tag = 1; Tag <= 4; ++Tag) {
    EXPECT_EQ(Page.PanelOf(Tag)->Color(), Page.ButtonFaceColor());
    EXPECT_EQ(Page.PanelOf(Tag)->WindowImage().Pixel(56, 48), Page.ButtonFaceColor());
  }
  for (int Tag = 1; Tag <= 4; ++Tag) {
    ClickPanel(Tag);
  }
  EXPECT_EQ(Page.RightCount, 2);
  EXPECT_EQ(Page.WrongCount, 1);

  // A new test starts with fresh counters.
  Page.BtStartTest->click();
  EXPECT_TRUE(Page.TestRunning);
  EXPECT_EQ(Page.TaskNo, 1);
  EXPECT_EQ(Page.RightCount, 0);
  EXPECT_EQ(Page.LbRight->text(), QStringLiteral("正确:     "));
  EXPECT_EQ(Page.LbWrong->text(), QStringLiteral("错误: "));
  EXPECT_EQ(Page.LbTest->text(), QStringLiteral("开始 "));
  EXPECT_FALSE(Page.BtStartTest->isEnabled());
  EXPECT_TRUE(Page.BtStopTest->isEnabled());
}

TEST_F(EyeTestRun, ClicksBeforeAnyTestCountNothing) {
  for (int Tag = 1; Tag <= 4; ++Tag) {
    ClickPanel(Tag);
  }
  EXPECT_EQ(Page.RightCount + Page.WrongCount, 0);
  EXPECT_EQ(Page.LbRight->text(), QStringLiteral("正确:"));
  EXPECT_EQ(Page.LbWrong->text(), QStringLiteral("错误:"));
  EXPECT_EQ(Page.LbResult->text(), QStringLiteral("   "));
  EXPECT_FALSE(Page.BtStopTest->isEnabled());
}

TEST_F(EyeTestRun, SettingsChangedDuringATestLeaveItAlone) {
  int Changes = 0;
  Page.OnSettingsChanged = [&] { ++Changes; };
  Start(0, 0, false);
  EXPECT_EQ(Changes, 0); // set by the program, not by the user
  ClickOdd();

  // The user picks other items and ticks the box.
  QTest::keyClick(Page.CBTestType, Qt::Key_Down);
  QTest::keyClick(Page.CBDificult, Qt::Key_Down);
  Page.ChBInvertColor->click();
  EXPECT_EQ(Changes, 3);
  EXPECT_EQ(Page.CBTestType->currentIndex(), 1);
  EXPECT_EQ(Page.CBDificult->currentIndex(), 1);

  EXPECT_EQ(Page.TestType, 0);
  EXPECT_EQ(Page.TestDifficulty, 0);
  EXPECT_FALSE(Page.TestInvert);
  std::vector<int> Greys = OddGreys(*this);
  ASSERT_EQ(Greys.size(), 19u);
  EXPECT_EQ(Greys.front(), 105 - 7); // task 2 at d = 0 on black
  EXPECT_EQ(Greys.back(), 37);

  // Without a handler the controls change safely too.
  Page.OnSettingsChanged = nullptr;
  Page.ChBInvertColor->click();
  EXPECT_FALSE(Page.ChBInvertColor->isChecked());
}

TEST_F(EyeTestRun, EachTaskWaitsOneHundredMillisecondsBlocking) {
  Start(0, 0, false);
  EXPECT_EQ(Fake.Clock.TotalSlept(), 100);
  ClickWrong();
  EXPECT_EQ(Fake.Clock.TotalSlept(), 100);
  OddGreys(*this);
  EXPECT_EQ(Fake.Clock.TotalSlept(), 2000);
}

TEST_F(EyeTestRun, NoItemSelectedStillRuns) {
  Page.CBDificult->setCurrentIndex(-1);
  Page.BtStartTestClick();
  EXPECT_EQ(Page.TestDifficulty, -1);
  EXPECT_EQ(Page.BaseLevel, 146);
  EXPECT_EQ(Page.SymbolSize, 20);
  EXPECT_EQ(OddGreys(*this).size(), 20u);
  EXPECT_TRUE(Fake.Dialogs.Shown.empty());
}

TEST_F(EyeTestRun, OddPanelIsUniform) {
  int Seen[5] = {};
  for (int Run = 0; Run < 50; ++Run) {
    Start(0, 0, false);
    while (Page.TestRunning) {
      ++Seen[Page.OddPanel];
      ClickOdd();
    }
  }
  for (int Tag = 1; Tag <= 4; ++Tag) {
    EXPECT_NEAR(Seen[Tag], 250, 60) << "panel " << Tag;
  }
}

// A real press and release on the shown page reach the panel's handler.
TEST_F(EyeTestRun, MouseClickOnThePanelAnswers) {
  Page.show();
  Start(0, 0, false);
  TTestPanel* Odd = Page.PanelOf(Page.OddPanel);
  QTest::mouseClick(Odd, Qt::LeftButton, {}, QPoint(50, 40));
  EXPECT_EQ(Page.RightCount, 1);
  EXPECT_EQ(Page.TaskNo, 2);
  // Pressed on a panel, released outside it: no click.
  TTestPanel* Wrong = Page.PanelOf(Page.OddPanel % 4 + 1);
  QTest::mousePress(Wrong, Qt::LeftButton, {}, QPoint(50, 40));
  QTest::mouseRelease(Wrong, Qt::LeftButton, {}, QPoint(200, 40));
  EXPECT_EQ(Page.WrongCount, 0);
  QTest::mouseClick(Wrong, Qt::LeftButton, {}, QPoint(50, 40));
  EXPECT_EQ(Page.WrongCount, 1);
  // A double click (press, release, double-click press, release) answers once.
  TTestPanel* Target = Page.PanelOf(Page.OddPanel);
  QTest::mouseClick(Target, Qt::LeftButton, {}, QPoint(50, 40));
  QTest::mouseDClick(Target, Qt::LeftButton, {}, QPoint(50, 40));
  QTest::mouseRelease(Target, Qt::LeftButton, {}, QPoint(50, 40));
  EXPECT_EQ(Page.TaskNo, 3);
  EXPECT_EQ(Page.RightCount + Page.WrongCount, 3);
}

} // namespace
