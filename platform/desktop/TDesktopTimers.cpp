#include "TDesktopTimers.h"

#include "../TTimer.h"

#include <QThread>
#include <QTimer>

TDesktopTimers::TDesktopTimers() {
  FClock.start();
}

TDesktopTimers::~TDesktopTimers() {
  for (auto& [Owner, Timer] : FTimers) {
    delete Timer;
  }
}

void TDesktopTimers::Arm(TTimer* ATimer, int AInterval) {
  QTimer*& Timer = FTimers[ATimer];
  if (!Timer) {
    Timer = new QTimer;
    Timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(Timer, &QTimer::timeout, [this, ATimer, Timer] {
      QTimer* Outer = FFiring;
      FFiring = Timer;
      ATimer->Fire();
      FFiring = Outer;
    });
  }
  // start() on a running QTimer restarts its count.
  Timer->start(AInterval);
}

void TDesktopTimers::Disarm(TTimer* ATimer) {
  auto It = FTimers.find(ATimer);
  if (It == FTimers.end()) {
    return;
  }
  QTimer* Timer = It->second;
  FTimers.erase(It);
  Timer->stop();
  if (Timer == FFiring) {
    Timer->disconnect();
    Timer->deleteLater();
  } else {
    delete Timer;
  }
}

void TDesktopTimers::Sleep(int AMs) {
  // Blocks the thread on purpose: no event is dispatched meanwhile, and Qt delivers one tick of
  // each timer that came due once the loop runs again.
  if (AMs > 0) {
    QThread::msleep(static_cast<unsigned long>(AMs));
  }
}

std::int64_t TDesktopTimers::TickCount() {
  return FClock.elapsed();
}
