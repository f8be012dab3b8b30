#pragma once
// A hidden top-level window of the program's own: Windows sends it what goes to every top-level
// window (broadcasts of registered messages, the end of the session, a changed display) and its
// hot keys' presses, which it hands on to the platform's services.
#include <cstdint>
#include <functional>

class TWin32Messages;

class TWin32SystemWindow {
public:
  explicit TWin32SystemWindow(TWin32Messages& AMessages);
  ~TWin32SystemWindow();
  TWin32SystemWindow(const TWin32SystemWindow&) = delete;
  TWin32SystemWindow& operator=(const TWin32SystemWindow&) = delete;

  // Runs after the monitors changed (WM_DISPLAYCHANGE).
  void SetOnDisplayChange(std::function<void()> AHandler) {
    FOnDisplayChange = std::move(AHandler);
  }
  // Runs when a hot key registered for the window is pressed (WM_HOTKEY), with its id.
  void SetOnHotKey(std::function<void(int AId)> AHandler) { FOnHotKey = std::move(AHandler); }
  // The window's handle (HWND), null when it could not be made.
  void* Handle() const { return FWindow; }

  // The window procedure's work, for the window procedure.
  std::intptr_t WindowProc(unsigned AMsg, std::uintptr_t AWParam, std::intptr_t ALParam,
                           bool& AHandled);

private:
  TWin32Messages& FMessages;
  void* FWindow = nullptr; // HWND
  std::function<void()> FOnDisplayChange;
  std::function<void(int AId)> FOnHotKey;
};
