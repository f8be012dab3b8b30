#include "TDesktopNotifications.h"

#include "../NoticeIcon.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>
#include <QTimer>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
constexpr int NotifyTimeoutMs = 2000;

// Whether a notification server finds AName in the icon themes: the user's theme, or hicolor,
// where an installation puts the program's icon and where every theme falls back to.
bool ThemeHasIcon(const QString& AName) {
  if (AName.isEmpty()) {
    return false;
  }
  if (QIcon::hasThemeIcon(AName)) {
    return true;
  }
  for (const QString& DataDir :
       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    const QDir Hicolor(DataDir + QStringLiteral("/icons/hicolor"));
    for (const QString& Size : Hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      for (const QString& Suffix : {QStringLiteral(".png"), QStringLiteral(".svg")}) {
        if (QFileInfo::exists(Hicolor.filePath(Size + QStringLiteral("/apps/") + AName + Suffix))) {
          return true;
        }
      }
    }
  }
  return false;
}

} // namespace

TDesktopNotifications::TDesktopNotifications() : FBus(QStringLiteral("none")) {}

TDesktopNotifications::~TDesktopNotifications() {
  Close();
}

bool TDesktopNotifications::Connect() {
  if (FConnected) {
    return true;
  }
  // Looked up at the first notice, not at start: a session bus may come up after the program.
  FBus = QDBusConnection::sessionBus();
  if (!FBus.isConnected()) {
    return false;
  }
  FConnected = true;
  FBus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
               SLOT(ActionInvoked(uint, QString)));
  FBus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
               SLOT(NotificationClosed(uint, uint)));
  FWatcher = std::make_unique<QDBusServiceWatcher>(Service, FBus,
                                                   QDBusServiceWatcher::WatchForUnregistration);
  connect(FWatcher.get(), &QDBusServiceWatcher::serviceUnregistered, this, [this] {
    if (FHandler) {
      End(TNoticeEvent::Failed);
    }
  });
  return true;
}

void TDesktopNotifications::Show(const TNotice& ANotice, TNoticeHandler AHandler) {
  Close();
  const quint64 Generation = ++FGeneration;
  FHandler = std::move(AHandler);
  if (!Connect()) {
    QTimer::singleShot(0, this, [this, Generation] {
      if (Generation == FGeneration && FHandler) {
        End(TNoticeEvent::Failed);
      }
    });
    return;
  }
  QStringList Actions;
  for (const auto& [Key, Label] : ANotice.Actions) {
    Actions << Key << Label;
  }
  QDBusMessage Call =
      QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
  Call << QStringLiteral("Mirovale") << uint(0) << NoticeIcon(ANotice, ThemeHasIcon(ANotice.Icon))
       << ANotice.Title << ANotice.Text << Actions << QVariantMap() << ANotice.TimeoutMs;
  // A server that does not answer soon counts as none, so the fallback still has its time.
  auto* Pending = new QDBusPendingCallWatcher(FBus.asyncCall(Call, NotifyTimeoutMs), this);
  connect(Pending, &QDBusPendingCallWatcher::finished, this,
          [this, Generation](QDBusPendingCallWatcher* AWatcher) {
            AWatcher->deleteLater();
            if (Generation != FGeneration || !FHandler) {
              const QDBusPendingReply<uint> Late = *AWatcher;
              // The notice was replaced or closed before the server took it: take it away there.
              if (Late.isValid() && FConnected) {
                CloseOnServer(Late.value());
              }
              return;
            }
            const QDBusPendingReply<uint> Reply = *AWatcher;
            if (Reply.isError() || !Reply.isValid()) {
              End(TNoticeEvent::Failed);
              return;
            }
            FId = Reply.value();
            FHandler(TNoticeEvent::Shown, QString());
          });
}

void TDesktopNotifications::Close() {
  if (!FHandler) {
    return;
  }
  ++FGeneration;
  FHandler = nullptr;
  if (FId != 0 && FConnected) {
    CloseOnServer(FId);
  }
  FId = 0;
}

void TDesktopNotifications::CloseOnServer(uint AId) {
  // Sent without waiting for a reply: nothing is left pending when the program ends.
  FBus.send(
      QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("CloseNotification"))
      << AId);
}

void TDesktopNotifications::End(TNoticeEvent AEvent, const QString& AAction) {
  TNoticeHandler Handler = std::move(FHandler);
  FHandler = nullptr;
  FId = 0;
  ++FGeneration;
  if (Handler) {
    Handler(AEvent, AAction);
  }
}

void TDesktopNotifications::ActionInvoked(uint AId, const QString& AKey) {
  if (FHandler && FId != 0 && AId == FId) {
    // Servers close the notice after an action; ours is over now.
    const uint Id = FId;
    End(TNoticeEvent::Action, AKey);
    CloseOnServer(Id);
  }
}

void TDesktopNotifications::NotificationClosed(uint AId, uint) {
  if (FHandler && FId != 0 && AId == FId) {
    End(TNoticeEvent::Closed);
  }
}
