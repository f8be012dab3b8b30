// The eye breaks' timing on the virtual clock, to the millisecond: when a break comes, how long it
// lasts, how it waits while its owner holds it and what its record says; the blink cue's course;
// the options as the settings file keeps them.
#include "breaks/TBlinkCue.h"
#include "breaks/TEyeBreakTimer.h"
#include "platform/fake/TFakePlatform.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr std::int64_t Second = 1000;
constexpr std::int64_t Minute = 60 * Second;

TEyeBreakOptions On(int AMinutes = 20, int ASeconds = 20) {
  TEyeBreakOptions Options;
  Options.Enabled = true;
  Options.IntervalMinutes = AMinutes;
  Options.Seconds = ASeconds;
  return Options;
}

class EyeBreakTimer : public ::testing::Test {
protected:
  void SetUp() override {
    Timer.Holds = [this] { return Held; };
    Timer.OnBegin = [this] { Begins.push_back(Fake.Clock.Now()); };
    Timer.OnEnd = [this](const TEyeBreakRecord& ARecord) {
      Ends.push_back(Fake.Clock.Now());
      Records.push_back(ARecord);
    };
  }
  std::int64_t Wall(std::int64_t ATick) const { return Fake.Clock.SystemTimeOrigin + ATick; }

  TFakePlatform Fake;
  TEyeBreakTimer Timer;
  TEyeBreakHold Held = TEyeBreakHold::None;
  std::vector<std::int64_t> Begins;
  std::vector<std::int64_t> Ends;
  std::vector<TEyeBreakRecord> Records;
};

TEST_F(EyeBreakTimer, OffNothingComes) {
  Timer.Apply(TEyeBreakOptions());
  Fake.Advance(5 * 60 * Minute);
  EXPECT_TRUE(Begins.empty());
  EXPECT_EQ(Fake.Clock.ArmedCount(), 0u) << "a timer runs while the breaks are off";
}

TEST_F(EyeBreakTimer, ComesEveryIntervalAfterTheLastOneEndedAndLastsItsSeconds) {
  Timer.Apply(On());
  Fake.Advance(20 * Minute - 1);
  EXPECT_TRUE(Begins.empty()) << "a break before its 20 minutes";
  Fake.Advance(1);
  ASSERT_EQ(Begins, std::vector<std::int64_t>{20 * Minute});
  EXPECT_TRUE(Timer.Showing());
  Fake.Advance(20 * Second - 1);
  EXPECT_TRUE(Ends.empty()) << "ended before its 20 seconds";
  Fake.Advance(1);
  ASSERT_EQ(Ends, std::vector<std::int64_t>{20 * Minute + 20 * Second});
  EXPECT_FALSE(Timer.Showing());
  // The next one counts from this one's end.
  Fake.Advance(20 * Minute);
  EXPECT_EQ(Begins, (std::vector<std::int64_t>{20 * Minute, 40 * Minute + 20 * Second}));

  ASSERT_EQ(Records.size(), 1u);
  EXPECT_EQ(Records[0].StartedMs, Wall(20 * Minute));
  EXPECT_EQ(Records[0].EndedMs, Wall(20 * Minute + 20 * Second));
  EXPECT_EQ(Records[0].PlannedSeconds, 20);
  EXPECT_DOUBLE_EQ(Records[0].ShownSeconds, 20.0);
  EXPECT_EQ(Records[0].End, TEyeBreakEnd::Finished);
}

TEST_F(EyeBreakTimer, TheOwnersMinuteAndTheChosenLengths) {
  TEyeBreakTimer Quick(100); // a minute of 100 ms, as a desktop test runs it
  std::vector<std::int64_t> QuickBegins;
  std::vector<TEyeBreakRecord> QuickEnds;
  Quick.OnBegin = [&] { QuickBegins.push_back(Fake.Clock.Now()); };
  Quick.OnEnd = [&](const TEyeBreakRecord& ARecord) { QuickEnds.push_back(ARecord); };
  Quick.Apply(On(10, 60));
  Fake.Advance(1000 + 60 * Second);
  EXPECT_EQ(QuickBegins, std::vector<std::int64_t>{1000});
  ASSERT_EQ(QuickEnds.size(), 1u) << "a break's seconds are the clock's own";
  EXPECT_EQ(QuickEnds[0].PlannedSeconds, 60);
  EXPECT_EQ(QuickEnds[0].EndedMs - QuickEnds[0].StartedMs, 60 * Second);
}

TEST_F(EyeBreakTimer, AHeldBreakWakesNothingAndComesWhenItsEndIsTold) {
  Timer.Apply(On());
  Timer.HoldMayHaveEnded(); // nothing is due: nothing comes
  Held = TEyeBreakHold::Told;
  const std::uint64_t Before = Fake.Clock.Wakeups();
  Fake.Advance(20 * Minute + 3 * Minute);
  EXPECT_TRUE(Begins.empty()) << "a break came while held";
  EXPECT_TRUE(Timer.Waiting());
  EXPECT_EQ(Fake.Clock.Wakeups() - Before, 1u) << "woken while held, beyond the interval's tick";
  EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
  // Told while it still holds: it waits on.
  Timer.HoldMayHaveEnded();
  EXPECT_TRUE(Begins.empty());
  // What held it is over at 23:00, but the break comes only once that is told, at 23:30.
  Held = TEyeBreakHold::None;
  Fake.Advance(30 * Second);
  EXPECT_TRUE(Begins.empty());
  Timer.HoldMayHaveEnded();
  EXPECT_EQ(Begins, std::vector<std::int64_t>{23 * Minute + 30 * Second});
  EXPECT_FALSE(Timer.Waiting());
  // Held while it shows, or told again, changes nothing: it runs its 20 seconds, once.
  Held = TEyeBreakHold::Told;
  Timer.HoldMayHaveEnded();
  Fake.Advance(20 * Second);
  EXPECT_EQ(Begins.size(), 1u);
  ASSERT_EQ(Records.size(), 1u);
  EXPECT_EQ(Records[0].End, TEyeBreakEnd::Finished);
}

TEST_F(EyeBreakTimer, AHoldThatTellsNoEndIsLookedAtEveryFiveSecondsAndOnlyThen) {
  Timer.Apply(On());
  Held = TEyeBreakHold::Looked;
  const std::uint64_t Before = Fake.Clock.Wakeups();
  Fake.Advance(20 * Minute + 3 * Minute);
  EXPECT_TRUE(Begins.empty());
  EXPECT_EQ(Fake.Clock.Wakeups() - Before, 1u + 3 * Minute / TEyeBreakTimer::LookAgainMs);
  // A told end in between does not put the next look off; let go at 23:01, the look at 23:05
  // brings the break.
  Fake.Advance(Second);
  Held = TEyeBreakHold::None;
  Fake.Advance(Second);
  Held = TEyeBreakHold::Looked;
  Timer.HoldMayHaveEnded();
  Held = TEyeBreakHold::None;
  Fake.Advance(3 * Second - 1);
  EXPECT_TRUE(Begins.empty());
  Fake.Advance(1);
  EXPECT_EQ(Begins, std::vector<std::int64_t>{23 * Minute + 5 * Second});
  EXPECT_FALSE(Timer.Waiting());

  // Next time (due at 43:25) a told hold takes over at the first look, 43:30: the looks stop.
  Held = TEyeBreakHold::Looked;
  Fake.Advance(20 * Second + 20 * Minute + TEyeBreakTimer::LookAgainMs - 1);
  Held = TEyeBreakHold::Told;
  const std::uint64_t Told = Fake.Clock.Wakeups();
  Fake.Advance(1 + 10 * Minute);
  EXPECT_EQ(Fake.Clock.Wakeups() - Told, 1u) << "looked again while a told hold waits";
  EXPECT_EQ(Begins.size(), 1u);
}

TEST_F(EyeBreakTimer, EndedEarlyTheRecordSaysHowAndTheIntervalCountsFromThen) {
  Timer.Apply(On());
  Fake.Advance(20 * Minute + 7500);
  Timer.End(TEyeBreakEnd::Escape);
  Fake.Advance(20 * Second);
  ASSERT_EQ(Records.size(), 1u);
  EXPECT_EQ(Records[0].End, TEyeBreakEnd::Escape);
  EXPECT_DOUBLE_EQ(Records[0].ShownSeconds, 7.5);
  EXPECT_EQ(Records[0].PlannedSeconds, 20);
  Timer.End(TEyeBreakEnd::Click); // none shows: nothing
  EXPECT_EQ(Records.size(), 1u);
  Fake.Advance(20 * Minute - 20 * Second);
  EXPECT_EQ(Begins.back(), 40 * Minute + 7500);
}

TEST_F(EyeBreakTimer, ApplyCountsAnewAndOffStopsAWaitingBreak) {
  Timer.Apply(On());
  Fake.Advance(15 * Minute);
  Timer.Apply(On(30, 20)); // saved at 15:00: 30 minutes from now
  Fake.Advance(30 * Minute - 1);
  EXPECT_TRUE(Begins.empty());
  Fake.Advance(1);
  EXPECT_EQ(Begins, std::vector<std::int64_t>{45 * Minute});
  // Turned off during a break: it shows to its end, and no other comes.
  Timer.Apply(TEyeBreakOptions());
  EXPECT_EQ(Timer.LengthMs(), 20 * Second) << "the break showing keeps its length";
  Fake.Advance(2 * 60 * Minute);
  EXPECT_EQ(Begins.size(), 1u);
  EXPECT_EQ(Records.size(), 1u);
  // A break waiting when turned off does not come later.
  Timer.Apply(On(10, 10));
  Held = TEyeBreakHold::Looked;
  Fake.Advance(11 * Minute);
  ASSERT_TRUE(Timer.Waiting());
  Timer.Apply(TEyeBreakOptions());
  Held = TEyeBreakHold::None;
  Fake.Advance(60 * Minute);
  EXPECT_EQ(Begins.size(), 1u);
  EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
}

// The eye closes fully at every blink: every 4 s, each before the slow close, and once at the
// end, where it stays closed.
TEST(BlinkCue, GentleBlinksEveryFourSecondsAndOneSlowCloseAtTheEnd) {
  struct TCase {
    int LengthSeconds;
    std::vector<std::int64_t> Closes; // when the eye is first fully closed
  };
  const std::vector<TCase> Cases = {
      {20, {4150, 8150, 12150, 16150, 19000}},
      {10, {4150, 9000}},
      {60,
       {4150, 8150, 12150, 16150, 20150, 24150, 28150, 32150, 36150, 40150, 44150, 48150, 52150,
        56150, 59000}},
  };
  for (const TCase& Case : Cases) {
    const std::int64_t Length = Case.LengthSeconds * Second;
    std::vector<std::int64_t> Closes;
    bool Closed = false;
    for (std::int64_t T = 0; T <= Length; ++T) {
      const double Open = TBlinkCue::Openness(T, Length);
      ASSERT_GE(Open, 0.0);
      ASSERT_LE(Open, 1.0);
      if (Open < 1e-9 && !Closed) {
        Closes.push_back(T);
      }
      Closed = Open < 1e-9;
    }
    EXPECT_EQ(Closes, Case.Closes) << Case.LengthSeconds << " s";
    EXPECT_DOUBLE_EQ(TBlinkCue::Openness(0, Length), 1.0);
    EXPECT_DOUBLE_EQ(TBlinkCue::Openness(4000 + 400, Length), 1.0) << "open again after a blink";
    EXPECT_DOUBLE_EQ(TBlinkCue::Openness(Length, Length), 0.0) << "closed at the end";
    // The slow close takes ten times a blink's close.
    EXPECT_GT(TBlinkCue::Openness(Length - 1000 - 750, Length), 0.4);
    EXPECT_LT(TBlinkCue::Openness(Length - 1000 - 750, Length), 0.6);
  }
}

TEST(EyeBreakOptions, ReadGivesTheDefaultForWhatIsMissingOrOutOfRange) {
  QTemporaryDir Dir;
  const TFakePlatform Fake;
  struct TCase {
    const char* Section;
    TEyeBreakOptions Expected;
  };
  TEyeBreakOptions TenSixty = On(10, 60);
  TEyeBreakOptions SixtyTen = On(60, 10);
  TEyeBreakOptions OffButSet = On(45, 30);
  OffButSet.Enabled = false;
  const std::vector<TCase> Cases = {
      {"", TEyeBreakOptions()},
      {"[EyeBreaks]\nEnabled=1\n", On()},
      {"[EyeBreaks]\nEnabled=1\nInterval=10\nSeconds=60\n", TenSixty},
      {"[EyeBreaks]\nEnabled=1\nInterval=60\nSeconds=10\n", SixtyTen},
      {"[EyeBreaks]\nEnabled=0\nInterval=45\nSeconds=30\n", OffButSet},
      {"[EyeBreaks]\nEnabled=2\nInterval=9\nSeconds=61\n", TEyeBreakOptions()},
      {"[EyeBreaks]\nEnabled=yes\nInterval=61\nSeconds=9\n", TEyeBreakOptions()},
      {"[EyeBreaks]\nEnabled=1\nInterval=-20\nSeconds=abc\n", On()},
      {"[Options]\nEnabled=1\nInterval=30\n", TEyeBreakOptions()},
  };
  int N = 0;
  for (const TCase& Case : Cases) {
    const QString Path = Dir.filePath(QStringLiteral("Options%1.ini").arg(N++));
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(Case.Section);
    File.close();
    EXPECT_EQ(TEyeBreakOptions::Read(TIniFile(Path)), Case.Expected) << Case.Section;
  }
}

TEST(EyeBreakOptions, SavingTheDefaultsAddsNothingAndAChoiceIsReadBack) {
  QTemporaryDir Dir;
  const TFakePlatform Fake;
  const QString Path = Dir.filePath(QStringLiteral("Options.ini"));
  TIniFile Ini(Path);
  {
    TIniFile::TUpdate Update(Ini);
    Update.WriteInteger(QStringLiteral("Options"), QStringLiteral("Priority"), 0);
    TEyeBreakOptions().Write(Ini, Update);
    ASSERT_TRUE(Update.Commit());
  }
  QFile File(Path);
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  EXPECT_FALSE(File.readAll().contains("EyeBreaks"));
  {
    TIniFile::TUpdate Update(Ini);
    On(35, 45).Write(Ini, Update);
    ASSERT_TRUE(Update.Commit());
  }
  EXPECT_EQ(TEyeBreakOptions::Read(TIniFile(Path)), On(35, 45));
  // Back to the defaults: the keys now in the file are kept, with the default values.
  {
    TIniFile::TUpdate Update(Ini);
    TEyeBreakOptions().Write(Ini, Update);
    ASSERT_TRUE(Update.Commit());
  }
  EXPECT_EQ(TEyeBreakOptions::Read(TIniFile(Path)), TEyeBreakOptions());
  EXPECT_EQ(Ini.ReadInteger(QStringLiteral("EyeBreaks"), QStringLiteral("Enabled"), 7), 0);
}

} // namespace
