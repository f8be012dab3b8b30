#include "TTrayHostWatch.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <qpa/qplatformnativeinterface.h>

namespace {

const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");

// The watcher's name has an owner that does not take the call yet.
bool NotYetServing(QDBusError::ErrorType AError) {
  return AError == QDBusError::UnknownObject || AError == QDBusError::UnknownInterface ||
         AError == QDBusError::UnknownMethod;
}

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
      // From whichever connection sends it: a watcher may send it before this connection has
      // learnt that the watcher's name now has an owner.
      Bus.connect(QString(), WatcherPath, WatcherService,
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
  FRetries = 0;
  Ask();
}

void TTrayHostWatch::Ask() {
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
    if (Answer.isValid()) {
      if (Answer.value().variant().toBool()) {
        FOnHost();
      }
    } else if (NotYetServing(Answer.error().type()) && FRetries < MaxRetries) {
      // The watcher's name is there before it takes calls: asked again a little later, a few
      // times, each wait twice the one before.
      QTimer::singleShot(250 << FRetries++, this, &TTrayHostWatch::Ask);
    }
  });
}
