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
  // How many ms after it is due a tick may wait for the tick of another timer, so that the two
  // share one wake-up of the thread; 0 (the default): on time. Ticks keep their order whatever the
  // slack: each comes before every tick due after it. Takes effect from the next tick.
  int Slack() const { return FSlack; }
  void SetSlack(int ASlack) { FSlack = ASlack < 0 ? 0 : ASlack; }

  std::function<void()> OnTimer;

  // Called by the timer engine when the interval has elapsed.
  void Fire();

private:
  void Rearm();
  int FInterval = 1000;
  bool FEnabled = false;
  bool FArmed = false;
  int FSlack = 0;
};
