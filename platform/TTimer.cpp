/*
 * Keeps the engine's registration in step with the enabled state and interval; FArmed records
 * whether the engine currently holds this timer.
 */
#include "TTimer.h"

#include "Platform.h"

TTimer::~TTimer() {
  if (FArmed && Platform().Timers) {
    Platform().Timers->Disarm(this);
  }
}

void TTimer::SetInterval(int AInterval) {
  if (AInterval == FInterval) {
    return;
  }
  FInterval = AInterval;
  if (FEnabled) {
    Rearm();
  }
}

void TTimer::SetEnabled(bool AEnabled) {
  if (AEnabled == FEnabled) {
    return;
  }
  FEnabled = AEnabled;
  Rearm();
}

void TTimer::Rearm() {
  ITimerEngine* Engine = Platform().Timers;
  // Disarming before arming again is what makes the interval count from the start.
  if (FArmed) {
    Engine->Disarm(this);
    FArmed = false;
  }
  if (FEnabled && FInterval > 0) {
    Engine->Arm(this, FInterval);
    FArmed = true;
  }
}

void TTimer::Fire() {
  // Checked again here so that a call arriving after the timer was disabled does nothing.
  if (FEnabled && FInterval > 0 && OnTimer) {
    // The handler may disable or even destroy this timer; copy it first.
    auto Handler = OnTimer;
    Handler();
  }
}
