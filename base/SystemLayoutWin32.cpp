#include "SystemLayout.h"

#include "platform/win32/TWin32Desktop.h"

#include <QCoreApplication>

namespace {

// Program Files of either width, and the folder a per-user installation goes to.
QStringList ProgramFolders() {
  QStringList Folders;
  for (const char* Name : {"ProgramFiles", "ProgramFiles(x86)", "ProgramW6432"}) {
    Folders << qEnvironmentVariable(Name);
  }
  const QString Local = qEnvironmentVariable("LOCALAPPDATA");
  if (!Local.isEmpty()) {
    Folders << Local + QStringLiteral("/Programs");
  }
  return Folders;
}

} // namespace

// The settings and the history share the user's application data folder.
TAppLayout SystemLayout(const QString& AExecutablePath, const QString& AConfigFolder,
                        const QString&) {
  return TAppLayout::FindWindows(AExecutablePath, ProgramFolders(), AConfigFolder);
}

TAppLayout RunningLayout() {
  return TAppLayout::FindWindows(QCoreApplication::applicationFilePath(), ProgramFolders(),
                                 TWin32Desktop::AppDataFolder());
}
