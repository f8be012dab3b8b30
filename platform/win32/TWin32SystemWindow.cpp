#include "TWin32SystemWindow.h"

#include "TWin32Messages.h"

#include <QCoreApplication>

#include "Win32.h"

namespace {

const wchar_t ClassName[] = L"MirovaleSystemWindow";

LRESULT CALLBACK SystemWindowProc(HWND AWindow, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
  auto* Owner = reinterpret_cast<TWin32SystemWindow*>(GetWindowLongPtrW(AWindow, GWLP_USERDATA));
  if (Owner) {
    bool Handled = false;
    const std::intptr_t Result = Owner->WindowProc(AMsg, AWParam, ALParam, Handled);
    if (Handled) {
      return Result;
    }
  }
  return DefWindowProcW(AWindow, AMsg, AWParam, ALParam);
}

} // namespace

TWin32SystemWindow::TWin32SystemWindow(TWin32Messages& AMessages) : FMessages(AMessages) {
  HINSTANCE Module = GetModuleHandleW(nullptr);
  WNDCLASSEXW Class{};
  Class.cbSize = sizeof(Class);
  Class.lpfnWndProc = SystemWindowProc;
  Class.hInstance = Module;
  Class.lpszClassName = ClassName;
  RegisterClassExW(&Class); // fails harmlessly when a second platform registers it again
  // Top-level and never shown: a message-only window would get no broadcasts.
  HWND Window = CreateWindowExW(WS_EX_TOOLWINDOW, ClassName, L"Mirovale", WS_POPUP, 0, 0, 0, 0,
                                nullptr, nullptr, Module, nullptr);
  if (Window) {
    SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  FWindow = Window;
}

TWin32SystemWindow::~TWin32SystemWindow() {
  if (FWindow) {
    SetWindowLongPtrW(static_cast<HWND>(FWindow), GWLP_USERDATA, 0);
    DestroyWindow(static_cast<HWND>(FWindow));
  }
}

std::intptr_t TWin32SystemWindow::WindowProc(unsigned AMsg, std::uintptr_t AWParam,
                                             std::intptr_t ALParam, bool& AHandled) {
  AHandled = true;
  switch (AMsg) {
  case WM_QUERYENDSESSION:
    return TRUE;
  case WM_ENDSESSION:
    if (AWParam) {
      // Windows may end the process once this returns: the program's quit path (which saves
      // what is unsaved) runs now, as the posted message's handler.
      FMessages.PostMessage(0, WM_ENDSESSION, 1, 0);
      QCoreApplication::sendPostedEvents();
    }
    return 0;
  case WM_DISPLAYCHANGE:
    if (FOnDisplayChange) {
      FOnDisplayChange();
    }
    return 0;
  case WM_HOTKEY:
    if (FOnHotKey) {
      FOnHotKey(int(AWParam));
    }
    return 0;
  default:
    if (FMessages.IsRegistered(AMsg)) {
      // A broadcast from another instance: a message for the application.
      FMessages.PostMessage(0, AMsg, AWParam, ALParam);
      return 0;
    }
    AHandled = false;
    return 0;
  }
}
