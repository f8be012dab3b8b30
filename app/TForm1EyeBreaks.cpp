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

bool TForm1::EyeBreakHolds() const {
  // An idle user needs no reminder; one comes when the user is back.
  if (UserIdle() || VisualizationRunning() ||
      (TbShEyesExamination && TbShEyesExamination->TestRunning) || FScheduler.RemindersPaused()) {
    return true;
  }
  // Deferral holds them as it holds an automatic start.
  const TReminderOptions Reminders = TReminderOptions::Read(*FOptionsIni);
  return (Reminders.DeferInCall && Platform().Call->State() == TCallState::InCall) ||
         (Reminders.Defer && Platform().Session->FrontWindowFullScreen());
}
