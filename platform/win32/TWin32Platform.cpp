#include "TWin32Platform.h"

TWin32Platform::TWin32Platform() {
  SystemWindow.SetOnDisplayChange([this] { Screens.DisplayChanged(); });
  InstallPlatform(TPlatform{&Timers, &Messages, &Dialogs, &Desktop, &Instance, &Profiles, &Registry,
                            &Hook, &Tray, &Screens, &Notifications, &Session, &Call, &KeyGrab});
}

TWin32Platform::~TWin32Platform() {
  // The hook's thread posts to our window: stop it before anything goes.
  Hook.UserUnHook();
  InstallPlatform(TPlatform{});
}
