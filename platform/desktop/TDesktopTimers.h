#pragma once
// Timers on Qt's event loop: one precise single-shot QTimer per armed TTimer, started afresh for
// each tick, so ticks keep coming inside modal loops (message boxes, menus, the colour dialog),
// also inside one that the timer's own handler opened. Whichever QTimer wakes the thread fires
// every TTimer then due, in the order they came due, so timers that keep step (armed from one
// another's ticks, or with slack) cost one wake-up between them.
#include "../ITimerEngine.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class QTimer;

class TDesktopTimers : public ITimerEngine {
public:
  TDesktopTimers() = default;
  ~TDesktopTimers() override;
  TDesktopTimers(const TDesktopTimers&) = delete;
  TDesktopTimers& operator=(const TDesktopTimers&) = delete;

  void Arm(TTimer* ATimer, int AInterval) override;
  void Disarm(TTimer* ATimer) override;
  void Sleep(int AMs) override;
  // Milliseconds since the system booted, time spent suspended included.
  std::int64_t TickCount() override;
  std::int64_t SystemTimeMs() override;

private:
  struct TArmed {
    QTimer* Timer = nullptr;
    int Interval = 0;
    std::int64_t Due = 0; // on the monotonic clock Qt's timers run on
    std::uint64_t Order = 0;
  };
  // Starts the QTimer of AArmed for its due time plus ATimer's slack.
  static void Wake(const TTimer* ATimer, const TArmed& AArmed, std::int64_t ANow);
  // Fires the TTimers due now, earliest first, until none is.
  void FireDue(TTimer* AWoken);
  std::unordered_map<TTimer*, TArmed> FArmed;
  // Timers disarmed while a handler runs: one of them may be delivering the signal that runs it.
  std::vector<QTimer*> FRetired;
  int FFiring = 0;
  // While a handler runs: when its tick was due (and what it slept since), which the timers it
  // arms count from.
  std::int64_t FTickDue = 0;
  std::uint64_t FOrder = 0;
};
