#include "TWin32SessionState.h"

#include <QCoreApplication>
#include <QTimer>

#include "Win32.h"
#include <shellapi.h>

bool TWin32SessionState::FrontWindowFullScreen() {
  QUERY_USER_NOTIFICATION_STATE State{};
  if (FAILED(SHQueryUserNotificationState(&State))) {
    return false;
  }
  return State == QUNS_BUSY || State == QUNS_RUNNING_D3D_FULL_SCREEN ||
         State == QUNS_PRESENTATION_MODE;
}

void TWin32SessionState::AskScreenSaverActive(std::function<void(bool AActive)> AOnAnswer) {
  BOOL Running = FALSE;
  if (!SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &Running, 0)) {
    Running = FALSE;
  }
  // The answer comes from the event loop, as on every platform.
  QTimer::singleShot(
      0, QCoreApplication::instance(),
      [AOnAnswer = std::move(AOnAnswer), Active = Running != FALSE] { AOnAnswer(Active); });
}
