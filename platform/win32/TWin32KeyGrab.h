#pragma once
// Esc taken from the whole desktop on Windows: a hot key (RegisterHotKey) of the platform's
// hidden window, which Windows then sends WM_HOTKEY instead of giving the key to the window with
// the keyboard. Windows matches a hot key whatever the lock keys say. Another program's hot key
// of the same key makes the registration fail.
#include "../IKeyGrab.h"

class TWin32SystemWindow;

class TWin32KeyGrab : public IKeyGrab {
public:
  explicit TWin32KeyGrab(TWin32SystemWindow& AWindow);
  ~TWin32KeyGrab() override;
  TWin32KeyGrab(const TWin32KeyGrab&) = delete;
  TWin32KeyGrab& operator=(const TWin32KeyGrab&) = delete;

  bool GrabEscape(std::function<void()> AOnPress) override;
  void ReleaseEscape() override;

private:
  void HotKey(int AId);
  TWin32SystemWindow& FWindow;
  std::function<void()> FOnPress;
  bool FHeld = false;
};
