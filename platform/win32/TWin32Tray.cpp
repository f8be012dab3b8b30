#include "TWin32Tray.h"

#include "../desktop/TDesktopMessages.h"

#include <QPixmap>

bool TWin32Tray::Add(TWindowHandle AWindow, unsigned ACallbackMessage, const QIcon& AIcon,
                     const QString& ATip) {
  Delete();
  FWindow = AWindow;
  FCallback = ACallbackMessage;
  // Qt shows no tray entry without a picture; a blank one keeps the entry there and working.
  QIcon Picture = AIcon;
  if (Picture.isNull()) {
    QPixmap Blank(16, 16);
    Blank.fill(Qt::transparent);
    Picture = QIcon(Blank);
  }
  FIcon = std::make_unique<QSystemTrayIcon>(Picture);
  FIcon->setToolTip(ATip);
  QObject::connect(FIcon.get(), &QSystemTrayIcon::activated, this,
                   [this](QSystemTrayIcon::ActivationReason AReason) { Activated(AReason); });
  FIcon->show();
  return true;
}

void TWin32Tray::Activated(QSystemTrayIcon::ActivationReason AReason) {
  switch (AReason) {
  case QSystemTrayIcon::DoubleClick:
    FMessages.PostMessage(FWindow, FCallback, 1, WM_LBUTTONDBLCLK);
    break;
  case QSystemTrayIcon::Context:
    FMessages.PostMessage(FWindow, FCallback, 1, WM_RBUTTONDOWN);
    break;
  default:
    break;
  }
}

void TWin32Tray::SetTip(const QString& ATip) {
  if (FIcon) {
    FIcon->setToolTip(ATip);
  }
}

void TWin32Tray::Delete() {
  if (FIcon) {
    FIcon->hide();
    FIcon.reset();
  }
}
