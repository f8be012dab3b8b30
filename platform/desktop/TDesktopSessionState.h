#pragma once
// The session's state on X11 and the session bus: the window in front's _NET_WM_STATE, read
// through the desktop service's own Xlib connection, and the screen saver asked asynchronously.
#include "../ISessionState.h"

#include <QObject>

class TDesktopDesktop;

class TDesktopSessionState : public QObject, public ISessionState {
public:
  explicit TDesktopSessionState(TDesktopDesktop& ADesktop) : FDesktop(ADesktop) {}
  bool FrontWindowFullScreen() override;
  void AskScreenSaverActive(std::function<void(bool AActive)> AOnAnswer) override;

private:
  TDesktopDesktop& FDesktop;
};
