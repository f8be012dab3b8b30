#include "TWin32Hook.h"

#include <QDir>
#include <QFileInfo>

#include "Win32.h"

namespace {

template <typename TFunction> TFunction Export(HMODULE ALibrary, const char* AName) {
  return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(ALibrary, AName)));
}

} // namespace

TWin32Hook::~TWin32Hook() {
  UserUnHook();
  if (FLibrary) {
    FreeLibrary(static_cast<HMODULE>(FLibrary));
  }
}

bool TWin32Hook::SetUserHook(const QString& ALibraryPath, TWindowHandle AWindow,
                             unsigned AMessage) {
  if (!FLibrary) {
    // A bare name would make LoadLibrary search the system's folders and the current one.
    if (!QFileInfo(ALibraryPath).isAbsolute()) {
      return false;
    }
    const QString Native = QDir::toNativeSeparators(ALibraryPath);
    HMODULE Library = LoadLibraryExW(reinterpret_cast<const wchar_t*>(Native.utf16()), nullptr,
                                     LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!Library) {
      return false;
    }
    auto Set = Export<TSetUserHook>(Library, "SetUserHook");
    auto UnHook = Export<TUserUnHook>(Library, "UserUnHook");
    if (!Set || !UnHook) {
      FreeLibrary(Library);
      return false;
    }
    FLibrary = Library;
    FSetUserHook = Set;
    FUserUnHook = UnHook;
    // Optional: a library without it still hooks, it only cannot say how.
    FUserHookSource = Export<TUserHookSource>(Library, "UserHookSource");
  }
  return FSetUserHook(AWindow, AMessage) != 0;
}

void TWin32Hook::UserUnHook() {
  if (FUserUnHook) {
    FUserUnHook();
  }
}

QString TWin32Hook::ActivitySource() {
  const char* Name = FUserHookSource ? FUserHookSource() : nullptr;
  return Name ? QString::fromUtf8(Name) : QString();
}
