#pragma once
// Hook library: the activity hook, loaded at run time and bound by export name.
#include "Types.h"

#include <QString>

class IHookLibrary {
public:
  virtual ~IHookLibrary() = default;
  // Loads ALibraryPath (if not yet loaded) and calls SetUserHook(AWindow, AMessage); false when
  // the library cannot be loaded, lacks the export, or the call fails.
  virtual bool SetUserHook(const QString& ALibraryPath, TWindowHandle AWindow,
                           unsigned AMessage) = 0;
  // Calls UserUnHook of the loaded library; without one, nothing happens.
  virtual void UserUnHook() = 0;
  // The name of the activity source the hook watches ("XInput2", "org_kde_kwin_idle", …), from
  // the library's UserHookSource export; empty without a hook or without that export.
  virtual QString ActivitySource() = 0;
};
