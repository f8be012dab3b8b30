#include "TDesktopTray.h"

#include "TDesktopMessages.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QPixmap>

TDesktopTray::~TDesktopTray() {
  Delete();
}

bool TDesktopTray::StatusNotifierHostPresent() {
  QDBusConnection Bus = QDBusConnection::sessionBus();
  if (!Bus.isConnected()) {
    return false;
  }
  QDBusInterface Watcher(QStringLiteral("org.kde.StatusNotifierWatcher"),
                         QStringLiteral("/StatusNotifierWatcher"),
                         QStringLiteral("org.kde.StatusNotifierWatcher"), Bus);
  return Watcher.isValid() && Watcher.property("IsStatusNotifierHostRegistered").toBool();
}

bool TDesktopTray::Add(TWindowHandle AWindow, unsigned ACallbackMessage, const QIcon& AIcon,
                       const QString& ATip) {
  Delete();
  FWindow = AWindow;
  FCallback = ACallbackMessage;
  // Qt shows no tray entry without a picture; a blank one keeps the entry there and working.
  QIcon Icon = AIcon;
  if (Icon.isNull()) {
    QPixmap Blank(16, 16);
    Blank.fill(Qt::transparent);
    Icon = QIcon(Blank);
  }
  // A StatusNotifierItem host reports a click only as Trigger, never as DoubleClick.
  FTriggerIsDoubleClick = StatusNotifierHostPresent();
  FIcon = std::make_unique<QSystemTrayIcon>(Icon);
  FIcon->setToolTip(ATip);
  // Qt exports the menu over com.canonical.dbusmenu for a StatusNotifierItem host; the XEmbed
  // tray would pop it up itself on the right button, where the program shows it already.
  if (FTriggerIsDoubleClick && FMenu) {
    FIcon->setContextMenu(FMenu);
  }
  QObject::connect(FIcon.get(), &QSystemTrayIcon::activated, this,
                   [this](QSystemTrayIcon::ActivationReason AReason) { Activated(AReason); });
  FIcon->show();
  return true;
}

void TDesktopTray::Activated(QSystemTrayIcon::ActivationReason AReason) {
  switch (AReason) {
  case QSystemTrayIcon::DoubleClick:
    // The XEmbed tray sends Trigger first; only the DoubleClick counts there.
    FMessages.PostMessage(FWindow, FCallback, 1, WM_LBUTTONDBLCLK);
    break;
  case QSystemTrayIcon::Trigger:
    if (FTriggerIsDoubleClick) {
      FMessages.PostMessage(FWindow, FCallback, 1, WM_LBUTTONDBLCLK);
    }
    break;
  case QSystemTrayIcon::Context:
    FMessages.PostMessage(FWindow, FCallback, 1, WM_RBUTTONDOWN);
    break;
  default:
    break;
  }
}

void TDesktopTray::SetTip(const QString& ATip) {
  if (FIcon) {
    FIcon->setToolTip(ATip);
  }
}

void TDesktopTray::Delete() {
  if (FIcon) {
    FIcon->hide();
    FIcon.reset();
  }
}
