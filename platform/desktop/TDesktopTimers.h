#pragma once
// Timers on Qt's event loop: one precise QTimer per armed TTimer, so ticks keep coming inside
// modal loops (message boxes, menus, the colour dialog).
#include "../ITimerEngine.h"

#include <QElapsedTimer>
#include <memory>
#include <unordered_map>

class QTimer;

class TDesktopTimers : public ITimerEngine {
public:
  TDesktopTimers();
  ~TDesktopTimers() override;
  TDesktopTimers(const TDesktopTimers&) = delete;
  TDesktopTimers& operator=(const TDesktopTimers&) = delete;

  void Arm(TTimer* ATimer, int AInterval) override;
  void Disarm(TTimer* ATimer) override;
  void Sleep(int AMs) override;
  std::int64_t TickCount() override;

private:
  std::unordered_map<TTimer*, QTimer*> FTimers;
  // The QTimer whose timeout is being delivered: it must not be deleted under its own signal.
  QTimer* FFiring = nullptr;
  QElapsedTimer FClock;
};
