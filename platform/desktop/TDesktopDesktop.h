#pragma once
// Screen, cursor and the window in front on X11. Other applications' windows are reached through
// an Xlib connection of our own, so no request depends on Qt's connection or on the other client.
#include "../IDesktop.h"
#include "TPointerSampler.h"

#include <cstdint>

class TDesktopMessages;
struct _XDisplay;

class TDesktopDesktop : public IDesktop {
public:
  explicit TDesktopDesktop(TDesktopMessages& AMessages) : FMessages(AMessages) {}
  ~TDesktopDesktop() override;
  TDesktopDesktop(const TDesktopDesktop&) = delete;
  TDesktopDesktop& operator=(const TDesktopDesktop&) = delete;

  int ScreenWidth() override;
  int ScreenHeight() override;
  bool GetCursorPos(TPoint& APos) override;
  bool SampleCursorPos(TPoint& APos) override;
  TWindowHandle GetForegroundWindow() override;
  void SendMinimizeCommand(TWindowHandle AWindow) override;
  void SetForegroundWindow(TWindowHandle AWindow) override;
  void ShellOpen(const QString& APathOrUrl, std::function<void()> AOnFailed = {}) override;
  QString ExecutablePath() override;
  QString UserConfigFolder() override { return XdgConfigHome(); }
  QString UserDataFolder() override { return XdgDataHome(); }

  // AWindow's _NET_WM_STATE holds the atom AState; false for a window that is gone.
  bool WindowHasState(TWindowHandle AWindow, const char* AState);

  // $XDG_CONFIG_HOME and $XDG_DATA_HOME by the base directory rules: unset, empty or relative
  // means ~/.config and ~/.local/share.
  static QString XdgConfigHome();
  static QString XdgDataHome();

private:
  _XDisplay* XDisplay();
  bool IsDesktopOrDock(unsigned long AWindow);

  TDesktopMessages& FMessages;
  _XDisplay* FDisplay = nullptr;
  bool FDisplayTried = false;
  TPointerSampler FPointerSampler;
};
