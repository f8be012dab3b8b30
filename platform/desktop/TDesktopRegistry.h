#pragma once
// The registry as far as the program uses it: the values of the Run key are freedesktop
// autostart entries, one "<name>.desktop" file per value, in the user's autostart folder
// (HKEY_CURRENT_USER) or the system's (HKEY_LOCAL_MACHINE). Other keys cannot be opened.
#include "../IRegistry.h"

#include <QStringList>

class TDesktopRegistry : public IRegistry {
public:
  bool OpenKey(THive AHive, const QString& AKey, bool ACreate) override;
  void CloseKey() override { FFolder.clear(); }
  bool WriteString(const QString& AName, const QString& AValue) override;
  bool ValueExists(const QString& AName) override;
  bool DeleteValue(const QString& AName) override;

  // The command line a value holds (empty when there is none): what WriteString was given.
  QString ReadString(const QString& AName);

  // The autostart folder behind a hive.
  static QString AutostartFolder(THive AHive);
  // A command line ("program" arguments) split into the program and its arguments.
  static QStringList SplitCommandLine(const QString& ACommandLine);
  // The Exec value of a desktop entry that runs AArguments, quoted and escaped.
  static QString ExecLine(const QStringList& AArguments);

private:
  QString FileOf(const QString& AName) const;
  QString FFolder; // the open key's folder; empty when none is open
};
