#include "TDesktopTimers.h"

#include "../TTimer.h"

#include <QThread>
#include <QTimer>
#include <algorithm>
#include <ctime>

namespace {

std::int64_t Milliseconds(clockid_t AClock) {
  timespec Now{};
  clock_gettime(AClock, &Now);
  return std::int64_t(Now.tv_sec) * 1000 + Now.tv_nsec / 1000000;
}

// How long after a tick was due the timers its handler arms still keep step with it.
constexpr std::int64_t StepWindowMs = 250;

std::int64_t MonotonicMs() {
  return Milliseconds(CLOCK_MONOTONIC);
}

// The tick count goes on while the system sleeps; where no such clock exists (Windows, whose
// monotonic clock counts a sleep already), the monotonic one.
#ifdef CLOCK_BOOTTIME
constexpr clockid_t TickClock = CLOCK_BOOTTIME;
#else
constexpr clockid_t TickClock = CLOCK_MONOTONIC;
#endif

} // namespace

TDesktopTimers::~TDesktopTimers() {
  for (auto& [Owner, Armed] : FArmed) {
    delete Armed.Timer;
  }
  for (QTimer* Timer : FRetired) {
    delete Timer;
  }
}

void TDesktopTimers::Wake(const TTimer* ATimer, const TArmed& AArmed, std::int64_t ANow) {
  const std::int64_t Wait = AArmed.Due + ATimer->Slack() - ANow;
  AArmed.Timer->start(int(std::clamp<std::int64_t>(Wait, 0, AArmed.Interval + ATimer->Slack())));
}

void TDesktopTimers::Arm(TTimer* ATimer, int AInterval) {
  TArmed& Armed = FArmed[ATimer];
  if (!Armed.Timer) {
    Armed.Timer = new QTimer;
    Armed.Timer->setTimerType(Qt::PreciseTimer);
    Armed.Timer->setSingleShot(true);
    QObject::connect(Armed.Timer, &QTimer::timeout, [this, ATimer] { FireDue(ATimer); });
  }
  const std::int64_t Now = MonotonicMs();
  // Armed from a tick's handler, the count keeps step with that tick: it starts when the tick was
  // due, or a whole number of intervals later where the handler has taken longer (the first
  // start from which a tick still lies ahead). A modal loop the handler opened may arm timers
  // long after the tick: those count from now.
  std::int64_t From = Now;
  if (const std::int64_t Late = Now - FTickDue; FFiring > 0 && Late >= 0 && Late < StepWindowMs) {
    From = FTickDue + Late / AInterval * AInterval;
  }
  Armed.Interval = AInterval;
  Armed.Due = From + AInterval;
  Armed.Order = FOrder++;
  Wake(ATimer, Armed, Now);
}

void TDesktopTimers::FireDue(TTimer* AWoken) {
  // The woken timer's QTimer stays started for its tick until that tick has fired, so that a
  // modal loop opened by an earlier handler of this round still gets it.
  if (auto It = FArmed.find(AWoken); It != FArmed.end()) {
    Wake(It->first, It->second, MonotonicMs());
  }
  // Each timer fires at most once in this round, so that handlers that take longer than their
  // intervals still leave the event loop its turn between two rounds.
  const std::uint64_t RoundStart = FOrder;
  for (;;) {
    const std::int64_t Now = MonotonicMs();
    auto Next = FArmed.end();
    for (auto It = FArmed.begin(); It != FArmed.end(); ++It) {
      if (It->second.Due <= Now && It->second.Order < RoundStart &&
          (Next == FArmed.end() || It->second.Due < Next->second.Due ||
           (It->second.Due == Next->second.Due && It->second.Order < Next->second.Order))) {
        Next = It;
      }
    }
    if (Next == FArmed.end()) {
      break;
    }
    // Qt does not deliver a timer's event again while it is being delivered, so the next tick is
    // a fresh start before the handler runs. It keeps the rhythm of the first arming; a tick that
    // came due while the thread was blocked is one late tick, not a burst.
    TTimer* Timer = Next->first;
    TArmed& Armed = Next->second;
    const std::int64_t Due = Armed.Due;
    Armed.Due += Armed.Interval;
    if (Armed.Due <= Now) {
      Armed.Due = Now + Armed.Interval;
    }
    Armed.Order = FOrder++;
    Wake(Timer, Armed, Now);
    const std::int64_t OuterDue = FTickDue;
    FTickDue = Due;
    ++FFiring;
    Timer->Fire();
    FTickDue = OuterDue;
    if (--FFiring == 0) {
      for (QTimer* Retired : FRetired) {
        delete Retired;
      }
      FRetired.clear();
    }
  }
}

void TDesktopTimers::Disarm(TTimer* ATimer) {
  auto It = FArmed.find(ATimer);
  if (It == FArmed.end()) {
    return;
  }
  QTimer* Timer = It->second.Timer;
  FArmed.erase(It);
  Timer->stop();
  if (FFiring > 0) {
    Timer->disconnect();
    FRetired.push_back(Timer);
  } else {
    delete Timer;
  }
}

void TDesktopTimers::Sleep(int AMs) {
  // Blocks the thread on purpose: no event is dispatched meanwhile, and each timer that came due
  // fires once when the loop runs again.
  if (AMs > 0) {
    QThread::msleep(static_cast<unsigned long>(AMs));
    FTickDue += AMs;
  }
}

std::int64_t TDesktopTimers::TickCount() {
  return Milliseconds(TickClock);
}

std::int64_t TDesktopTimers::SystemTimeMs() {
  return Milliseconds(CLOCK_REALTIME);
}
