#pragma once
// The session's state through the shell: SHQueryUserNotificationState tells a full-screen
// program, a presentation or a locked screen in front; SPI_GETSCREENSAVERRUNNING the screen saver.
#include "../ISessionState.h"

class TWin32SessionState : public ISessionState {
public:
  bool FrontWindowFullScreen() override;
  void AskScreenSaverActive(std::function<void(bool AActive)> AOnAnswer) override;
};
