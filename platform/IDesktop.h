#pragma once
// Desktop: screen, cursor, window in front, minimise command, opening documents.
#include "Types.h"

#include <QString>
#include <functional>

class IDesktop {
public:
  virtual ~IDesktop() = default;
  // Size of the primary screen in pixels.
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  // False when the position cannot be read (APos is then unchanged).
  virtual bool GetCursorPos(TPoint& APos) = 0;
  // GetCursorPos for the activity sample, which only compares positions: the desktop may read
  // it where reading wakes fewer of the program's threads, in its own units, and for calls in a
  // steady rhythm (the once-a-minute sample) up to three seconds before the call. Every call reads
  // the position, so a pointer moved by a program (a warp) counts as activity.
  virtual bool SampleCursorPos(TPoint& APos) = 0;
  // The window in front, 0 when there is none.
  virtual TWindowHandle GetForegroundWindow() = 0;
  // WM_SYSCOMMAND/SC_MINIMIZE: one of our windows gets it through its window procedure; another
  // application's window is iconified through the window manager, never blocking for long.
  virtual void SendMinimizeCommand(TWindowHandle AWindow) = 0;
  virtual void SetForegroundWindow(TWindowHandle AWindow) = 0;
  // ShellExecute "open": hands a file path or an address to the user's default viewer without
  // waiting for it. When no viewer opens it (no opener installed, or the opener fails),
  // AOnFailed is called once, later, from the event loop.
  virtual void ShellOpen(const QString& APathOrUrl, std::function<void()> AOnFailed = {}) = 0;
  // Full path of the running executable.
  virtual QString ExecutablePath() = 0;
  // The user's configuration folder ($XDG_CONFIG_HOME, by default ~/.config), without a
  // trailing '/'.
  virtual QString UserConfigFolder() = 0;
  // The user's data folder ($XDG_DATA_HOME, by default ~/.local/share), without a trailing '/'.
  virtual QString UserDataFolder() = 0;
};
