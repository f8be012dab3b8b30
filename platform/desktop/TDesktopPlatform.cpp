#include "TDesktopPlatform.h"

TDesktopPlatform::TDesktopPlatform() {
  InstallPlatform(TPlatform{&Timers, &Messages, &Dialogs, &Desktop, &Instance, &Profiles, &Registry,
                            &Hook, &Tray, &Screens, &Notifications, &Session, &Call, &KeyGrab});
}

TDesktopPlatform::~TDesktopPlatform() {
  // The hook's thread posts through the message service: stop it before anything goes.
  Hook.UserUnHook();
  InstallPlatform(TPlatform{});
}
