#include "TTrayHostWatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

namespace {

const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

bool TTrayHostWatch::XEmbedTrayPresent() {
  QPlatformNativeInterface* Native = QGuiApplication::platformNativeInterface();
  QScreen* Screen = QGuiApplication::primaryScreen();
  return Native && Screen && Native->nativeResourceForScreen("traywindow", Screen);
}

void TTrayHostWatch::Start() {
  if (!FStarted) {
    FStarted = true;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
      // The plugin tells of a new or vanished tray once it is asked for the tray window.
      connect(QGuiApplication::platformNativeInterface(), SIGNAL(systemTrayWindowChanged(QScreen*)),
              this, SLOT(XEmbedTrayChanged()));
      XEmbedTrayPresent();
    }
    QDBusConnection Bus = QDBusConnection::sessionBus();
    if (Bus.isConnected()) {
      auto* Names = new QDBusServiceWatcher(WatcherService, Bus,
                                            QDBusServiceWatcher::WatchForRegistration, this);
      connect(Names, &QDBusServiceWatcher::serviceRegistered, this,
              &TTrayHostWatch::AskStatusNotifierHost);
      Bus.connect(WatcherService, WatcherPath, WatcherService,
                  QStringLiteral("StatusNotifierHostRegistered"), this,
                  SLOT(AskStatusNotifierHost()));
    }
  }
  AskStatusNotifierHost();
}

void TTrayHostWatch::XEmbedTrayChanged() {
  if (XEmbedTrayPresent()) {
    FOnHost();
  }
}

void TTrayHostWatch::AskStatusNotifierHost() {
  QDBusConnection Bus = QDBusConnection::sessionBus();
  if (!Bus.isConnected()) {
    return;
  }
  QDBusMessage Get = QDBusMessage::createMethodCall(
      WatcherService, WatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("Get"));
  Get << WatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
  // Only a watcher that is running counts; the bus is not to start one for us.
  Get.setAutoStartService(false);
  auto* Reply = new QDBusPendingCallWatcher(Bus.asyncCall(Get), this);
  connect(Reply, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* ACall) {
    const QDBusPendingReply<QDBusVariant> Answer = *ACall;
    ACall->deleteLater();
    if (Answer.isValid() && Answer.value().variant().toBool()) {
      FOnHost();
    }
  });
}
