#include "TWin32Messages.h"

#include <QCoreApplication>

#include "Win32.h"

TWin32Messages::TWin32Messages() {
  if (QCoreApplication::instance()) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
}

TWin32Messages::~TWin32Messages() {
  if (QCoreApplication::instance()) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

unsigned TWin32Messages::RegisterWindowMessage(const QString& AName) {
  const unsigned Number = RegisterWindowMessageW(reinterpret_cast<const wchar_t*>(AName.utf16()));
  if (Number != 0) {
    FRegistered.insert(Number);
  }
  return Number;
}

bool TWin32Messages::nativeEventFilter(const QByteArray& AEventType, void* AMessage,
                                       qintptr* AResult) {
  if (AEventType != "windows_generic_MSG") {
    return false;
  }
  const MSG* Msg = static_cast<const MSG*>(AMessage);
  const auto Window = reinterpret_cast<TWindowHandle>(Msg->hwnd);
  if (!IsRegistered(Msg->message) || !IsOurWindow(Window)) {
    return false;
  }
  PostMessage(Window, Msg->message, Msg->wParam, Msg->lParam);
  // A posted message comes through the event dispatcher, which asks for no result.
  if (AResult) {
    *AResult = 0;
  }
  return true;
}
