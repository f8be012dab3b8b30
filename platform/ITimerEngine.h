#pragma once
// Timers and time. TTimer holds the semantics; an engine only arms and disarms.
#include <cstdint>

class TTimer;

class ITimerEngine {
public:
  virtual ~ITimerEngine() = default;
  // Fires ATimer->Fire() every AInterval ms (> 0), counting from now; re-arming restarts the count.
  // In a tick's handler, "now" is the time the tick was due (on a real clock, plus as many whole
  // AIntervals as the handler has taken), so that the timers a tick arms keep step with it. Due
  // ticks fire in the order they came due, ties in the order the timers were armed or last fired; a
  // tick may come up to ATimer->Slack() ms late, together with another timer's tick, never before
  // one due earlier.
  virtual void Arm(TTimer* ATimer, int AInterval) = 0;
  // Stops ATimer; no tick of it is delivered afterwards, also not one already due.
  virtual void Disarm(TTimer* ATimer) = 0;
  // Blocks the user-interface thread for AMs: nothing is dispatched meanwhile, and each timer that
  // came due fires once afterwards.
  virtual void Sleep(int AMs) = 0;
  // Monotonic milliseconds since an arbitrary origin (seeding the random generator, benches).
  virtual std::int64_t TickCount() = 0;
  // The wall clock: milliseconds since 1970-01-01 00:00 UTC. It may jump when the clock is set;
  // durations are measured with TickCount.
  virtual std::int64_t SystemTimeMs() = 0;
};
