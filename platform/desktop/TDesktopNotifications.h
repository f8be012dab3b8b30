#pragma once
// Notices through org.freedesktop.Notifications on the session bus, by asynchronous calls: the
// answer to Notify, ActionInvoked and NotificationClosed, and the server leaving the bus, reach
// the handler from the event loop.
#include "../INotifications.h"

#include <QDBusConnection>
#include <QObject>
#include <memory>

class QDBusServiceWatcher;

class TDesktopNotifications : public QObject, public INotifications {
  Q_OBJECT
public:
  TDesktopNotifications();
  ~TDesktopNotifications() override;

  void Show(const TNotice& ANotice, TNoticeHandler AHandler) override;
  void Close() override;

private slots:
  void ActionInvoked(uint AId, const QString& AKey);
  void NotificationClosed(uint AId, uint AReason);

private:
  // Ends the notice now showing with AEvent: its handler hears it and nothing after.
  void End(TNoticeEvent AEvent, const QString& AAction = QString());
  bool Connect();
  void CloseOnServer(uint AId);

  QDBusConnection FBus;
  bool FConnected = false;
  std::unique_ptr<QDBusServiceWatcher> FWatcher;
  TNoticeHandler FHandler;
  quint64 FGeneration = 0; // counts Show calls, so that a late answer finds its notice gone
  uint FId = 0;            // the server's id of the notice showing; 0 until it answered
};
