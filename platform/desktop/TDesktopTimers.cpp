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

void TDesktopTimers::Arm(TTimer* ATimer, int AInterval) {
  TArmed& Armed = FArmed[ATimer];
  if (!Armed.Timer) {
    Armed.Timer = new QTimer;
    Armed.Timer->setTimerType(Qt::PreciseTimer);
    Armed.Timer->setSingleShot(true);
    QObject::connect(Armed.Timer, &QTimer::timeout, [this, ATimer] { Tick(ATimer); });
  }
  Armed.Interval = AInterval;
  Armed.Due = MonotonicMs() + AInterval;
  Armed.Timer->start(AInterval);
}

void TDesktopTimers::Tick(TTimer* ATimer) {
  auto It = FArmed.find(ATimer);
  if (It == FArmed.end()) {
    return;
  }
  // Qt does not deliver a timer's event again while it is being delivered, so the next tick is
  // a fresh start before the handler runs. It keeps the rhythm of the first arming; a tick that
  // came due while the thread was blocked is one late tick, not a burst.
  TArmed& Armed = It->second;
  const std::int64_t Now = MonotonicMs();
  Armed.Due += Armed.Interval;
  if (Armed.Due <= Now) {
    Armed.Due = Now + Armed.Interval;
  }
  Armed.Timer->start(int(std::min<std::int64_t>(Armed.Due - Now, Armed.Interval)));
  ++FFiring;
  ATimer->Fire();
  if (--FFiring == 0) {
    for (QTimer* Timer : FRetired) {
      delete Timer;
    }
    FRetired.clear();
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
  }
}

std::int64_t TDesktopTimers::TickCount() {
  return Milliseconds(TickClock);
}

std::int64_t TDesktopTimers::SystemTimeMs() {
  return Milliseconds(CLOCK_REALTIME);
}
