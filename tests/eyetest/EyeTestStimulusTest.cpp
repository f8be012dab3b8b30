// The symbol test's letters and sizes, and the line test's cross on the panels' windows.
#include "EyeTestFixture.h"

#include <set>

namespace {

using EyeTestSymbols = EyeTestFixture;
using EyeTestLines = EyeTestFixture;

// Plays whole runs of the symbol and line tests through the fixture's Page and checks what the
// four panels show after each answer. Start takes the test kind first (2 for symbols, 1 for lines)
// and inversion last; ClickOdd gives a right answer and moves the run on, ClickWrong gives a wrong
// one. The symbol checks read captions and fonts, while the line checks read pixels from the
// panels' window images through StimulusPixels and ExpectCross, as the cross is not a panel
// property.
TEST_F(EyeTestSymbols, LettersStayAndSizesFollowTheAnswers) {
  const std::set<std::pair<QString, QString>> Pairs{{QStringLiteral("O"), QStringLiteral("G")},
                                                    {QStringLiteral("C"), QStringLiteral("G")},
                                                    {QStringLiteral("O"), QStringLiteral("C")}};
  std::set<std::pair<QString, QString>> Drawn;
  for (int Run = 0; Run < 30; ++Run) {
    Start(2, 0, Run % 2 == 1);
    const std::pair<QString, QString> Pair{Page.CommonLetter, Page.OddLetter};
    Drawn.insert(Pair);
    const TColor Ink = Run % 2 == 1 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    while (Page.TestRunning) {
      for (int Tag = 1; Tag <= 4; ++Tag) {
        TTestPanel* Panel = Page.PanelOf(Tag);
        EXPECT_EQ(Panel->Caption(), Tag == Page.OddPanel ? Pair.second : Pair.first);
        EXPECT_EQ(Panel->FontColor(), Ink);
        EXPECT_EQ(Panel->FontSize(), Page.SymbolSize);
      }
      ClickOdd();
      if (Page.TestRunning) {
        EXPECT_EQ(std::make_pair(Page.CommonLetter, Page.OddLetter), Pair);
      }
    }
  }
  // Equality of the sets works both ways: a pair outside the three fails, and so does one that
  // never came up in thirty runs.
  EXPECT_EQ(Drawn, Pairs);
}

TEST_F(EyeTestSymbols, RightAnswersShrinkToNineWrongOnesGrowToForty) {
  Start(2, 0, false);
  EXPECT_EQ(Page.SymbolSize, 20);
  for (int Size = 21; Size <= 40; ++Size) {
    ClickWrong();
    EXPECT_EQ(Page.SymbolSize, Size);
  }
  ClickWrong();
  EXPECT_EQ(Page.SymbolSize, 40);
  EXPECT_EQ(Page.Pn3->FontSize(), 40);
  EXPECT_EQ(Page.EaseCount, 0); // wrong answers do not ease the symbol test
  EXPECT_EQ(Page.TaskNo, 1);

  std::vector<int> Sizes;
  while (Page.TestRunning) {
    ClickOdd();
    Sizes.push_back(Page.SymbolSize);
  }
  // 40 down by one per right answer; the test ends before it reaches 9.
  EXPECT_EQ(Sizes.back(), 20);

  Start(2, 0, false);
  Sizes.clear();
  while (Page.TestRunning) {
    ClickOdd();
    Sizes.push_back(Page.SymbolSize);
  }
  // Twenty right answers from 20: ten lead down to 10, the eleventh reaches 9 and the other nine
  // stay there. The size after the final answer is recorded too, so stopping must not reset it.
  const std::vector<int> Expected{19, 18, 17, 16, 15, 14, 13, 12, 11, 10,
                                  9,  9,  9,  9,  9,  9,  9,  9,  9,  9};
  EXPECT_EQ(Sizes, Expected);
  EXPECT_EQ(Page.Pn1->FontSize(), 9);
}

// Pixels of APanel's window in the stimulus colour, inside the bevel.
int StimulusPixels(const EyeTestFixture& AFixture, const TTestPanel* APanel) {
  const TColor Stimulus =
      RGB(AFixture.Page.StimulusR, AFixture.Page.StimulusG, AFixture.Page.StimulusB);
  const TBitmap& Image = APanel->WindowImage();
  int Count = 0;
  for (int Y = 1; Y < Image.Height() - 1; ++Y) {
    for (int X = 1; X < Image.Width() - 1; ++X) {
      Count += Image.Pixel(X, Y) == Stimulus ? 1 : 0;
    }
  }
  return Count;
}

// Both diagonals of the 113 x 97 window: a stimulus pixel in every column, near each line.
void ExpectCross(const EyeTestFixture& AFixture, const TTestPanel* APanel) {
  const TColor Stimulus =
      RGB(AFixture.Page.StimulusR, AFixture.Page.StimulusG, AFixture.Page.StimulusB);
  const TBitmap& Image = APanel->WindowImage();
  // A failed ASSERT leaves only this helper, not the calling test. The row formulas below hold for
  // this window size alone.
  ASSERT_EQ(Image.Width(), 113);
  ASSERT_EQ(Image.Height(), 97);
  EXPECT_EQ(Image.Pixel(0, 0), Stimulus);
  for (int X = 0; X < 113; ++X) {
    // Whole-number rows of the two diagonals: at X = 56 both give 48, the crossing point. One row
    // of slack either way allows for LineTo's own rounding.
    const int Down = X * 97 / 113;
    const int Up = (113 - X) * 97 / 113;
    bool OnDown = false;
    bool OnUp = false;
    for (int Dy = -1; Dy <= 1; ++Dy) {
      OnDown = OnDown || Image.Pixel(X, Down + Dy) == Stimulus;
      OnUp = OnUp || Image.Pixel(X, Up + Dy) == Stimulus;
    }
    EXPECT_TRUE(OnDown) << "x = " << X;
    // The second line ends at (0, 97), which LineTo leaves out.
    EXPECT_TRUE(OnUp || X == 0) << "x = " << X;
  }
}

TEST_F(EyeTestLines, CrossOnTheOddPanelsWindowOnly) {
  for (const bool Invert : {false, true}) {
    Start(1, 0, Invert);
    const TColor Background = Invert ? RGB(255, 255, 255) : RGB(0, 0, 0);
    // The test never calls FormPaint itself, so the cross has to be there straight after Start and
    // after each ClickOdd.
    while (Page.TestRunning) {
      for (int Tag = 1; Tag <= 4; ++Tag) {
        TTestPanel* Panel = Page.PanelOf(Tag);
        // The cross is not the panel's colour: all four keep the background.
        EXPECT_EQ(Panel->Color(), Background);
        if (Tag == Page.OddPanel) {
          ExpectCross(*this, Panel);
        } else {
          EXPECT_EQ(StimulusPixels(*this, Panel), 0) << "task " << Page.TaskNo;
        }
      }
      ClickOdd();
    }
  }
}

TEST_F(EyeTestLines, OwnRepaintErasesTheCrossAndFormPaintRedrawsIt) {
  Start(1, 10, false);
  TTestPanel* Odd = Page.PanelOf(Page.OddPanel);
  // The slope is below one, so a thin line has one pixel per column, about 111 inside the bevel.
  // More than 200 therefore needs both lines.
  ASSERT_GT(StimulusPixels(*this, Odd), 200);
  Odd->Repaint();
  EXPECT_EQ(StimulusPixels(*this, Odd), 0);
  Page.FormPaint();
  ExpectCross(*this, Odd);

  // Outside a running line test the paint handler draws nothing.
  Page.BtStopTestClick();
  Page.FormPaint();
  for (int Tag = 1; Tag <= 4; ++Tag) {
    // A cross would start at (0, 0) but leave its neighbour (1, 0) alone; (56, 48) is where the
    // lines would meet.
    EXPECT_EQ(Page.PanelOf(Tag)->WindowImage().Pixel(0, 0),
              Page.PanelOf(Tag)->WindowImage().Pixel(1, 0));
    EXPECT_EQ(Page.PanelOf(Tag)->WindowImage().Pixel(56, 48), Page.ButtonFaceColor());
  }
  Start(0, 0, false);
  const TColor Before = Page.PanelOf(Page.OddPanel)->WindowImage().Pixel(0, 0);
  Page.FormPaint();
  EXPECT_EQ(Page.PanelOf(Page.OddPanel)->WindowImage().Pixel(0, 0), Before);
}

TEST_F(EyeTestLines, WithoutCanvasesNothingIsDrawn) {
  Page.ReleasePanelCanvases();
  Start(1, 0, false);
  Page.FormPaint();
  for (int Tag = 1; Tag <= 4; ++Tag) {
    EXPECT_EQ(StimulusPixels(*this, Page.PanelOf(Tag)), 0);
  }
  // The run goes on without canvases: a right answer still moves from task 1 to task 2.
  ClickOdd();
  EXPECT_EQ(Page.TaskNo, 2);
}

} // namespace
