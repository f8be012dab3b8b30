#pragma once
// Screen, cursor, the window in front and opening documents through the Win32 API. Windows are
// HWNDs; our own are registered with the message service under the same number.
#include "../IDesktop.h"

class TDesktopMessages;

class TWin32Desktop : public IDesktop {
public:
  explicit TWin32Desktop(TDesktopMessages& AMessages) : FMessages(AMessages) {}

  int ScreenWidth() override;
  int ScreenHeight() override;
  bool GetCursorPos(TPoint& APos) override;
  bool SampleCursorPos(TPoint& APos) override { return GetCursorPos(APos); }
  TWindowHandle GetForegroundWindow() override;
  void SendMinimizeCommand(TWindowHandle AWindow) override;
  void SetForegroundWindow(TWindowHandle AWindow) override;
  void ShellOpen(const QString& APathOrUrl, std::function<void()> AOnFailed = {}) override;
  QString ExecutablePath() override;
  QString UserConfigFolder() override { return AppDataFolder(); }
  QString UserDataFolder() override { return AppDataFolder(); }

  // The user's roaming application data folder (%APPDATA%), without a trailing separator, with
  // '/' as separator.
  static QString AppDataFolder();

private:
  TDesktopMessages& FMessages;
};
