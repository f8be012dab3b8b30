#include "TWin32Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "Win32.h"

namespace {

BOOL CALLBACK AddMonitor(HMONITOR AMonitor, HDC, LPRECT, LPARAM AList) {
  MONITORINFO Info{};
  Info.cbSize = sizeof(Info);
  if (GetMonitorInfoW(AMonitor, &Info)) {
    auto& List = *reinterpret_cast<std::vector<TRect>*>(AList);
    const TRect Bounds{int(Info.rcMonitor.left), int(Info.rcMonitor.top), int(Info.rcMonitor.right),
                       int(Info.rcMonitor.bottom)};
    if (Info.dwFlags & MONITORINFOF_PRIMARY) {
      List.insert(List.begin(), Bounds);
    } else {
      List.push_back(Bounds);
    }
  }
  return TRUE;
}

} // namespace

std::vector<TRect> TWin32Screens::Monitors() {
  std::vector<TRect> List;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&List));
  return List;
}

void TWin32Screens::PlaceWindow(QWidget& AWindow, const TRect& ABounds) {
  // Qt's own geometry in its device-independent pixels first, so that showing the window keeps
  // the place; then the native window exactly, in physical pixels.
  const QPoint Centre((ABounds.Left + ABounds.Right) / 2, (ABounds.Top + ABounds.Bottom) / 2);
  qreal Ratio = 1;
  for (QScreen* Screen : QGuiApplication::screens()) {
    const QRect Native(Screen->geometry().topLeft(),
                       Screen->geometry().size() * Screen->devicePixelRatio());
    if (Native.contains(Centre)) {
      Ratio = Screen->devicePixelRatio();
    }
  }
  AWindow.setGeometry(QRect(QPoint(ABounds.Left, ABounds.Top) / Ratio,
                            QSize(ABounds.Width(), ABounds.Height()) / Ratio));
  HWND Window = reinterpret_cast<HWND>(AWindow.winId());
  SetWindowPos(Window, nullptr, ABounds.Left, ABounds.Top, ABounds.Width(), ABounds.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

TRect TWin32Screens::WindowBounds(QWidget& AWindow) {
  RECT Rect{};
  if (!AWindow.internalWinId() ||
      !GetWindowRect(reinterpret_cast<HWND>(AWindow.internalWinId()), &Rect)) {
    return {};
  }
  return {int(Rect.left), int(Rect.top), int(Rect.right), int(Rect.bottom)};
}

void TWin32Screens::DisplayChanged() {
  std::vector<TRect> Now = Monitors();
  if (Now == FReported) {
    return;
  }
  FReported = std::move(Now);
  if (FOnChange) {
    FOnChange();
  }
}
