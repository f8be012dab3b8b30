// The notice before an automatic start and what its choices do, postponed starts, and the
// deferral of a start while a full-screen window is in front, the screen saver runs or a call
// goes on. Calls: with the option on, the scheduler listens to the call state; manual starts
// never wait, and an unknown state (no media server) holds nothing.
#include "TScheduler.h"

#include "TReminderOptions.h"
#include "platform/Platform.h"

#include <algorithm>

namespace {
constexpr int PauseBeforeStartMs = 1500;
} // namespace

void TScheduler::ArmNotice() {
  TmNotice.SetEnabled(false);
  const int Lead = TReminderOptions::Read(*FOptionsIni).NoticeSeconds * 1000;
  const std::int64_t Due = FNextTickAt - Lead - Platform().Timers->TickCount();
  if (Lead > 0 && TmMainProc.Enabled() && Due > 0) {
    TmNotice.SetInterval(int(Due));
    TmNotice.SetEnabled(true);
  }
}

void TScheduler::CancelNotice() {
  FDeferring = false;
  FDeferredForCall = false;
  FNoticeHeldForCall = false;
  TmDefer.SetEnabled(false);
  FStartNotice.Close();
  TmNotice.SetEnabled(false);
  TmPostponed.SetEnabled(false);
  FSkipNextTick = false;
  FPostponed = false;
  FHeldStart = false;
  FStartNoticed = false;
}

void TScheduler::TmNoticeTimer() {
  TmNotice.SetEnabled(false);
  ShowTickNotice();
}

void TScheduler::ShowTickNotice() {
  const TReminderOptions Options = TReminderOptions::Read(*FOptionsIni);
  // A postponed start due first has its own notice; one that plays now takes this tick's turn.
  if (Options.NoticeSeconds == 0 || (FPostponed && FPostponedAt <= FNextTickAt) || FSkipNextTick ||
      FOwner.VisualizationRunning() || RemindersPaused() || !Automation()) {
    return;
  }
  // The notice waits with the start it announces; the call's end brings it.
  if (CallHolds()) {
    FNoticeHeldForCall = true;
    return;
  }
  if (!Options.Defer) {
    ShowTickNoticeNow();
    return;
  }
  // A start that will be held back gets no notice now: it gets one once it can come.
  if (Platform().Session->FrontWindowFullScreen()) {
    return;
  }
  const std::uint64_t Question = ++FDeferQuestion;
  Platform().Session->AskScreenSaverActive([this, Question](bool AActive) {
    if (Question == FDeferQuestion && !AActive && !FDeferring && !FOwner.VisualizationRunning() &&
        TmMainProc.Enabled() && !FSkipNextTick) {
      ShowTickNoticeNow();
    }
  });
}

void TScheduler::ShowTickNoticeNow() {
  const TReminderOptions Options = TReminderOptions::Read(*FOptionsIni);
  const std::int64_t Left = FNextTickAt - Platform().Timers->TickCount();
  FNoticeIsPostponed = false;
  FStartNoticed = true;
  FStartNotice.Show(int(std::clamp<std::int64_t>((Left + 999) / 1000, 1, Options.NoticeSeconds)),
                    Options.PostponeMinutes, FIconFile,
                    [this](TStartNotice::TChoice AChoice) { NoticeChoice(AChoice, false); });
}

void TScheduler::ShowHeldNotice() {
  // The held-back start now comes its notice's time from now, as a start that will happen; the
  // notice's choices act on it as on a postponed one.
  const TReminderOptions Options = TReminderOptions::Read(*FOptionsIni);
  FHeldStart = true;
  FStartNoticed = true;
  FPostponed = true;
  FPostponedAt = Platform().Timers->TickCount() + std::int64_t(Options.NoticeSeconds) * 1000;
  FPostponedNoticeDue = false;
  FNoticeIsPostponed = true;
  TmPostponed.SetInterval(Options.NoticeSeconds * 1000);
  TmPostponed.SetEnabled(true);
  FStartNotice.Show(Options.NoticeSeconds, Options.PostponeMinutes, FIconFile,
                    [this](TStartNotice::TChoice AChoice) { NoticeChoice(AChoice, true); });
}

void TScheduler::NoticeChoice(TStartNotice::TChoice AChoice, bool APostponed) {
  // The start announced: the next tick's, or the postponed one's.
  const std::int64_t Announced = APostponed ? FPostponedAt : FNextTickAt;
  if (APostponed) {
    FPostponed = false;
    // A held-back start the user moves or drops is no longer the held one.
    FHeldStart = false;
    TmPostponed.SetEnabled(false);
  } else {
    FSkipNextTick = true;
  }
  if (AChoice == TStartNotice::TChoice::Postpone) {
    FPostponed = true;
    FPostponedAt = Announced + std::int64_t(TReminderOptions::Read(*FOptionsIni).PostponeMinutes) *
                                   FMsPerMinute;
    ArmPostponed();
  } else if (AChoice == TStartNotice::TChoice::StartNow && !FOwner.VisualizationRunning()) {
    RestartRhythm();
    MinimizeForegroundWindow();
    Sleep(PauseBeforeStartMs);
    FOwner.StartVisualization(TVisualizationStart::Manual);
  }
  Changed();
}

void TScheduler::ArmPostponed() {
  const std::int64_t Now = Platform().Timers->TickCount();
  const int Lead = TReminderOptions::Read(*FOptionsIni).NoticeSeconds * 1000;
  FPostponedNoticeDue = Lead > 0 && FPostponedAt - Lead > Now;
  const std::int64_t Due = FPostponedNoticeDue ? FPostponedAt - Lead : FPostponedAt;
  TmPostponed.SetInterval(int(std::max<std::int64_t>(1, Due - Now)));
  TmPostponed.SetEnabled(true);
}

void TScheduler::TmPostponedTimer() {
  TmPostponed.SetEnabled(false);
  if (FPostponedNoticeDue) {
    const TReminderOptions Options = TReminderOptions::Read(*FOptionsIni);
    if (!FOwner.VisualizationRunning()) {
      FNoticeIsPostponed = true;
      FStartNoticed = true;
      FStartNotice.Show(int((FPostponedAt - Platform().Timers->TickCount() + 999) / 1000),
                        Options.PostponeMinutes, FIconFile,
                        [this](TStartNotice::TChoice AChoice) { NoticeChoice(AChoice, true); });
    }
    FPostponedNoticeDue = false;
    TmPostponed.SetInterval(
        int(std::max<std::int64_t>(1, FPostponedAt - Platform().Timers->TickCount())));
    TmPostponed.SetEnabled(true);
    return;
  }
  FPostponed = false;
  FStartNotice.Close();
  if (FHeldStart) {
    // The held-back start after its notice: the interval's rhythm is its own.
    FHeldStart = false;
    BeginAutomaticStart(FDeferPause);
    Changed();
    return;
  }
  if (!FOwner.VisualizationRunning()) {
    RestartRhythm();
  }
  TmMainProcTick();
  ArmNotice();
  Changed();
}

void TScheduler::BeginAutomaticStart(bool APause) {
  const TReminderOptions Options = TReminderOptions::Read(*FOptionsIni);
  if (!Options.Defer && !Options.DeferInCall) {
    FinishAutomaticStart(APause);
    return;
  }
  FDeferPause = FDeferring ? FDeferPause || APause : APause;
  if (!FDeferring) {
    FDeferring = true;
    CheckDeferred();
  }
}

void TScheduler::CheckDeferred() {
  const TReminderOptions Options = TReminderOptions::Read(*FOptionsIni);
  const bool HeldForCall = FDeferredForCall;
  // A call's end is told (CallStateChange): nothing to look at while it goes on.
  FDeferredForCall = CallHolds();
  if (FDeferredForCall) {
    // A notice shown before is stale: the start gets a new one when it can come.
    FStartNoticed = false;
    TmDefer.SetEnabled(false);
    Changed();
    return;
  }
  if (!Options.Defer) {
    FDeferring = false;
    if (HeldForCall && Options.NoticeSeconds > 0 && !FStartNoticed &&
        !FOwner.VisualizationRunning()) {
      ShowHeldNotice();
    } else {
      FinishAutomaticStart(FDeferPause);
    }
    Changed();
    return;
  }
  if (Platform().Session->FrontWindowFullScreen()) {
    // A notice shown before is stale: the start gets a new one when it can come.
    FStartNoticed = false;
    TmDefer.SetEnabled(true);
    Changed();
    return;
  }
  const std::uint64_t Question = ++FDeferQuestion;
  Platform().Session->AskScreenSaverActive([this, Question](bool AActive) {
    if (Question != FDeferQuestion || !FDeferring) {
      return;
    }
    if (AActive) {
      FStartNoticed = false;
      TmDefer.SetEnabled(true);
    } else if (CallHolds()) {
      FDeferredForCall = true; // a call began while the screen saver answered
    } else {
      FDeferring = false;
      if (TReminderOptions::Read(*FOptionsIni).NoticeSeconds > 0 && !FStartNoticed &&
          !FOwner.VisualizationRunning()) {
        ShowHeldNotice();
      } else {
        FinishAutomaticStart(FDeferPause);
      }
    }
    Changed();
  });
}

void TScheduler::TmDeferTimer() {
  TmDefer.SetEnabled(false);
  if (FDeferring) {
    CheckDeferred();
  }
}

void TScheduler::FinishAutomaticStart(bool APause) {
  FStartNoticed = false;
  // A visualization begun meanwhile (by hand, while the start waited) takes this start's turn.
  if (FOwner.VisualizationRunning()) {
    return;
  }
  MinimizeForegroundWindow();
  if (APause) {
    Sleep(PauseBeforeStartMs);
  }
  // Only a start at the interval pauses first; the end of an idle wait starts at once.
  FOwner.StartVisualization(APause ? TVisualizationStart::Interval : TVisualizationStart::IdleWait);
}

void TScheduler::WatchCalls() {
  if (TReminderOptions::Read(*FOptionsIni).DeferInCall) {
    Platform().Call->SetOnChange([this] { CallStateChange(); });
  } else {
    Platform().Call->SetOnChange(nullptr);
  }
}

bool TScheduler::CallHolds() const {
  return Platform().Call->State() == TCallState::InCall &&
         TReminderOptions::Read(*FOptionsIni).DeferInCall;
}

void TScheduler::CallStateChange() {
  if (!CallHolds()) {
    if (FDeferring && FDeferredForCall) {
      // The start comes as after any deferral, unless full screen or the saver holds it still.
      CheckDeferred();
    } else if (FNoticeHeldForCall) {
      // Over before the tick: the notice comes now, for the time left.
      FNoticeHeldForCall = false;
      if (TmMainProc.Enabled() && FNextTickAt - Platform().Timers->TickCount() >= 1000) {
        ShowTickNotice();
      }
    }
  }
  Changed();
}
