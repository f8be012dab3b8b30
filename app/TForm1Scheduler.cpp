/*
 * Passes start, stop and pause requests from the window and the tray to the sequencer, and the
 * scheduler's state back to the tray menu and the options page. Without a sequencer the requests
 * do nothing, and the visualization counts as neither running nor paused.
 */
#include "TForm1.h"

#include "TOptionsPage.h"
#include "TReminderOptions.h"
#include "platform/Platform.h"
#include "script/TFmBackGround.h"

namespace {
constexpr int KeyHintMs = 3000; // how long the keys' hint shows at the start
} // namespace

void TForm1::RequestStop(TVisualizationEnd AEnd) const {
  if (FSequencer) {
    FSequencer->RequestStop(AEnd);
  }
}

void TForm1::StartVisualization(TVisualizationStart AStart) {
  if (!FSequencer) {
    return;
  }
  // The hint option also has the backdrop say when the visualization is paused.
  const bool Hint = TReminderOptions::Read(*FOptionsIni).Hint;
  FSequencer->PausedNote = Hint;
  FSequencer->StartVisualization(AStart);
  // Asked only after the start, since the hint needs a running visualization with a back colour to
  // show on.
  if (FSequencer->VisualizationRunning() && FSequencer->HasBackColor() && Hint) {
    FSequencer->FmBackGround().ShowKeyHint(KeyHintMs);
  }
}

void TForm1::ContinueVisualization(bool AContinue) {
  if (FSequencer) {
    FSequencer->ContinueVisualization(AContinue);
  }
}

void TForm1::ToggleVisualizationPause() {
  // The paused state is itself the wish to continue: true resumes, false pauses.
  ContinueVisualization(VisualizationPaused());
}

void TForm1::ScheduleChanged() {
  // These two come before the text is compared, so a change that leaves the text as it was still
  // reaches the eye breaks and the tray menu.
  EyeBreakHoldMayHaveEnded();
  FTrayMenu->SetRemindersPaused(FScheduler.RemindersPaused());
  const QString Text = FScheduler.NextVisualizationText();
  // An unchanged text is not sent again: a tray host that reads the tip over D-Bus would hear
  // of every change.
  if (Text == FNextVisualizationText) {
    return;
  }
  // Kept even while there are no pages: BuildPages hands it to the options page later.
  FNextVisualizationText = Text;
  if (TbShOptions) {
    TbShOptions->SetNextVisualizationText(Text);
  }
  FTrayMenu->SetScheduleText(Text);
}

bool TForm1::VisualizationRunning() const {
  return FSequencer && FSequencer->VisualizationRunning();
}

bool TForm1::VisualizationPaused() const {
  return FSequencer && FSequencer->VisualizationPaused();
}

void TForm1::BtStartVisualizationClick() {
  if (VisualizationRunning()) {
    if (VisualizationPaused()) {
      ContinueVisualization(true);
    }
    return;
  }
  SaveSettings();
  if (ManualMode()) {
    StartVisualization(TVisualizationStart::Manual);
  }
}

void TForm1::BtStopVisualizationClick() {
  RequestStop(TVisualizationEnd::Stop);
}

void TForm1::Start1Click() {
  if (VisualizationRunning()) {
    if (VisualizationPaused()) {
      ContinueVisualization(true);
    }
    return;
  }
  // Unlike the page's button, which saves the controls first, the tray's start goes by the
  // settings file: edits not yet applied in the pages are overwritten.
  LoadSettings();
  if (ManualMode()) {
    StartVisualization(TVisualizationStart::Menu);
  }
}

void TForm1::Stop1Click() {
  RequestStop(TVisualizationEnd::Stop);
}

void TForm1::Automation1Click() {
  const bool Automatic = !FTrayMenu->AutomationChecked();
  FTrayMenu->SetAutomationChecked(Automatic);
  // The mode is set on the page because SaveSettings stores what the pages hold, so other
  // unapplied edits are saved along with it.
  BuildPages();
  TbShOptions->SetAutomatic(Automatic);
  SaveSettings();
}
