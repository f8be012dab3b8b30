#pragma once
// Where the program's files are. Two layouts, told apart by the executable's own place:
// - portable: everything in the executable's folder, the settings file too;
// - installed: <prefix>/bin/mirovale with <prefix>/share/mirovale/ for the data, the hook library
//   in <prefix>/lib/<multiarch>/mirovale/ and the settings in the user's configuration folder,
//   since the prefix may not be writable.
#include <QString>

struct TAppLayout {
  bool Installed = false;
  QString AppDir;       // the data folder, ending in '/': Icon.ico, Help.html, Script/, Image/
  QString HookLibrary;  // full path of libTallowin.so
  QString SettingsFile; // full path of Options.ini

  // The executable's folder is named "bin" and its parent holds share/mirovale/: installed.
  // AConfigFolder is the user's configuration folder ($XDG_CONFIG_HOME).
  static TAppLayout Find(const QString& AExecutablePath, const QString& AConfigFolder);
};
