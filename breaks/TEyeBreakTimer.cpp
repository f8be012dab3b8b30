/*
 * Runs the break cycle on three timers: the interval, the repeated look at a hold, and the length
 * of the break. A due interval goes through TryBegin to Begin, and End arms the interval again.
 */
#include "TEyeBreakTimer.h"

#include "platform/Platform.h"

TEyeBreakTimer::TEyeBreakTimer(int AMinuteMs) : FMinuteMs(AMinuteMs) {
  TmInterval.OnTimer = [this] { Due(); };
  TmLookAgain.SetInterval(LookAgainMs);
  TmLookAgain.OnTimer = [this] { TryBegin(); };
  TmLength.OnTimer = [this] { End(TEyeBreakEnd::Finished); };
}

void TEyeBreakTimer::Apply(const TEyeBreakOptions& AOptions) {
  FOptions = AOptions;
  // A break that was due but held is dropped here, as the interval starts over.
  FWaiting = false;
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
  FWaiting = true;
  TryBegin();
}

void TEyeBreakTimer::HoldMayHaveEnded() {
  if (FWaiting) {
    TryBegin();
  }
}

void TEyeBreakTimer::TryBegin() {
  const TEyeBreakHold Hold = Holds ? Holds() : TEyeBreakHold::None;
  if (Hold == TEyeBreakHold::None) {
    FWaiting = false;
    TmLookAgain.SetEnabled(false);
    Begin();
  } else if (Hold == TEyeBreakHold::Told) {
    TmLookAgain.SetEnabled(false);
  } else if (!TmLookAgain.Enabled()) {
    // An armed look keeps its time: a told end in between does not put it off.
    TmLookAgain.SetEnabled(true);
  }
}

void TEyeBreakTimer::Begin() {
  FShowing = true;
  // Kept apart from FOptions, which Apply may replace while the break shows.
  FPlannedSeconds = FOptions.Seconds;
  FStartedMs = Platform().Timers->SystemTimeMs();
  // Durations come from the tick count, so a change of the wall clock does not alter ShownMs.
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
  // Must be read before FShowing is cleared, since ShownMs gives 0 once no break shows.
  Record.ShownSeconds = double(ShownMs()) / 1000.0;
  Record.End = AEnd;
  // Cleared before OnEnd, so an End called from that handler returns at once.
  FShowing = false;
  TmLength.SetEnabled(false);
  ArmInterval();
  if (OnEnd) {
    OnEnd(Record);
  }
}
