#pragma once
// The platform the program runs on: Qt 6 Widgets, X11 and POSIX. Constructing it installs every
// service; destroying it uninstalls them. Needs the QApplication to exist first.
#include "../Platform.h"
#include "../TIniStore.h"
#include "TDesktopCallState.h"
#include "TDesktopDesktop.h"
#include "TDesktopDialogs.h"
#include "TDesktopHook.h"
#include "TDesktopInstance.h"
#include "TDesktopKeyGrab.h"
#include "TDesktopMessages.h"
#include "TDesktopNotifications.h"
#include "TDesktopRegistry.h"
#include "TDesktopScreens.h"
#include "TDesktopSessionState.h"
#include "TDesktopTimers.h"
#include "TDesktopTray.h"

class TDesktopPlatform {
public:
  TDesktopPlatform();
  ~TDesktopPlatform();
  TDesktopPlatform(const TDesktopPlatform&) = delete;
  TDesktopPlatform& operator=(const TDesktopPlatform&) = delete;

  TDesktopTimers Timers;
  TDesktopMessages Messages;
  TDesktopDialogs Dialogs;
  TDesktopHook Hook;
  TDesktopDesktop Desktop{Messages};
  TDesktopInstance Instance{Messages};
  TIniStore Profiles;
  TDesktopRegistry Registry;
  TDesktopTray Tray{Messages};
  TDesktopScreens Screens;
  TDesktopNotifications Notifications;
  TDesktopSessionState Session{Desktop};
  TDesktopCallState Call;
  TDesktopKeyGrab KeyGrab;
};
