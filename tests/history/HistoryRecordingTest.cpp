// Each way an eye test and a visualization ends leaves exactly one row, with what happened, in
// the program's history file.
#include "eyetest/TEyeTestPage.h"
#include "eyetest/TTestPanel.h"
#include "history/THistoryRecorder.h"
#include "platform/Random.h"
#include "scheduler/SchedulerFixture.h"
#include "support/FindControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <functional>

namespace {

// Drives the program's window on a fake clock and compares the history file it writes with what
// was done. The fixture adds two readers that go through the window's own open store, and the fake
// wall time against which rows are checked. Both tests walk a table of cases in the same order:
// empty the folder, create the window, start the activity, move the clock, end the activity, then
// expect a single row. The using lines make the base's members public, so that lambdas outside the
// class can act on them.
class HistoryRecording : public TSchedulerFixture {
public:
  // The cases act on the window and the clock from outside.
  using TSchedulerFixture::Fake;
  using TSchedulerFixture::Form;
  using TSchedulerFixture::Running;
  using TSchedulerFixture::StoreOption;

protected:
  // A failed read is reported here but does not stop the test, so the caller checks the size
  // before it takes an element.
  std::vector<TEyeTestRecord> EyeTests() {
    std::vector<TEyeTestRecord> Rows;
    EXPECT_TRUE(Form->History()->Store().EyeTests(Rows));
    return Rows;
  }
  std::vector<TVisualizationRecord> Visualizations() {
    std::vector<TVisualizationRecord> Rows;
    EXPECT_TRUE(Form->History()->Store().Visualizations(Rows));
    return Rows;
  }
  std::int64_t Wall() { return Fake.Clock.SystemTimeMs(); }
};

struct TEyeCase {
  const char* Name;
  int Type;
  int Difficulty;
  bool Invert;
  int WrongAnswers; // given in the first tasks, one per task
  int RightAnswers; // then right answers; 20 completes the test
  bool StopAtEnd;   // the stop button after them (a test that is not complete)
  bool QuitAtEnd;   // the program quits after them
  bool Completed;
  // Right answers less wrong ones, as a percentage of 20: 20 - 10 gives 50, and 20 - 30 gives -50,
  // so a score may be negative. It is compared for completed tests alone; the 0 of the other cases
  // is just a filler.
  int Score;
};

TEST_F(HistoryRecording, EachWayAnEyeTestEndsLeavesOneRow) {
  const TEyeCase Cases[] = {
      {"colour, no mistake", 0, 0, false, 0, 20, false, false, true, 100},
      {"lines at 50 %, ten mistakes", 1, 10, false, 10, 20, false, false, true, 50},
      {"symbols inverted, thirty mistakes", 2, 20, true, 30, 20, false, false, true, -50},
      {"stopped in task 6", 0, 3, false, 2, 5, true, false, false, 0},
      {"stopped before any answer", 1, 0, true, 0, 0, true, false, false, 0},
      {"cut short by the quit", 2, 4, false, 1, 7, false, true, false, 0},
  };
  for (const TEyeCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // The case before has destroyed its window by now. Without an empty folder its row would still
    // be in the file and the size check of 1 would fail.
    Dir.remove();
    ASSERT_TRUE(QDir().mkpath(Dir.path()));
    Create();
    Fake.Dialogs.Shown.clear(); // the start's boxes: no icon, no hook library here
    Randomize(5);
    // Taken while the window exists: the quit case destroys it and then has to find the file
    // again.
    const QString File = Form->History()->Store().File();
    TEyeTestPage& Page = Form->EyeTestPage();
    Page.CBTestType->setCurrentIndex(Case.Type);
    Page.CBDificult->setCurrentIndex(Case.Difficulty);
    Page.ChBInvertColor->setChecked(Case.Invert);
    // Moves the clock away from the time the window was created, so that StartedMs matches only if
    // it is taken at the click on the start button.
    Fake.Advance(2 * Second);
    const std::int64_t Started = Wall();
    Page.BtStartTestClick();
    for (int I = 0; I < Case.WrongAnswers; ++I) {
      // Steps to the panel after the odd one and wraps round: 1 gives 2, and 4 gives 1. The result
      // is never the odd panel itself, so the answer is wrong.
      Page.PanelOf(Page.OddPanel % 4 + 1)->OnClick();
    }
    for (int I = 0; I < Case.RightAnswers; ++I) {
      // The clock moves before the click, so a completed test ends at its last answer: 20 * 700 ms
      // is 14 s after the start. The case stopped after 5 answers ends at 5 * 700 + 300 = 3800 ms.
      Fake.Advance(700);
      Page.PanelOf(Page.OddPanel)->OnClick();
    }
    if (Case.StopAtEnd) {
      Fake.Advance(300);
      Page.BtStopTestClick();
      Page.BtStopTestClick(); // a second click, with no test running, keeps nothing more
    }
    const std::int64_t Ended = Wall();
    if (Case.QuitAtEnd) {
      // Destroying the window must store the running test. The clock stands still meanwhile, so
      // the row's end has to equal Ended exactly.
      Form.reset();
      THistoryStore Store(File);
      ASSERT_TRUE(Store.Open().Opened);
      std::vector<TEyeTestRecord> Rows;
      ASSERT_TRUE(Store.EyeTests(Rows));
      ASSERT_EQ(Rows.size(), 1u);
      EXPECT_FALSE(Rows[0].Completed);
      EXPECT_EQ(Rows[0].Right, Case.RightAnswers);
      EXPECT_EQ(Rows[0].EndedMs, Ended);
      // The checks below read through Form, which no longer exists in this case.
      continue;
    }
    const std::vector<TEyeTestRecord> Rows = EyeTests();
    ASSERT_EQ(Rows.size(), 1u);
    const TEyeTestRecord& Row = Rows[0];
    EXPECT_EQ(Row.StartedMs, Started);
    EXPECT_EQ(Row.EndedMs, Ended);
    EXPECT_EQ(Row.TestType, Case.Type);
    EXPECT_EQ(Row.Difficulty, Case.Difficulty);
    EXPECT_EQ(Row.Inverted, Case.Invert);
    EXPECT_EQ(Row.Right, Case.RightAnswers);
    EXPECT_EQ(Row.Wrong, Case.WrongAnswers);
    EXPECT_EQ(Row.Completed, Case.Completed);
    if (Case.Completed) {
      EXPECT_EQ(Row.Score, Case.Score);
    }
    EXPECT_TRUE(Visualizations().empty());
    EXPECT_TRUE(Fake.Dialogs.Shown.empty());
    Form.reset();
  }
}

// Start and End receive the fixture, so one loop can run cases that use the clock, the keyboard,
// the menu or the buttons. PausedMs is the pause the row must report, which the loop also takes
// off the played time.
struct TVisualizationCase {
  const char* Name;
  std::function<void(HistoryRecording&)> Start;
  std::function<void(HistoryRecording&)> End; // nothing: it plays to the end
  TVisualizationStart StartedBy;
  TVisualizationEnd EndedBy;
  std::int64_t PausedMs;
};

} // namespace

// A visualization plays one picture for 20 s. Each case starts it one way, plays 4 s, may pause
// for 3 s, and ends it one way.
TEST_F(HistoryRecording, EachWayAVisualizationEndsLeavesOneRow) {
  const auto Manual = [](HistoryRecording& T) {
    Find<QRadioButton>(*T.Form, "RBManual")->setChecked(true);
    T.Form->BtStartVisualizationClick();
  };
  const auto Pause = [](HistoryRecording& T) {
    T.Form->ContinueVisualization(false);
    T.Fake.Advance(3 * Second);
    T.Form->ContinueVisualization(true);
  };
  const TVisualizationCase Cases[] = {
      {"at the interval, played to the end",
       [](HistoryRecording& T) {
         // Stops at the first step at which the visualization runs; the limit keeps a start that
         // never comes from looping on, and the loop's check of Running() then fails.
         T.Fake.Clock.AdvanceUntil([&] { return T.Running(); }, 16 * Minute, 10);
       },
       {},
       TVisualizationStart::Interval,
       TVisualizationEnd::Finished,
       0},
      {"after the idle wait, Esc",
       [](HistoryRecording& T) {
         T.StoreOption(QStringLiteral("Priority"), 1);
         T.Fake.Clock.AdvanceUntil([&] { return T.Running(); }, 20 * Minute, 10);
       },
       [](HistoryRecording& T) { T.Fake.Messages.KeyDown(VK_ESCAPE); },
       TVisualizationStart::IdleWait, TVisualizationEnd::Escape, 0},
      {"by the start button, paused, the stop button", Manual,
       [&](HistoryRecording& T) {
         Pause(T);
         T.Form->BtStopVisualizationClick();
       },
       TVisualizationStart::Manual, TVisualizationEnd::Stop, 3 * Second},
      {"from the menu, the menu's stop, then Esc as well",
       [](HistoryRecording& T) {
         T.StoreOption(QStringLiteral("Automation"), 0);
         T.StoreOption(QStringLiteral("Manual"), 1);
         T.Form->Start1Click();
       },
       [](HistoryRecording& T) {
         T.Form->Stop1Click();
         // The visualization has already been stopped, so this key must neither change the reason
         // to Escape nor add a second row.
         T.Fake.Messages.KeyDown(VK_ESCAPE);
       },
       TVisualizationStart::Menu, TVisualizationEnd::Stop, 0},
      {"by hand, paused and never resumed, the program quits", Manual,
       [](HistoryRecording& T) {
         T.Form->ContinueVisualization(false);
         T.Fake.Advance(3 * Second);
         // The pause is still open here and must be closed by the quit: 4 s played and 3 s paused,
         // although nothing resumed it.
         T.Form->FormDestroy();
       },
       TVisualizationStart::Manual, TVisualizationEnd::Quit, 3 * Second},
  };
  for (const TVisualizationCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Dir.remove();
    ASSERT_TRUE(QDir().mkpath(Dir.path()));
    // The scripts and the option are written before the window is created, so that it starts with
    // them.
    WriteScripts(20 * Second);
    StoreOption(QStringLiteral("StartInterval"), 0);
    Create();
    Fake.Dialogs.Shown.clear();
    const QString File = Form->History()->Store().File();
    Case.Start(*this);
    ASSERT_TRUE(Running());
    const std::int64_t Started = Wall();
    Fake.Advance(4 * Second);
    if (Case.End) {
      Case.End(*this);
    }
    // Returns at once when End has stopped the show. With no End, 16 of the 20 s are left, well
    // within the limit. The first test covers the quit, after which there is no sequencer to ask.
    Fake.Clock.AdvanceUntil([&] { return !Form->Sequencer() || !Running(); }, 30 * Second, 10);
    const std::int64_t Ended = Wall();

    THistoryStore Store(File);
    ASSERT_TRUE(Store.Open().Opened);
    std::vector<TVisualizationRecord> Rows;
    ASSERT_TRUE(Store.Visualizations(Rows));
    ASSERT_EQ(Rows.size(), 1u);
    const TVisualizationRecord& Row = Rows[0];
    EXPECT_EQ(Row.Start, Case.StartedBy);
    EXPECT_EQ(Row.End, Case.EndedBy);
    // After the quit the number can't be asked for, so the row is compared with itself and the
    // range check below is what remains.
    EXPECT_EQ(Row.Script, Form->Sequencer() ? Form->Sequencer()->ScriptNumber() : Row.Script);
    EXPECT_GE(Row.Script, 1);
    EXPECT_LE(Row.Script, 5);
    // The start is seen here one processor tick late at most.
    EXPECT_NEAR(double(Row.StartedMs), double(Started), 30.0);
    EXPECT_EQ(Row.EndedMs, Ended);
    EXPECT_DOUBLE_EQ(Row.PausedSeconds, double(Case.PausedMs) / 1000.0);
    // For the case paused by hand the row spans 7 s, of which 3 s were paused, which leaves 4 s
    // played.
    EXPECT_DOUBLE_EQ(Row.PlayedSeconds,
                     double(Row.EndedMs - Row.StartedMs - Case.PausedMs) / 1000.0);
    if (Case.EndedBy == TVisualizationEnd::Finished) {
      EXPECT_GE(Row.PlayedSeconds, 20.0);
    }
    std::vector<TEyeTestRecord> EyeTests;
    ASSERT_TRUE(Store.EyeTests(EyeTests));
    EXPECT_TRUE(EyeTests.empty());
    EXPECT_TRUE(Fake.Dialogs.Shown.empty());
    Form.reset();
  }
}
