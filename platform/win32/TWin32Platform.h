#pragma once
// The platform the program runs on under Windows: Qt 6 Widgets and the Win32 API. Constructing
// it installs every service; destroying it uninstalls them. Needs the QApplication to exist first.
#include "../Platform.h"
#include "../TIniStore.h"
#include "../desktop/TDesktopDialogs.h"
#include "../desktop/TDesktopTimers.h"
#include "TWin32CallState.h"
#include "TWin32Desktop.h"
#include "TWin32Hook.h"
#include "TWin32Instance.h"
#include "TWin32KeyGrab.h"
#include "TWin32Messages.h"
#include "TWin32Notifications.h"
#include "TWin32Registry.h"
#include "TWin32Screens.h"
#include "TWin32SessionEnd.h"
#include "TWin32SessionState.h"
#include "TWin32SystemWindow.h"
#include "TWin32Tray.h"

class TWin32Platform {
public:
  TWin32Platform();
  ~TWin32Platform();
  TWin32Platform(const TWin32Platform&) = delete;
  TWin32Platform& operator=(const TWin32Platform&) = delete;

  TDesktopTimers Timers;
  TWin32Messages Messages;
  TDesktopDialogs Dialogs;
  TWin32Hook Hook;
  TWin32Desktop Desktop{Messages};
  TWin32Instance Instance;
  TIniStore Profiles;
  TWin32Registry Registry;
  TWin32Tray Tray{Messages};
  TWin32Screens Screens;
  TWin32Notifications Notifications{Tray};
  TWin32SessionState Session;
  TWin32CallState Call;
  TWin32SystemWindow SystemWindow{Messages};
  TWin32SessionEnd SessionEnd;
  TWin32KeyGrab KeyGrab{SystemWindow};
};
