#pragma once
// A message-driven timer with the semantics the program's timing rules rely on:
// interval 0 never fires; disabled -> enabled counts afresh; enabling an enabled timer or setting
// the interval it already has changes nothing; a new interval on a running timer restarts it.
#include <functional>

class TTimer {
public:
  TTimer() = default;
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  int Interval() const { return FInterval; }
  void SetInterval(int AInterval);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool AEnabled);

  std::function<void()> OnTimer;

  // Called by the timer engine when the interval has elapsed.
  void Fire();

private:
  void Rearm();
  int FInterval = 1000;
  bool FEnabled = false;
  bool FArmed = false;
};
