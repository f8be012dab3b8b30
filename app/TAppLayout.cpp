/*
 * Works out file locations from the executable's path: Find tests whether the folders around it
 * have the installed shape, then fills the whole result from one of two branches. Only the test
 * looks at the disk, so the returned paths may name files that do not exist.
 */
#include "TAppLayout.h"

#include <QDir>
#include <QFileInfo>

#if !defined(MIROVALE_HOOK_DIR) || !defined(MIROVALE_DATA_DIR)
#error                                                                                             \
    "MIROVALE_HOOK_DIR, MIROVALE_DATA_DIR: the installed folders below the prefix, set by the build"
#endif

namespace {

const QString DataDir = QStringLiteral(MIROVALE_DATA_DIR);

// An empty path becomes "/", so an empty configuration folder gives "/Mirovale/Options.ini" in the
// installed layout.
QString WithSlash(QString APath) {
  if (!APath.endsWith(QLatin1Char('/'))) {
    APath += QLatin1Char('/');
  }
  return APath;
}

} // namespace

TAppLayout TAppLayout::Find(const QString& AExecutablePath, const QString& AConfigFolder,
                            const QString& ADataFolder) {
  TAppLayout Layout;
  const QString ExeDir = QFileInfo(AExecutablePath).absolutePath();
  const QDir Prefix(QDir::cleanPath(ExeDir + QStringLiteral("/..")));
  // Both tests must hold: a portable copy that happens to sit in a folder named "bin" stays
  // portable unless the data folder is beside it.
  Layout.Installed = QFileInfo(ExeDir).fileName() == QStringLiteral("bin") &&
                     QFileInfo(Prefix.filePath(DataDir)).isDir();
  if (Layout.Installed) {
    Layout.AppDir = WithSlash(Prefix.filePath(DataDir));
    Layout.HookLibrary = Prefix.filePath(QStringLiteral(MIROVALE_HOOK_DIR "/libTallowin.so"));
    Layout.SettingsFile = WithSlash(AConfigFolder) + QStringLiteral("Mirovale/Options.ini");
    Layout.HistoryFile = WithSlash(ADataFolder) + QStringLiteral("Mirovale/history.sqlite");
  } else {
    Layout.AppDir = WithSlash(ExeDir);
    Layout.HookLibrary = Layout.AppDir + QStringLiteral("libTallowin.so");
    Layout.SettingsFile = Layout.AppDir + QStringLiteral("Options.ini");
    Layout.HistoryFile = Layout.AppDir + QStringLiteral("history.sqlite");
  }
  return Layout;
}
