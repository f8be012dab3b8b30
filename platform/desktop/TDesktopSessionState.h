#pragma once
// The session's state on X11, Wayland and the session bus. The window in front: from KDE
// Plasma's window list where the compositor gives us one (it covers native Wayland windows),
// else its _NET_WM_STATE, read through the desktop service's own Xlib connection. The screen
// saver is asked asynchronously.
#include "../ISessionState.h"
#include "TPlasmaWindowList.h"

#include <QObject>
#include <memory>

class TDesktopDesktop;

class TDesktopSessionState : public QObject, public ISessionState {
public:
  explicit TDesktopSessionState(TDesktopDesktop& ADesktop);
  ~TDesktopSessionState() override;
  bool FrontWindowFullScreen() override;
  void AskScreenSaverActive(std::function<void(bool AActive)> AOnAnswer) override;

private:
  TDesktopDesktop& FDesktop;
  std::unique_ptr<TPlasmaWindowList> FPlasmaWindows;
};
