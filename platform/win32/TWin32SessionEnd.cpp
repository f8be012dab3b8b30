#include "TWin32SessionEnd.h"

#include <QGuiApplication>
#include <QWindow>

#include "Win32.h"

TWin32SessionEnd::TWin32SessionEnd() {
  if (!qGuiApp) {
    return;
  }
  // Created, never shown: a hidden top-level window hears the end of the session too.
  FWindow = std::make_unique<QWindow>();
  FWindow->create();
  qGuiApp->installNativeEventFilter(this);
}

TWin32SessionEnd::~TWin32SessionEnd() {
  if (FWindow) {
    qGuiApp->removeNativeEventFilter(this);
  }
}

bool TWin32SessionEnd::nativeEventFilter(const QByteArray& AEventType, void* AMessage,
                                         qintptr* AResult) {
  if (AEventType != "windows_generic_MSG") {
    return false;
  }
  const MSG* Msg = static_cast<const MSG*>(AMessage);
  if (Msg->message != WM_ENDSESSION || Msg->hwnd == reinterpret_cast<HWND>(FWindow->winId())) {
    return false;
  }
  if (AResult) {
    *AResult = 0;
  }
  return true;
}
