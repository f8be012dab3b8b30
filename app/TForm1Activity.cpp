#include "TForm1.h"

#include "THelpWindow.h"
#include "history/THistoryWindow.h"
#include "platform/Platform.h"

#include <QWindow>

namespace {
constexpr std::intptr_t AutoRepeatBit = std::intptr_t{1} << 30; // lParam of a repeated key-down
}

void TForm1::ApEv1Message(TMessage& AMsg, bool&) {
  // Every message goes on to its usual handling: the filter only watches.
  if (AMsg.Msg == WM_KEYDOWN) {
    if (AMsg.WParam == VK_ESCAPE) {
      if (VisualizationRunning()) {
        RequestStop(TVisualizationEnd::Escape);
      } else if ((!FHistoryWindow || AMsg.Window != FHistoryWindow->Handle()) &&
                 (!FHelpWindow || AMsg.Window != FHelpWindow->Handle())) {
        // Esc in the history or help window closes that window alone (its own key handling).
        HideMainWindow();
      }
    } else if (AMsg.WParam == VK_F1) {
      ShowHelp();
    } else if (AMsg.WParam == VK_SPACE && !(AMsg.LParam & AutoRepeatBit) &&
               AMsg.Window != FHandle && VisualizationRunning()) {
      // Space pauses and resumes as the tray's double click does; a held key toggles once. In
      // the main window Space belongs to the control with the focus.
      ToggleVisualizationPause();
    }
    return;
  }
  if (AMsg.Msg == FShowFormMessage && FShowFormMessage != 0) {
    if (!MainWindowVisible()) {
      // The user's window in front keeps the focus. A window manager focuses a newly mapped
      // window unless it refuses focus, so ours refuses it until its first paint, which comes
      // once the window manager has mapped it (see paintEvent).
      winId(); // a window never shown yet gets its native window now, to carry the flag
      if (QWindow* Native = windowHandle()) {
        Native->setFlag(Qt::WindowDoesNotAcceptFocus, true);
        FRefusingFocusUntilExposed = true;
      }
      ShowMainWindow();
    }
  } else if (FActivity->ActivityMessage(AMsg)) {
    // Noted for the next activity sample.
  } else if (AMsg.Msg == WM_ENDSESSION && AMsg.WParam != 0 && AMsg.Window == 0) {
    // The session ends (or the system asks the program to end): quit as after the confirmation,
    // without asking; unapplied settings are not saved.
    Terminate();
  }
}
