#include "TEyeBreakTimer.h"

#include "platform/Platform.h"

TEyeBreakTimer::TEyeBreakTimer(int AMinuteMs) : FMinuteMs(AMinuteMs) {
  TmInterval.OnTimer = [this] { Due(); };
  TmLookAgain.SetInterval(LookAgainMs);
  TmLookAgain.OnTimer = [this] { LookAgain(); };
  TmLength.OnTimer = [this] { End(TEyeBreakEnd::Finished); };
}

void TEyeBreakTimer::Apply(const TEyeBreakOptions& AOptions) {
  FOptions = AOptions;
  TmLookAgain.SetEnabled(false);
  if (!FShowing) {
    ArmInterval();
  }
}

void TEyeBreakTimer::ArmInterval() {
  TmInterval.SetEnabled(false);
  if (FOptions.Enabled) {
    TmInterval.SetInterval(FOptions.IntervalMinutes * FMinuteMs);
    TmInterval.SetEnabled(true);
  }
}

void TEyeBreakTimer::Due() {
  TmInterval.SetEnabled(false);
  if (Holds && Holds()) {
    TmLookAgain.SetEnabled(true);
  } else {
    Begin();
  }
}

void TEyeBreakTimer::LookAgain() {
  if (!Holds || !Holds()) {
    TmLookAgain.SetEnabled(false);
    Begin();
  }
}

void TEyeBreakTimer::Begin() {
  FShowing = true;
  FPlannedSeconds = FOptions.Seconds;
  FStartedMs = Platform().Timers->SystemTimeMs();
  FStartedTick = Platform().Timers->TickCount();
  TmLength.SetInterval(FOptions.Seconds * 1000);
  TmLength.SetEnabled(true);
  if (OnBegin) {
    OnBegin();
  }
}

std::int64_t TEyeBreakTimer::ShownMs() const {
  return FShowing ? Platform().Timers->TickCount() - FStartedTick : 0;
}

void TEyeBreakTimer::End(TEyeBreakEnd AEnd) {
  if (!FShowing) {
    return;
  }
  TEyeBreakRecord Record;
  Record.StartedMs = FStartedMs;
  Record.EndedMs = Platform().Timers->SystemTimeMs();
  Record.PlannedSeconds = FPlannedSeconds;
  Record.ShownSeconds = double(ShownMs()) / 1000.0;
  Record.End = AEnd;
  FShowing = false;
  TmLength.SetEnabled(false);
  ArmInterval();
  if (OnEnd) {
    OnEnd(Record);
  }
}
