#include "TWin32KeyGrab.h"

#include "TWin32SystemWindow.h"

#include "Win32.h"

namespace {
constexpr int EscapeHotKey = 1; // the window's only hot key
}

TWin32KeyGrab::TWin32KeyGrab(TWin32SystemWindow& AWindow) : FWindow(AWindow) {
  FWindow.SetOnHotKey([this](int AId) { HotKey(AId); });
}

TWin32KeyGrab::~TWin32KeyGrab() {
  ReleaseEscape();
  FWindow.SetOnHotKey(nullptr);
}

bool TWin32KeyGrab::GrabEscape(std::function<void()> AOnPress) {
  if (!FHeld) {
    // A key held down is one press: its repeats bring no more.
    if (!FWindow.Handle() || !RegisterHotKey(static_cast<HWND>(FWindow.Handle()), EscapeHotKey,
                                             MOD_NOREPEAT, VK_ESCAPE)) {
      return false;
    }
    FHeld = true;
  }
  FOnPress = std::move(AOnPress);
  return true;
}

void TWin32KeyGrab::ReleaseEscape() {
  if (!FHeld) {
    return;
  }
  FHeld = false;
  FOnPress = nullptr;
  UnregisterHotKey(static_cast<HWND>(FWindow.Handle()), EscapeHotKey);
}

void TWin32KeyGrab::HotKey(int AId) {
  if (AId != EscapeHotKey || !FHeld) {
    return;
  }
  // The listener may give the key back, and so itself.
  const std::function<void()> OnPress = FOnPress;
  if (OnPress) {
    OnPress();
  }
}
