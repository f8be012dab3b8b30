#include "SystemLayout.h"

#include "platform/desktop/TDesktopDesktop.h"

#include <QCoreApplication>

TAppLayout SystemLayout(const QString& AExecutablePath, const QString& AConfigFolder,
                        const QString& ADataFolder) {
  return TAppLayout::Find(AExecutablePath, AConfigFolder, ADataFolder);
}

TAppLayout RunningLayout() {
  return TAppLayout::Find(QCoreApplication::applicationFilePath(), TDesktopDesktop::XdgConfigHome(),
                          TDesktopDesktop::XdgDataHome());
}
