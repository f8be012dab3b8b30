// Timers and Sleep, the same on the virtual clock and on Qt's event loop. Exception: the exact
// tick times (and that enabling twice or setting the same interval does not restart a count) are
// asserted in virtual time only; real time only bounds them.
#include "ContractHarness.h"
#include "platform/TTimer.h"

#include <QFile>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

std::int64_t Now() {
  return Platform().Timers->TickCount();
}

// Exception: the fake's tick count is its virtual clock; the desktop's counts from boot, as the
// system's uptime does.
TEST_P(TimerContract, TheTickCountCountsFromBoot) {
  if (H->VirtualTime()) {
    GTEST_SKIP() << "virtual time starts with the fake platform";
  }
  QFile Uptime(QStringLiteral("/proc/uptime"));
  ASSERT_TRUE(Uptime.open(QIODevice::ReadOnly));
  const double Before = Uptime.readAll().split(' ').front().toDouble() * 1000;
  const std::int64_t Ticks = Now();
  EXPECT_GE(double(Ticks), Before - 20);
  EXPECT_LT(double(Ticks), Before + 5000);
}

// The wall clock is a date of this century and moves on as the tick count does.
TEST_P(TimerContract, TheSystemTimeIsTheWallClockAndMovesWithTheTickCount) {
  const std::int64_t Year2020 = 1577836800000;
  const std::int64_t Wall0 = Platform().Timers->SystemTimeMs();
  const std::int64_t Tick0 = Now();
  H->RunFor(200);
  const std::int64_t Wall1 = Platform().Timers->SystemTimeMs();
  const std::int64_t Tick1 = Now();
  EXPECT_GT(Wall0, Year2020);
  EXPECT_GE(Tick1 - Tick0, 200);
  // Both were read one after the other, twice: only the reads' own time lies between them.
  EXPECT_NEAR(double(Wall1 - Wall0), double(Tick1 - Tick0), 50.0);
}

TEST_P(TimerContract, FiresEveryIntervalOnceEnabled) {
  TTimer Timer;
  std::vector<std::int64_t> Ticks;
  Timer.OnTimer = [&] { Ticks.push_back(Now()); };
  Timer.SetInterval(30);
  const std::int64_t Start = Now();
  Timer.SetEnabled(true);
  ASSERT_TRUE(H->RunUntil([&] { return Ticks.size() >= 3; }, 5000));
  EXPECT_GE(Ticks[0] - Start, 30);
  if (H->VirtualTime()) {
    EXPECT_EQ(Ticks, (std::vector<std::int64_t>{Start + 30, Start + 60, Start + 90}));
  }
}

TEST_P(TimerContract, IntervalZeroNeverFiresAndDisablingStops) {
  TTimer Timer;
  int Fired = 0;
  Timer.OnTimer = [&] { ++Fired; };
  Timer.SetInterval(0);
  Timer.SetEnabled(true);
  H->RunFor(100);
  EXPECT_EQ(Fired, 0);
  Timer.SetInterval(10); // a real interval later starts it
  EXPECT_TRUE(H->RunUntil([&] { return Fired >= 2; }, 2000));
  Timer.SetEnabled(false);
  const int Before = Fired;
  H->RunFor(100);
  EXPECT_EQ(Fired, Before);
}

TEST_P(TimerContract, EnablingTwiceOrTheSameIntervalKeepsTheCountAndANewOneRestartsIt) {
  if (!H->VirtualTime()) {
    GTEST_SKIP() << "exact counts need the virtual clock";
  }
  TTimer Timer;
  std::vector<std::int64_t> Ticks;
  Timer.OnTimer = [&] { Ticks.push_back(Now()); };
  const std::int64_t T0 = Now();
  Timer.SetInterval(100);
  Timer.SetEnabled(true);
  H->RunFor(70);
  Timer.SetEnabled(true); // already enabled: keeps counting
  Timer.SetInterval(100); // same interval: keeps counting
  H->RunFor(30);
  EXPECT_EQ(Ticks, (std::vector<std::int64_t>{T0 + 100}));
  H->RunFor(50);
  Timer.SetEnabled(false);
  Timer.SetEnabled(true); // afresh from T0 + 150
  H->RunFor(99);
  EXPECT_EQ(Ticks.size(), 1u);
  H->RunFor(1);
  EXPECT_EQ(Ticks.back(), T0 + 250);
  Timer.SetInterval(50); // a new interval restarts the count
  H->RunFor(49);
  EXPECT_EQ(Ticks.size(), 2u);
  H->RunFor(1);
  EXPECT_EQ(Ticks.back(), T0 + 300);
}

TEST_P(TimerContract, SleepBlocksAndEachDueTimerFiresOnceAfterwards) {
  TTimer Timer;
  std::vector<std::int64_t> Ticks;
  Timer.OnTimer = [&] { Ticks.push_back(Now()); };
  Timer.SetInterval(100);
  Timer.SetEnabled(true);
  const std::int64_t Start = Now();
  Sleep(300);
  const std::int64_t Woke = Now();
  EXPECT_GE(Woke - Start, 300);
  EXPECT_TRUE(Ticks.empty()) << "nothing is dispatched while the thread sleeps";
  ASSERT_TRUE(H->RunUntil([&] { return !Ticks.empty(); }, 2000));
  H->RunFor(20);
  EXPECT_EQ(Ticks.size(), 1u) << "ticks missed while sleeping are not queued up";
  ASSERT_TRUE(H->RunUntil([&] { return Ticks.size() >= 2; }, 2000));
  EXPECT_GE(Ticks[1] - Ticks[0], 90) << "then the normal rhythm";
  if (H->VirtualTime()) {
    EXPECT_EQ(Ticks, (std::vector<std::int64_t>{Woke, Woke + 100}));
  }
}

TEST_P(TimerContract, SleepInAHandlerHoldsBackEveryOtherTimer) {
  TTimer Ticker;
  TTimer Sleeper;
  std::vector<std::int64_t> Ticks;
  Ticker.OnTimer = [&] { Ticks.push_back(Now()); };
  bool Slept = false;
  std::int64_t Woke = 0;
  Sleeper.OnTimer = [&] {
    Sleeper.SetEnabled(false);
    Sleep(400);
    Woke = Now();
    Slept = true;
  };
  Ticker.SetInterval(100);
  Sleeper.SetInterval(250);
  Ticker.SetEnabled(true);
  Sleeper.SetEnabled(true);
  ASSERT_TRUE(H->RunUntil([&] { return Slept; }, 3000));
  const std::size_t Before = Ticks.size();
  ASSERT_TRUE(H->RunUntil([&] { return Ticks.size() > Before; }, 2000));
  EXPECT_GE(Ticks[Before], Woke);
  H->RunFor(10);
  EXPECT_EQ(Ticks.size(), Before + 1) << "one tick for the periods missed while asleep";
}

TEST_P(TimerContract, AHandlerMayDestroyItsOwnTimerOrAnother) {
  auto* Self = new TTimer;
  bool Fired = false;
  Self->OnTimer = [&] {
    Fired = true;
    delete Self;
  };
  Self->SetInterval(5);
  Self->SetEnabled(true);
  EXPECT_TRUE(H->RunUntil([&] { return Fired; }, 2000));
  H->RunFor(50);

  auto Other = std::make_unique<TTimer>();
  int OtherTicks = 0;
  Other->OnTimer = [&] { ++OtherTicks; };
  Other->SetInterval(10);
  Other->SetEnabled(true);
  TTimer Killer;
  Killer.SetInterval(10);
  Killer.OnTimer = [&] { Other.reset(); };
  Killer.SetEnabled(true); // armed after Other: fires after it at each due time
  ASSERT_TRUE(H->RunUntil([&] { return !Other; }, 2000));
  H->RunFor(50);
  EXPECT_EQ(OtherTicks, 1);
}

TEST_P(TimerContract, ATimerDisarmedAndRearmedFromItsOwnHandlerGoesOnTicking) {
  TTimer Timer;
  int Fired = 0;
  Timer.OnTimer = [&] {
    ++Fired;
    if (Fired == 1) {
      Timer.SetEnabled(false);
      Timer.SetEnabled(true);
    } else if (Fired == 2) {
      Timer.SetInterval(20); // a new interval from inside
    }
  };
  Timer.SetInterval(10);
  Timer.SetEnabled(true);
  EXPECT_TRUE(H->RunUntil([&] { return Fired >= 5; }, 3000));
  Timer.SetEnabled(false);
  const int Before = Fired;
  H->RunFor(60);
  EXPECT_EQ(Fired, Before);
}

// A timer whose handler shows a box: the timer goes on ticking while its own handler waits for
// the box, as does every other timer; the box is answered from one of those ticks.
TEST_P(TimerContract, ATimerWhoseHandlerOpensAModalLoopKeepsTickingInsideIt) {
  TTimer Timer;
  TTimer Other;
  int Fired = 0;
  int OtherInside = 0;
  int FiredWhenAnswered = 0;
  bool Returned = false;
  bool Inside = false;
  Timer.OnTimer = [&] {
    ++Fired;
    if (Fired == 1) {
      Inside = true;
      Platform().Dialogs->ShowMessage(QStringLiteral("图形错误"));
      Inside = false;
      Returned = true;
    } else if (Fired == 3) {
      // Disarmed and re-armed while an earlier call of this handler is still running.
      Timer.SetEnabled(false);
      Timer.SetEnabled(true);
    } else if (Fired >= 5 && !FiredWhenAnswered && H->OpenBox()) {
      FiredWhenAnswered = Fired;
      H->AnswerBox(true);
    }
  };
  Other.OnTimer = [&] { OtherInside += Inside ? 1 : 0; };
  // Closes the box if the ticks inside it never come, so that the test ends either way.
  TTimer Watchdog;
  Watchdog.OnTimer = [&] {
    if (H->OpenBox()) {
      H->AnswerBox(true);
    }
  };
  Timer.SetInterval(30);
  Other.SetInterval(30);
  Watchdog.SetInterval(5000);
  Timer.SetEnabled(true);
  Other.SetEnabled(true);
  Watchdog.SetEnabled(true);
  ASSERT_TRUE(H->RunUntil([&] { return Returned; }, 20000));
  EXPECT_GE(FiredWhenAnswered, 5) << "the timer did not tick inside its own handler's box";
  EXPECT_GT(OtherInside, 0) << "other timers did not tick inside the box";
  const int After = Fired;
  EXPECT_TRUE(H->RunUntil([&] { return Fired > After; }, 2000)) << "and it ticks on afterwards";
}

// A frame timer arms, from its first tick, a draw timer of the same interval and a step timer of
// another interval with slack. The draw keeps step with the frame, counting from the frame's due
// time. The step ticks are never early and keep their place among the others: on the virtual
// clock each comes when due (a tie after the frame's ticks of the same time it was armed with
// comes before them, as it fired longer ago), on Qt's loop it waits for the frame's wake-up and
// fires first in it.
TEST_P(TimerContract, TimersArmedFromATickOrGivenSlackKeepStepWithIt) {
  TTimer Frame;
  TTimer Draw;
  TTimer Step;
  struct TTick {
    char Name = 0;
    std::int64_t At = 0;
    bool operator==(const TTick&) const = default;
  };
  std::vector<TTick> Ticks;
  std::int64_t Armed = -1;
  Frame.OnTimer = [&] {
    Ticks.push_back({'F', Now()});
    if (Armed < 0) {
      Armed = Now();
      Draw.SetEnabled(true);
      Step.SetEnabled(true);
    }
  };
  Draw.OnTimer = [&] { Ticks.push_back({'D', Now()}); };
  Step.OnTimer = [&] { Ticks.push_back({'S', Now()}); };
  Frame.SetInterval(30);
  Draw.SetInterval(30);
  Step.SetInterval(40);
  Step.SetSlack(30);
  // The frame's first tick is due 30 ms after this at the earliest. The steps count from that due
  // time, not from when the tick's handler ran, which a loaded machine can hold up. The timers may
  // keep their time on another clock than the tick count (one that stops while the system
  // sleeps), so the two can read a millisecond apart.
  const std::int64_t Enabled = Now();
  Frame.SetEnabled(true);
  auto Steps = [&] {
    return std::count_if(Ticks.begin(), Ticks.end(), [](const TTick& T) { return T.Name == 'S'; });
  };
  ASSERT_TRUE(H->RunUntil([&] { return Steps() >= 12; }, 10000));
  Frame.SetEnabled(false);
  Draw.SetEnabled(false);
  Step.SetEnabled(false);

  std::int64_t StepsSeen = 0;
  int Shared = 0;
  for (std::size_t I = 1; I < Ticks.size(); ++I) {
    if (Ticks[I].Name == 'D') {
      EXPECT_EQ(Ticks[I - 1].Name, 'F') << "tick " << I;
    }
    if (Ticks[I].Name == 'S') {
      ++StepsSeen;
      EXPECT_GE(Ticks[I].At + 1, Enabled + 30 + 40 * StepsSeen)
          << "step " << StepsSeen << " came early";
      if (I + 1 < Ticks.size() && Ticks[I + 1].Name == 'F' && Ticks[I + 1].At == Ticks[I].At) {
        ++Shared;
      }
    }
  }
  if (H->VirtualTime()) {
    std::vector<TTick> Expected{{'F', Armed}};
    for (std::int64_t T = Armed + 1; Expected.size() < Ticks.size(); ++T) {
      if ((T - Armed) % 40 == 0) {
        Expected.push_back({'S', T});
      }
      if ((T - Armed) % 30 == 0) {
        Expected.push_back({'F', T});
        Expected.push_back({'D', T});
      }
    }
    Expected.resize(Ticks.size());
    EXPECT_EQ(Ticks, Expected);
  } else {
    // Twelve steps, of which only every third is due with a frame: most wait for one.
    EXPECT_GE(Shared, 9) << "the step ticks did not wait for the frame's wake-up";
  }
}

// A handler that takes longer than its timer's interval makes the next tick due at once; the
// message loop still gets its turn between the two ticks.
TEST_P(TimerContract, AHandlerSlowerThanItsIntervalLeavesPostedMessagesTheirTurn) {
  IMessages& Messages = *Platform().Messages;
  QWidget Window;
  TTimer Slow;
  int Ticks = 0;
  int TicksWhenDelivered = -1;
  const TWindowHandle Handle = Messages.RegisterWindow(&Window, [&](const TMessage& AMsg) {
    if (AMsg.Msg == WM_USER + 9 && TicksWhenDelivered < 0) {
      TicksWhenDelivered = Ticks;
    }
  });
  Slow.OnTimer = [&] {
    ++Ticks;
    if (Ticks == 1) {
      Messages.PostMessage(Handle, WM_USER + 9, 0, 0);
    }
    Sleep(15);
    if (Ticks >= 20) {
      Slow.SetEnabled(false); // ends the test, should the ticks never let the message through
    }
  };
  Slow.SetInterval(10);
  Slow.SetEnabled(true);
  ASSERT_TRUE(H->RunUntil([&] { return TicksWhenDelivered >= 0; }, 5000));
  Slow.SetEnabled(false);
  EXPECT_LE(TicksWhenDelivered, 2);
  Messages.UnregisterWindow(Handle);
}

} // namespace
