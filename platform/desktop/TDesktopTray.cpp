#include "TDesktopTray.h"

#include "TDesktopMessages.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QPixmap>
#include <optional>

namespace {

// Qt's choice for this process, taken when the first icon was made: a StatusNotifierItem host
// (true) or the XEmbed tray.
std::optional<bool> StatusNotifierChosen;

} // namespace

TDesktopTray::TDesktopTray(TDesktopMessages& AMessages)
    : FMessages(AMessages), FHostWatch([this] { HostAppeared(); }) {}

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
  FTip = ATip;
  // Qt shows no tray entry without a picture; a blank one keeps the entry there and working.
  FPicture = AIcon;
  if (FPicture.isNull()) {
    QPixmap Blank(16, 16);
    Blank.fill(Qt::transparent);
    FPicture = QIcon(Blank);
  }
  FWanted = true;
  if (StatusNotifierChosen || TTrayHostWatch::XEmbedTrayPresent()) {
    Show();
  } else {
    // The watch answers at once if a StatusNotifierItem host is there, else when one comes.
    FHostWatch.Start();
  }
  return true;
}

void TDesktopTray::HostAppeared() {
  if (FWanted && !FIcon) {
    Show();
  }
}

void TDesktopTray::Show() {
  // The same question Qt asks as the first icon is made, so the answer is its choice.
  if (!StatusNotifierChosen) {
    StatusNotifierChosen = StatusNotifierHostPresent();
  }
  // A StatusNotifierItem host reports each click as Trigger (its Activate), never a DoubleClick.
  FTriggerIsSelect = *StatusNotifierChosen;
  FIcon = std::make_unique<QSystemTrayIcon>(FPicture);
  FIcon->setToolTip(FTip);
  // Qt exports the menu over com.canonical.dbusmenu for a StatusNotifierItem host; the XEmbed
  // tray would pop it up itself on the right button, where the program shows it already.
  if (FTriggerIsSelect && FMenu) {
    FIcon->setContextMenu(FMenu);
  }
  QObject::connect(FIcon.get(), &QSystemTrayIcon::activated, this,
                   [this](QSystemTrayIcon::ActivationReason AReason) { Activated(AReason); });
  FIcon->show();
}
void TDesktopTray::Activated(QSystemTrayIcon::ActivationReason AReason) {
  switch (AReason) {
  case QSystemTrayIcon::DoubleClick:
    // The XEmbed tray sends Trigger first; only the DoubleClick counts there.
    FMessages.PostMessage(FWindow, FCallback, 1, WM_LBUTTONDBLCLK);
    break;
  case QSystemTrayIcon::Trigger:
    if (FTriggerIsSelect) {
      FMessages.PostMessage(FWindow, FCallback, 1, NIN_SELECT);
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
  FWanted = false;
  if (FIcon) {
    FIcon->hide();
    FIcon.reset();
  }
}
