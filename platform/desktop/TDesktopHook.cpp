#include "TDesktopHook.h"

#include <QFile>
#include <dlfcn.h>

TDesktopHook::~TDesktopHook() {
  // The hook must be off before dlclose, since the function pointers lead into the library's code.
  UserUnHook();
  if (FLibrary) {
    dlclose(FLibrary);
  }
}

bool TDesktopHook::SetUserHook(const QString& ALibraryPath, TWindowHandle AWindow,
                               unsigned AMessage) {
  if (!FLibrary) {
    // A path without a slash would make dlopen search the system's folders instead.
    if (!ALibraryPath.contains(QLatin1Char('/'))) {
      return false;
    }
    void* Library = dlopen(QFile::encodeName(ALibraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!Library) {
      return false;
    }
    auto Set = reinterpret_cast<TSetUserHook>(dlsym(Library, "SetUserHook"));
    auto UnHook = reinterpret_cast<TUserUnHook>(dlsym(Library, "UserUnHook"));
    if (!Set || !UnHook) {
      dlclose(Library);
      return false;
    }
    FLibrary = Library;
    FSetUserHook = Set;
    FUserUnHook = UnHook;
    // Optional: a library without it still hooks, it only cannot say how.
    FUserHookSource = reinterpret_cast<TUserHookSource>(dlsym(Library, "UserHookSource"));
  }
  return FSetUserHook(AWindow, AMessage) != 0;
}

QString TDesktopHook::ActivitySource() {
  const char* Name = FUserHookSource ? FUserHookSource() : nullptr;
  return Name ? QString::fromUtf8(Name) : QString();
}

void TDesktopHook::UserUnHook() {
  if (FUserUnHook) {
    FUserUnHook();
  }
}
