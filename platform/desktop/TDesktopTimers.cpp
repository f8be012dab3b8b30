#include "TDesktopTimers.h"

#include "../TTimer.h"

#include <QThread>
#include <QTimer>

TDesktopTimers::TDesktopTimers() {
  FClock.start();
}

TDesktopTimers::~TDesktopTimers() {
  for (auto& [Timer, Qt] : FTimers) {
    delete Qt;
  }
}

void TDesktopTimers::Arm(TTimer* ATimer, int AInterval) {
  QTimer*& Qt = FTimers[ATimer];
  if (!Qt) {
    Qt = new QTimer;
    Qt->setTimerType(Qt::PreciseTimer);
    QObject::connect(Qt, &QTimer::timeout, [this, ATimer, Qt] {
      QTimer* Outer = FFiring;
      FFiring = Qt;
      ATimer->Fire();
      FFiring = Outer;
    });
  }
  // start() on a running QTimer restarts its count.
  Qt->start(AInterval);
}

void TDesktopTimers::Disarm(TTimer* ATimer) {
  auto It = FTimers.find(ATimer);
  if (It == FTimers.end()) {
    return;
  }
  QTimer* Qt = It->second;
  FTimers.erase(It);
  Qt->stop();
  if (Qt == FFiring) {
    Qt->disconnect();
    Qt->deleteLater();
  } else {
    delete Qt;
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
