// The eye breaks' windows (one on every monitor, the blink cue running, ended by Esc, a click or
// the program's end) and the main window's part: with the defaults no break ever comes; turned
// on, a break comes on time unless the user is idle, a visualization or an eye test runs, or
// deferral holds (full screen, a call), and each break lands in the history and its CSV.
#include "app/TRemindersPage.h"
#include "breaks/TEyeBreaks.h"
#include "breaks/TFmEyeBreak.h"
#include "eyetest/TEyeTestPage.h"
#include "history/HistoryCsv.h"
#include "history/THistoryRecorder.h"
#include "scheduler/SchedulerFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace {

TEyeBreakOptions On(int AMinutes, int ASeconds) {
  TEyeBreakOptions Options;
  Options.Enabled = true;
  Options.IntervalMinutes = AMinutes;
  Options.Seconds = ASeconds;
  return Options;
}

class EyeBreakWindows : public ::testing::Test {
protected:
  void SetUp() override {
    Fake.Screens.SetOthers({TRect{1024, -200, 2944, 880}});
    Breaks.OnRecord = [this](const TEyeBreakRecord& ARecord) { Records.push_back(ARecord); };
    Breaks.Apply(On(10, 10)); // the first at 1 s, with a minute of 100 ms
    Fake.Advance(1000);
    ASSERT_TRUE(Breaks.Showing());
  }
  TFakePlatform Fake;
  std::vector<TEyeBreakRecord> Records;
  TEyeBreaks Breaks{100};
};

TEST_F(EyeBreakWindows, OneSmallWindowNearTheTopOfEveryMonitorThatBlinks) {
  const std::vector<TRect> Monitors = Fake.Screens.Monitors();
  ASSERT_EQ(Breaks.Windows().size(), Monitors.size());
  for (std::size_t N = 0; N < Monitors.size(); ++N) {
    TFmEyeBreak& Window = *Breaks.Windows()[N];
    const TRect Monitor = Monitors[N];
    const TRect Bounds = Fake.Screens.WindowBounds(Window);
    EXPECT_TRUE(Window.isVisible());
    EXPECT_GE(Bounds.Left, Monitor.Left);
    EXPECT_LE(Bounds.Right, Monitor.Right);
    EXPECT_GE(Bounds.Top, Monitor.Top);
    // The user's work stays in view: a sixth of the height, in the upper part, centred.
    EXPECT_EQ(Bounds.Height(), Monitor.Height() / 6) << N;
    EXPECT_LT(Bounds.Bottom, Monitor.Top + Monitor.Height() / 3) << N;
    EXPECT_NEAR(Bounds.Left - Monitor.Left, Monitor.Right - Bounds.Right, 1) << N;
  }
  // Its window takes no keyboard focus from the window the user types in.
  EXPECT_TRUE(Breaks.Windows()[0]->windowFlags() & Qt::WindowDoesNotAcceptFocus);

  // Shut at the frame just after the blink at 4 s closes, open again after it, in every window
  // alike.
  Fake.Advance(4160);
  for (const auto& Window : Breaks.Windows()) {
    EXPECT_LT(Window->Openness(), 0.01);
  }
  Fake.Advance(240);
  for (const auto& Window : Breaks.Windows()) {
    EXPECT_DOUBLE_EQ(Window->Openness(), 1.0);
  }
  Fake.Advance(10 * Second - 4400 - 1);
  EXPECT_FALSE(Breaks.Windows().empty());
  Fake.Advance(1);
  EXPECT_TRUE(Breaks.Windows().empty()) << "the break's 10 seconds are over";
  ASSERT_EQ(Records.size(), 1u);
  EXPECT_EQ(Records[0].End, TEyeBreakEnd::Finished);
}

TEST_F(EyeBreakWindows, EscAClickOrTheProgramsEndEndItEarly) {
  struct TCase {
    const char* Name;
    std::function<void(TEyeBreaks&)> End;
    TEyeBreakEnd Expected;
  };
  QLineEdit Other; // a window of the program's own that has the keyboard
  Other.show();
  const std::vector<TCase> Cases = {
      {"Esc",
       [&](TEyeBreaks&) {
         QTest::keyClick(&Other, Qt::Key_Escape);
         EXPECT_TRUE(Other.isVisible());
       },
       TEyeBreakEnd::Escape},
      {"Esc in another program's window",
       [&](TEyeBreaks&) {
         EXPECT_TRUE(Fake.KeyGrab.PressEscape()) << "Esc is not taken while the break shows";
         Fake.Advance(0);
       },
       TEyeBreakEnd::Escape},
      {"a click",
       [](TEyeBreaks& ABreaks) {
         QTest::mouseClick(ABreaks.Windows().back().get(), Qt::LeftButton);
       },
       TEyeBreakEnd::Click},
  };
  for (const TCase& Case : Cases) {
    Records.clear();
    if (!Breaks.Showing()) {
      Fake.Advance(1000);
    }
    ASSERT_TRUE(Breaks.Showing()) << Case.Name;
    Fake.Advance(2500);
    Case.End(Breaks);
    EXPECT_FALSE(Breaks.Showing()) << Case.Name;
    EXPECT_TRUE(Breaks.Windows().empty()) << Case.Name;
    ASSERT_EQ(Records.size(), 1u) << Case.Name;
    EXPECT_EQ(Records[0].End, Case.Expected) << Case.Name;
    EXPECT_DOUBLE_EQ(Records[0].ShownSeconds, 2.5) << Case.Name;
    EXPECT_FALSE(Fake.KeyGrab.Held()) << Case.Name << ": Esc is still taken after the break";
  }
  // Esc between breaks is not the breaks' key.
  QTest::keyClick(&Other, Qt::Key_Escape);
  EXPECT_FALSE(Fake.KeyGrab.PressEscape());
  EXPECT_EQ(Records.size(), 1u);

  // Esc held by another program: the break comes all the same and ends by its time.
  Fake.KeyGrab.TakenElsewhere = true;
  Records.clear();
  Fake.Advance(1000);
  ASSERT_TRUE(Breaks.Showing());
  EXPECT_FALSE(Fake.KeyGrab.PressEscape());
  Fake.Advance(10 * Second);
  ASSERT_EQ(Records.size(), 1u);
  EXPECT_EQ(Records[0].End, TEyeBreakEnd::Finished);
  Fake.KeyGrab.TakenElsewhere = false;

  // The program ends during a break: the record says so.
  std::vector<TEyeBreakRecord> Last;
  {
    TEyeBreaks Ending(100);
    Ending.OnRecord = [&](const TEyeBreakRecord& ARecord) { Last.push_back(ARecord); };
    Ending.Apply(On(10, 10));
    Fake.Advance(1000 + 3000);
    ASSERT_TRUE(Ending.Showing());
  }
  ASSERT_EQ(Last.size(), 1u);
  EXPECT_EQ(Last[0].End, TEyeBreakEnd::Quit);
}

class EyeBreaksInTheProgram : public TSchedulerFixture {
public:
  // The cases act on the window and the clock from outside.
  using TSchedulerFixture::Fake;
  using TSchedulerFixture::Form;

protected:
  void SetUp() override {
    WriteScripts(10 * Second);
    StoreOption(QStringLiteral("Automation"), 0);
    StoreOption(QStringLiteral("Manual"), 1);
    Fake.Desktop.Cursor = {500, 400};
    Fake.Call.Set(TCallState::None);
  }
  void Store(const QString& ASection, const QString& AKey, int AValue) {
    TIniFile(AppPath(QStringLiteral("Options.ini"))).WriteInteger(ASection, AKey, AValue);
  }
  void TurnOn() { Store(QStringLiteral("EyeBreaks"), QStringLiteral("Enabled"), 1); }
  bool Showing() const { return Form->EyeBreaks() && Form->EyeBreaks()->Showing(); }
  // The user works until virtual time AEnd, moving the mouse now and then, while breaks come and
  // go; the moments at which one began.
  std::vector<std::int64_t> WorkUntil(std::int64_t AEnd, bool AWorking = true) {
    std::vector<std::int64_t> Begins;
    bool Was = Showing();
    while (Fake.Clock.Now() < AEnd) {
      if (AWorking && Fake.Clock.Now() % (10 * Second) == 0) {
        Fake.Desktop.Cursor.X = (Fake.Desktop.Cursor.X + 7) % 1000;
      }
      Fake.Advance(std::min<std::int64_t>(10, AEnd - Fake.Clock.Now()));
      if (Showing() && !Was) {
        Begins.push_back(Fake.Clock.Now());
      }
      Was = Showing();
    }
    return Begins;
  }
  std::vector<TEyeBreakRecord> Rows() {
    std::vector<TEyeBreakRecord> Rows;
    EXPECT_TRUE(Form->History()->Store().EyeBreaks(Rows));
    return Rows;
  }
};

TEST_F(EyeBreaksInTheProgram, WithTheDefaultsNoneComes) {
  StoreOption(QStringLiteral("Automation"), 1); // the program as it starts the first time
  StoreOption(QStringLiteral("Manual"), 0);
  Create();
  EXPECT_TRUE(WorkUntil(3 * 60 * Minute).empty());
  EXPECT_EQ(Form->History()->Store().IsOpen() ? Rows().size() : 0u, 0u);
}

TEST_F(EyeBreaksInTheProgram, ComesOnTimeAndLandsInTheHistoryAndItsCsv) {
  TurnOn();
  Store(QStringLiteral("EyeBreaks"), QStringLiteral("Seconds"), 15);
  Create();
  EXPECT_EQ(WorkUntil(40 * Minute + 20 * Second),
            (std::vector<std::int64_t>{20 * Minute, 40 * Minute + 15 * Second}));
  Form->EyeBreaks()->End(TEyeBreakEnd::Click);
  const std::vector<TEyeBreakRecord> Stored = Rows();
  ASSERT_EQ(Stored.size(), 2u);
  EXPECT_EQ(Stored[0].End, TEyeBreakEnd::Finished);
  EXPECT_EQ(Stored[0].PlannedSeconds, 15);
  EXPECT_DOUBLE_EQ(Stored[0].ShownSeconds, 15.0);
  EXPECT_EQ(Stored[1].End, TEyeBreakEnd::Click);

  const QString Csv = AppPath(QStringLiteral("history.csv"));
  QString Error;
  ASSERT_TRUE(ExportHistoryCsv(Form->History()->Store(), Csv, Error)) << Error.toStdString();
  QFile File(Csv);
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  const QList<QByteArray> Lines = File.readAll().split('\n');
  ASSERT_EQ(Lines.size(), 4); // the header, two rows and the last line's end
  EXPECT_EQ(Lines[1], "eye_break,2026-03-02T09:20:00.000Z,2026-03-02T09:20:15.000Z,,,,,,,,,,"
                      "finished,15.000,\r");
  EXPECT_TRUE(Lines[2].startsWith("eye_break,2026-03-02T09:40:15.000Z,")) << Lines[2].toStdString();
  EXPECT_TRUE(Lines[2].endsWith(",click,5.000,\r")) << Lines[2].toStdString();

  // Saving the page with the breaks off: none comes after.
  Form->RemindersPage().ChkBEyeBreaks->click();
  ASSERT_TRUE(Form->SaveSettings());
  EXPECT_TRUE(WorkUntil(3 * 60 * Minute).empty());
}

TEST_F(EyeBreaksInTheProgram, ADueBreakWaitsWhileSomethingHoldsItAndComesWhenThatEnds) {
  struct TCase {
    const char* Name;
    int Defer;                                           // [Reminders] Defer
    int DeferInCall;                                     // [Reminders] DeferInCall
    std::function<void(EyeBreaksInTheProgram&)> Hold;    // at 19:30
    std::function<void(EyeBreaksInTheProgram&)> Release; // at 23:00, until the hold has ended
    bool Holds;
    std::int64_t Delay;        // when the break comes after the hold has ended
    std::uint64_t HeldWakeups; // how often the held break wakes the program, 20:00 to 23:00
  };
  const std::vector<TCase> Cases = {
      // Back at 23:00, the user is seen at the minute's sample, 24:00.
      {"an idle user", 0, 0, [](auto&) {}, [](auto&) {}, true, Minute, 0},
      {"a visualization", 0, 0, [](auto& T) { T.Form->StartVisualization(); },
       [](auto& T) {
         T.Form->RequestStop();
         T.Fake.Clock.AdvanceUntil([&] { return !T.Form->VisualizationRunning(); }, Minute);
       },
       true, 0, 0},
      {"an eye test", 0, 0, [](auto& T) { T.Form->EyeTestPage().BtStartTestClick(); },
       [](auto& T) { T.Form->EyeTestPage().BtStopTestClick(); }, true, 0, 0},
      {"the reminders' pause", 0, 0, [](auto& T) { T.Form->PauseHour1Click(); },
       [](auto& T) { T.Form->ResumeReminders1Click(); }, true, 0, 0},
      {"a call while waiting during calls", 0, 1,
       [](auto& T) { T.Fake.Call.Set(TCallState::InCall); },
       [](auto& T) {
         T.Fake.Call.Set(TCallState::None);
         T.Fake.Advance(0); // the change is told with the next messages
       },
       true, 0, 0},
      // Nothing tells the end of full screen: a look every 5 s, the first after it at 23:05.
      {"full screen with deferral", 1, 0, [](auto& T) { T.Fake.Session.FullScreen = true; },
       [](auto& T) { T.Fake.Session.FullScreen = false; }, true, 5 * Second,
       3 * Minute / TEyeBreakTimer::LookAgainMs},
      {"full screen without deferral", 0, 0, [](auto& T) { T.Fake.Session.FullScreen = true; },
       [](auto& T) { T.Fake.Session.FullScreen = false; }, false, 0, 0},
      {"a call without waiting during calls", 0, 0,
       [](auto& T) { T.Fake.Call.Set(TCallState::InCall); },
       [](auto& T) { T.Fake.Call.Set(TCallState::None); }, false, 0, 0},
  };
  WriteScripts(5 * Minute); // a visualization outlasts the wait
  struct TRun {
    std::vector<std::int64_t> Held, After;
    std::int64_t Ended = 0;    // when the hold ended
    std::uint64_t Wakeups = 0; // from 20:00 to 23:00
  };
  // The case with the breaks on, or off: the program's wake-ups without them are the baseline.
  const auto Run = [this](const TCase& ACase, bool AOn) {
    Form.reset();
    const std::int64_t Start = Fake.Clock.Now();
    Store(QStringLiteral("EyeBreaks"), QStringLiteral("Enabled"), AOn ? 1 : 0);
    Store(QStringLiteral("Reminders"), QStringLiteral("Defer"), ACase.Defer);
    Store(QStringLiteral("Reminders"), QStringLiteral("DeferInCall"), ACase.DeferInCall);
    Create();
    const bool Idle = std::string(ACase.Name) == "an idle user";
    // The idle user stops at 18:00, and the minute's sample at 19:00 finds the user idle.
    WorkUntil(Start + (Idle ? 18 : 19) * Minute);
    WorkUntil(Start + 19 * Minute + 30 * Second, !Idle);
    ACase.Hold(*this);
    TRun Result;
    Result.Held = WorkUntil(Start + 20 * Minute, !Idle);
    const std::uint64_t Before = Fake.Clock.Wakeups();
    for (std::int64_t Begin : WorkUntil(Start + 23 * Minute, !Idle)) {
      Result.Held.push_back(Begin);
    }
    Result.Wakeups = Fake.Clock.Wakeups() - Before;
    ACase.Release(*this);
    Result.Ended = Fake.Clock.Now() - Start;
    if (Showing()) {
      Result.After.push_back(Fake.Clock.Now()); // came as the hold ended
    }
    for (std::int64_t Begin : WorkUntil(Start + 25 * Minute)) {
      Result.After.push_back(Begin);
    }
    for (std::int64_t& Begin : Result.Held) {
      Begin -= Start;
    }
    for (std::int64_t& Begin : Result.After) {
      Begin -= Start;
    }
    return Result;
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRun Off = Run(Case, false);
    const TRun On = Run(Case, true);
    if (!Case.Holds) {
      EXPECT_EQ(On.Held, std::vector<std::int64_t>{20 * Minute});
      continue;
    }
    EXPECT_TRUE(On.Held.empty()) << On.Held.front();
    EXPECT_EQ(On.After, std::vector<std::int64_t>{On.Ended + Case.Delay});
    EXPECT_EQ(On.Wakeups - Off.Wakeups, Case.HeldWakeups) << "the held break woke the program";
  }
}

} // namespace
