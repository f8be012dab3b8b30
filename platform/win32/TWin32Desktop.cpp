#include "TWin32Desktop.h"

#include "../desktop/TDesktopMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include "Win32.h"
#include <shellapi.h>
#include <shlobj.h>

namespace {

HWND WindowOf(TWindowHandle AWindow) {
  return reinterpret_cast<HWND>(AWindow);
}

// The desktop and the taskbar are in front when nothing else is; they are never minimised.
bool IsShellWindow(HWND AWindow) {
  if (AWindow == GetShellWindow() || AWindow == GetDesktopWindow()) {
    return true;
  }
  wchar_t Class[64] = {};
  GetClassNameW(AWindow, Class, 64);
  return lstrcmpiW(Class, L"Shell_TrayWnd") == 0 || lstrcmpiW(Class, L"Progman") == 0 ||
         lstrcmpiW(Class, L"WorkerW") == 0;
}

} // namespace

int TWin32Desktop::ScreenWidth() {
  return GetSystemMetrics(SM_CXSCREEN);
}

int TWin32Desktop::ScreenHeight() {
  return GetSystemMetrics(SM_CYSCREEN);
}

bool TWin32Desktop::GetCursorPos(TPoint& APos) {
  POINT Pos;
  if (!::GetCursorPos(&Pos)) {
    return false;
  }
  APos = {int(Pos.x), int(Pos.y)};
  return true;
}

TWindowHandle TWin32Desktop::GetForegroundWindow() {
  return reinterpret_cast<TWindowHandle>(::GetForegroundWindow());
}

void TWin32Desktop::SendMinimizeCommand(TWindowHandle AWindow) {
  if (AWindow == 0) {
    return;
  }
  if (FMessages.IsOurWindow(AWindow)) {
    FMessages.SendMessage(AWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return;
  }
  HWND Window = WindowOf(AWindow);
  if (!IsWindow(Window) || IsShellWindow(Window)) {
    return;
  }
  // Posted: a window that does not answer cannot block the program.
  PostMessageW(Window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void TWin32Desktop::SetForegroundWindow(TWindowHandle AWindow) {
  if (QWidget* Widget = FMessages.WidgetOf(AWindow)) {
    Widget->raise();
    Widget->activateWindow();
  }
  if (AWindow != 0) {
    ::SetForegroundWindow(WindowOf(AWindow));
  }
}

void TWin32Desktop::ShellOpen(const QString& APathOrUrl, std::function<void()> AOnFailed) {
  const QString Target = APathOrUrl.contains(QStringLiteral("://"))
                             ? APathOrUrl
                             : QDir::toNativeSeparators(APathOrUrl);
  // ShellExecuteW answers above 32 when the document's program was started.
  const auto Result = reinterpret_cast<std::intptr_t>(
      ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(Target.utf16()), nullptr,
                    nullptr, SW_SHOWNORMAL));
  if (Result <= 32 && AOnFailed) {
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(AOnFailed));
  }
}

// In Windows' own form (backslashes): it goes into the Run value as a command line.
QString TWin32Desktop::ExecutablePath() {
  return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

QString TWin32Desktop::AppDataFolder() {
  PWSTR Path = nullptr;
  QString AppData;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &Path))) {
    AppData = QString::fromWCharArray(Path);
  } else {
    AppData = qEnvironmentVariable("APPDATA");
  }
  CoTaskMemFree(Path);
  AppData = QDir::fromNativeSeparators(AppData);
  while (AppData.size() > 3 && AppData.endsWith(QLatin1Char('/'))) {
    AppData.chop(1);
  }
  return AppData;
}
