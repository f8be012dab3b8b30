#include "TAppLayout.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#if !defined(MIROVALE_HOOK_DIR) || !defined(MIROVALE_DATA_DIR)
#error                                                                                             \
    "MIROVALE_HOOK_DIR, MIROVALE_DATA_DIR: the installed folders below the prefix, set by the build"
#endif

namespace {

const QString DataDir = QStringLiteral(MIROVALE_DATA_DIR);

QString WithSlash(QString APath) {
  if (!APath.endsWith(QLatin1Char('/'))) {
    APath += QLatin1Char('/');
  }
  return APath;
}

// A Windows path with '/' as separator, whatever system reads it.
QString Slashed(const QString& APath) {
  return QDir::cleanPath(QString(APath).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

} // namespace

TAppLayout TAppLayout::Find(const QString& AExecutablePath, const QString& AConfigFolder,
                            const QString& ADataFolder) {
  TAppLayout Layout;
  const QString ExeDir = QFileInfo(AExecutablePath).absolutePath();
  const QDir Prefix(QDir::cleanPath(ExeDir + QStringLiteral("/..")));
  Layout.Installed = QFileInfo(ExeDir).fileName() == QStringLiteral("bin") &&
                     QFileInfo(Prefix.filePath(DataDir)).isDir();
  if (Layout.Installed) {
    Layout.AppDir = WithSlash(Prefix.filePath(DataDir));
    Layout.HookLibrary = Prefix.filePath(QStringLiteral(MIROVALE_HOOK_DIR "/libTallowin.so"));
    Layout.SettingsFile = WithSlash(AConfigFolder) + QStringLiteral("Mirovale/Options.ini");
    Layout.HistoryFile = WithSlash(ADataFolder) + QStringLiteral("Mirovale/history.sqlite");
    if (!ADataFolder.isEmpty()) {
      Layout.UserScriptDir = WithSlash(ADataFolder) + QStringLiteral("Mirovale/Script/");
    }
  } else {
    Layout.AppDir = WithSlash(ExeDir);
    Layout.HookLibrary = Layout.AppDir + QStringLiteral("libTallowin.so");
    Layout.SettingsFile = Layout.AppDir + QStringLiteral("Options.ini");
    Layout.HistoryFile = Layout.AppDir + QStringLiteral("history.sqlite");
  }
  return Layout;
}

TAppLayout TAppLayout::FindWindows(const QString& AExecutablePath,
                                   const QStringList& AProgramFolders,
                                   const QString& AAppDataFolder) {
  TAppLayout Layout;
  const QString Exe = Slashed(AExecutablePath);
  const QString ExeDir = Exe.left(std::max<qsizetype>(Exe.lastIndexOf(QLatin1Char('/')), 0));
  for (const QString& Folder : AProgramFolders) {
    const QString Clean = Slashed(Folder);
    // Names on Windows match without regard to case.
    if (!Clean.isEmpty() && ExeDir.startsWith(WithSlash(Clean), Qt::CaseInsensitive)) {
      Layout.Installed = true;
    }
  }
  Layout.AppDir = WithSlash(ExeDir);
  Layout.HookLibrary = Layout.AppDir + QStringLiteral("Tallowin.dll");
  const QString SettingsDir = Layout.Installed
                                  ? WithSlash(Slashed(AAppDataFolder)) + QStringLiteral("Mirovale/")
                                  : Layout.AppDir;
  Layout.SettingsFile = SettingsDir + QStringLiteral("Options.ini");
  Layout.HistoryFile = SettingsDir + QStringLiteral("history.sqlite");
  return Layout;
}
