// The activity sample and the application message filter.
#include "SchedulerFixture.h"

#include <QTabWidget>

namespace {

// Drives the form through the fake clock, cursor, hook and messages and checks what it makes of
// them. The sampling test replays a table of minutes, each ending in one sample whose verdict and
// cursor position carry over to the next. The other tests send keys or a posted message and look
// at the window, the running state and the opened files.
class ActivityTest : public TSchedulerFixture {};

// One minute of the user's life, then the sample.
struct TMinute {
  TPoint Cursor;
  bool Typed = false;      // the hook reported work during the minute
  bool MovedAway = false;  // the mouse went elsewhere and came back before the sample
  bool Unreadable = false; // the cursor cannot be read at the sample
  bool IdleAfter = false;
};

struct TSampleCase {
  const char* Name;
  std::vector<TMinute> Minutes;
};

// A readable sample means idle when the cursor is where the last readable one found it and no
// report came in between. In the last case the report of minute 2 meets an unreadable cursor, so
// the verdict stays idle; minute 3 is busy because of it, and minute 4 is idle again.
TEST_F(ActivityTest, SamplesDecideIdlenessFromCursorAndHookReports) {
  const TSampleCase Cases[] = {
      {"first sample compares with the top-left corner", {{{0, 0}, false, false, false, true}}},
      {"first sample elsewhere is busy", {{{3, 0}, false, false, false, false}}},
      {"idle at the second still sample",
       {{{300, 200}, false, false, false, false}, {{300, 200}, false, false, false, true}}},
      {"typing with the mouse untouched keeps the user busy",
       {{{300, 200}, false, false, false, false},
        {{300, 200}, true, false, false, false},
        {{300, 200}, true, false, false, false},
        {{300, 200}, false, false, false, true}}},
      {"mouse moved away and back still counts as idle",
       {{{300, 200}, false, false, false, false}, {{300, 200}, false, true, false, true}}},
      {"a move ends idleness",
       {{{0, 0}, false, false, false, true}, {{1, 0}, false, false, false, false}}},
      {"unreadable cursor keeps an idle verdict",
       {{{0, 0}, false, false, false, true}, {{900, 900}, false, false, true, true}}},
      {"unreadable cursor keeps a busy verdict and the last position",
       {{{300, 200}, false, false, false, false},
        {{0, 0}, false, false, true, false},
        {{300, 200}, false, false, false, true}}},
      {"a report during an unreadable sample still counts at the next one",
       {{{0, 0}, false, false, false, true},
        {{0, 0}, true, false, true, true},
        {{0, 0}, false, false, false, false},
        {{0, 0}, false, false, false, true}}},
  };
  for (const TSampleCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // A new form for each case, or the last position and verdict of the previous one would leak
    // into its first minute.
    Form.reset();
    Create();
    int Index = 0;
    for (const TMinute& M : Case.Minutes) {
      SCOPED_TRACE(Index++);
      Fake.Advance(20 * Second);
      if (M.Typed) {
        Fake.Hook.ReportActivity();
      }
      // For the middle 20 seconds the cursor is 400 by 300 off, then returns before the tick: only
      // the sampled position counts, not the path.
      Fake.Desktop.Cursor = M.MovedAway ? TPoint{M.Cursor.X + 400, M.Cursor.Y + 300} : M.Cursor;
      Fake.Advance(20 * Second);
      Fake.Desktop.Cursor = M.Cursor;
      Fake.Desktop.CursorFails = M.Unreadable;
      Fake.Advance(20 * Second); // the TmSpyUser tick
      Fake.Desktop.CursorFails = false;
      EXPECT_EQ(Form->UserIdle(), M.IdleAfter);
    }
  }
}

TEST_F(ActivityTest, EscStopsAVisualizationAndOtherwiseHidesTheMainWindow) {
  WriteScripts(10 * Minute);
  StoreOption(QStringLiteral("Automation"), 0);
  StoreOption(QStringLiteral("Manual"), 1);
  Create();
  Form->ShowMainWindow();

  Form->Start1Click();
  Fake.Advance(Second);
  Fake.Messages.KeyDown(VK_ESCAPE);
  EXPECT_TRUE(Form->MainWindowVisible());
  // The run need not end at the key press itself, so the clock moves on until it has. Only then
  // does the second Esc find nothing running and hide the window.
  EXPECT_TRUE(Fake.Clock.AdvanceUntil([&] { return !Running(); }, Second));

  Fake.Messages.KeyDown(VK_ESCAPE);
  EXPECT_FALSE(Form->MainWindowVisible());
  EXPECT_FALSE(Running());
}

TEST_F(ActivityTest, F1OpensHelpOncePerKeyDownIncludingRepeats) {
  Create();
  // No key-up comes between the presses, as when a held key repeats.
  for (int I = 0; I < 3; ++I) {
    Fake.Messages.KeyDown(VK_F1);
  }
  EXPECT_EQ(Fake.Desktop.Opened, (std::vector<QString>(3, AppPath(QStringLiteral("Help.html")))));
}

TEST_F(ActivityTest, SecondInstanceMessageShowsTheHiddenWindowOnItsLastPage) {
  Create();
  Form->ShowMainWindow();
  Find<QTabWidget>(*Form, "PgCtrlMain")->setCurrentIndex(1);
  Form->HideMainWindow();
  Fake.Desktop.Foreground = OtherAppWindow;

  Fake.Messages.PostMessage(0, Form->ShowFormMessage(), 0, 0);
  // The message is posted, not sent, so the queue must run; no time passes.
  Fake.Advance(0);
  EXPECT_TRUE(Form->MainWindowVisible());
  EXPECT_EQ(Find<QTabWidget>(*Form, "PgCtrlMain")->currentIndex(), 1);
  // The window appears without taking the foreground from the other application.
  EXPECT_EQ(Fake.Desktop.Foreground, OtherAppWindow);
}

} // namespace
