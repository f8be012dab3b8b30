// The timer semantics every timing rule of the program rests on, on the virtual clock.
#include "platform/TTimer.h"
#include "platform/fake/TFakePlatform.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct TimerTest : ::testing::Test {
  TFakePlatform Fake;
  TTimer Timer;
  std::vector<std::int64_t> Ticks;
  void SetUp() override {
    Timer.OnTimer = [this] { Ticks.push_back(Fake.Clock.Now()); };
  }
};

TEST_F(TimerTest, FiresEveryIntervalOnceEnabled) {
  Timer.SetInterval(30);
  Timer.SetEnabled(true);
  Fake.Advance(100);
  EXPECT_EQ(Ticks, (std::vector<std::int64_t>{30, 60, 90}));
}

TEST_F(TimerTest, IntervalZeroNeverFires) {
  Timer.SetInterval(0);
  Timer.SetEnabled(true);
  Fake.Advance(100000);
  EXPECT_TRUE(Ticks.empty());
  Timer.SetInterval(10); // a real interval later starts it
  Fake.Advance(10);
  EXPECT_EQ(Ticks.size(), 1u);
}

TEST_F(TimerTest, DisableEnableCountsAfreshButRepeatedEnableAndSameIntervalChangeNothing) {
  Timer.SetInterval(100);
  Timer.SetEnabled(true);
  Fake.Advance(70);
  Timer.SetEnabled(true); // already enabled: keeps counting
  Timer.SetInterval(100); // same interval: keeps counting
  Fake.Advance(30);
  EXPECT_EQ(Ticks, (std::vector<std::int64_t>{100}));
  Fake.Advance(50);
  Timer.SetEnabled(false);
  Timer.SetEnabled(true); // afresh from 150
  Fake.Advance(99);
  EXPECT_EQ(Ticks.size(), 1u);
  Fake.Advance(1);
  EXPECT_EQ(Ticks.back(), 250);
}

TEST_F(TimerTest, NewIntervalRestartsARunningTimer) {
  Timer.SetInterval(100);
  Timer.SetEnabled(true);
  Fake.Advance(80);
  Timer.SetInterval(50);
  Fake.Advance(49);
  EXPECT_TRUE(Ticks.empty());
  Fake.Advance(1);
  EXPECT_EQ(Ticks, (std::vector<std::int64_t>{130}));
}

TEST_F(TimerTest, SleepDispatchesNothingAndEachDueTimerFiresOnceAfterwards) {
  TTimer Sleeper;
  Sleeper.SetInterval(1000);
  Sleeper.OnTimer = [&Sleeper] {
    Sleeper.SetEnabled(false);
    Sleep(1500);
  };
  Timer.SetInterval(30);
  Timer.SetEnabled(true);
  Sleeper.SetEnabled(true);
  Fake.Advance(1000); // ticks at 30..990, then the sleeper blocks the thread until 2500
  EXPECT_EQ(Fake.Clock.Now(), 2500);
  EXPECT_EQ(Ticks.back(), 990);
  Fake.Advance(30);
  // One tick for all the periods missed while asleep, then the normal rhythm.
  EXPECT_EQ(Ticks[Ticks.size() - 2], 2500);
  EXPECT_EQ(Ticks.back(), 2530);
  EXPECT_EQ(Fake.Clock.TotalSlept(), 1500);
}

TEST_F(TimerTest, AHandlerMayDestroyAnotherTimer) {
  auto Other = std::make_unique<TTimer>();
  int OtherTicks = 0;
  Other->OnTimer = [&] { ++OtherTicks; };
  Other->SetInterval(10);
  Other->SetEnabled(true);
  Timer.SetInterval(10);
  Timer.OnTimer = [&] { Other.reset(); };
  Timer.SetEnabled(true); // armed after Other: fires after it at each due time
  Fake.Advance(25);
  EXPECT_EQ(OtherTicks, 1);
  EXPECT_EQ(Fake.Clock.ArmedCount(), 1u);
}

} // namespace
