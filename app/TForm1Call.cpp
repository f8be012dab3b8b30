// Calls: with the option on, the main window listens to the call state, and an automatic start
// and the notice before it wait while another program takes a microphone or a camera or the
// screen is shared. Manual starts never wait; an unknown state (no media server) holds nothing.
#include "TForm1.h"

#include "TReminderOptions.h"
#include "platform/Platform.h"

void TForm1::WatchCalls() {
  if (TReminderOptions::Read(*FOptionsIni).DeferInCall) {
    Platform().Call->SetOnChange([this] { CallStateChange(); });
  } else {
    Platform().Call->SetOnChange(nullptr);
  }
}

bool TForm1::CallHolds() const {
  return Platform().Call->State() == TCallState::InCall &&
         TReminderOptions::Read(*FOptionsIni).DeferInCall;
}

void TForm1::CallStateChange() {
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
  UpdateNextVisualizationText();
}
