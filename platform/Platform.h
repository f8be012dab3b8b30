#pragma once
// The one way the program reaches the platform. The program entry installs the desktop
// implementation, the tests install the fake one.
#include "ICallState.h"
#include "IDesktop.h"
#include "IDialogs.h"
#include "IHookLibrary.h"
#include "IInstance.h"
#include "IKeyGrab.h"
#include "IMessages.h"
#include "INotifications.h"
#include "IProfileFiles.h"
#include "IRegistry.h"
#include "IScreens.h"
#include "ISessionState.h"
#include "ITimerEngine.h"
#include "ITrayIcon.h"

struct TPlatform {
  ITimerEngine* Timers = nullptr;
  IMessages* Messages = nullptr;
  IDialogs* Dialogs = nullptr;
  IDesktop* Desktop = nullptr;
  IInstance* Instance = nullptr;
  IProfileFiles* Profiles = nullptr;
  IRegistry* Registry = nullptr;
  IHookLibrary* Hook = nullptr;
  ITrayIcon* Tray = nullptr;
  IScreens* Screens = nullptr;
  INotifications* Notifications = nullptr;
  ISessionState* Session = nullptr;
  ICallState* Call = nullptr;
  IKeyGrab* KeyGrab = nullptr;
};

TPlatform& Platform();
void InstallPlatform(const TPlatform& APlatform);

// Sleep(ms) of the user-interface thread (see ITimerEngine::Sleep).
inline void Sleep(int AMs) {
  Platform().Timers->Sleep(AMs);
}
