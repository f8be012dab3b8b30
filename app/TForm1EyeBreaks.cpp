// Eye breaks: the main window answers whether a due break must wait and keeps each break in the
// history; the breaks themselves (their timing, windows and blink cue) live in breaks/.
#include "TForm1.h"

#include "TReminderOptions.h"
#include "breaks/TEyeBreaks.h"
#include "eyetest/TEyeTestPage.h"
#include "history/THistoryRecorder.h"
#include "platform/Platform.h"

void TForm1::ApplyEyeBreaks() {
  if (!FOptionsIni) {
    return;
  }
  if (!FEyeBreaks) {
    // The scheduler's minute, which desktop tests shorten.
    FEyeBreaks = std::make_unique<TEyeBreaks>(FScheduler.MsPerMinute());
    FEyeBreaks->Holds = [this] { return EyeBreakHolds(); };
    FEyeBreaks->OnRecord = [this](const TEyeBreakRecord& ARecord) {
      if (FHistory) {
        FHistory->Record(ARecord);
      }
    };
  }
  FEyeBreaks->Apply(TEyeBreakOptions::Read(*FOptionsIni));
}

TEyeBreakHold TForm1::EyeBreakHolds() const {
  // Each of these ends with a notice the window hears (EyeBreakHoldMayHaveEnded): the activity
  // sample that finds the user back (an idle user needs no reminder), the end of the
  // visualization or the eye test, the scheduler's change at the end of the reminders' pause and
  // at each change of the call state it listens to while DeferInCall is on.
  const TReminderOptions Reminders = TReminderOptions::Read(*FOptionsIni);
  if (UserIdle() || VisualizationRunning() ||
      (TbShEyesExamination && TbShEyesExamination->TestRunning) || FScheduler.RemindersPaused() ||
      (Reminders.DeferInCall && Platform().Call->State() == TCallState::InCall)) {
    return TEyeBreakHold::Told;
  }
  // The window in front tells no change of its full-screen state: the break looks again.
  if (Reminders.Defer && Platform().Session->FrontWindowFullScreen()) {
    return TEyeBreakHold::Looked;
  }
  return TEyeBreakHold::None;
}

void TForm1::EyeBreakHoldMayHaveEnded() {
  if (FEyeBreaks) {
    FEyeBreaks->HoldMayHaveEnded();
  }
}
