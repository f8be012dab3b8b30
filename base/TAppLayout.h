#pragma once
// Where the program's files are. Two layouts on each system, told apart by the executable's own
// place (for Windows see FindWindows):
// - portable: everything in the executable's folder, the settings file too;
// - installed: <prefix>/bin/mirovale with <prefix>/share/mirovale/ for the data, the hook library
//   in <prefix>/lib/<multiarch>/mirovale/, the settings in the user's configuration folder and
//   the history in the user's data folder, since the prefix may not be writable.
#include <QString>
#include <QStringList>

struct TAppLayout {
  bool Installed = false;
  QString AppDir;       // the data folder, ending in '/': Icon.ico, Help.html, Script/, Image/
  QString HookLibrary;  // full path of libTallowin.so
  QString SettingsFile; // full path of Options.ini
  QString HistoryFile;  // full path of history.sqlite
  // Installed: the user's own training scripts, $XDG_DATA_HOME/Mirovale/Script/, played in place
  // of the shipped script of the same name; portable: empty, the scripts beside the executable
  // are the user's.
  QString UserScriptDir;

  // The executable's folder is named "bin" and its parent holds share/mirovale/: installed.
  // AConfigFolder and ADataFolder are the user's configuration and data folders
  // ($XDG_CONFIG_HOME, $XDG_DATA_HOME); a caller that needs only the data may leave them empty.
  static TAppLayout Find(const QString& AExecutablePath, const QString& AConfigFolder,
                         const QString& ADataFolder = QString());

  // The layouts on Windows, where the data and Tallowin.dll always lie beside mirovale.exe:
  // installed when the executable's folder lies below one of AProgramFolders (Program Files, the
  // user's own programs folder), the settings and the history then in Mirovale/ below
  // AAppDataFolder (%APPDATA%); else portable, everything in the executable's folder. Paths may
  // use either separator.
  static TAppLayout FindWindows(const QString& AExecutablePath, const QStringList& AProgramFolders,
                                const QString& AAppDataFolder);
};
