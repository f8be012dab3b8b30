#pragma once
// Notices as balloons of the notification-area icon. A balloon has no buttons: a notice with
// actions, or one without an icon in the tray to come from, fails, so the program shows its own
// window with the choices instead.
#include "../INotifications.h"

#include <QObject>

class TWin32Tray;

class TWin32Notifications : public QObject, public INotifications {
public:
  explicit TWin32Notifications(TWin32Tray& ATray) : FTray(ATray) {}

  void Show(const TNotice& ANotice, TNoticeHandler AHandler) override;
  void Close() override;

private:
  // Ends the notice showing with AEvent: its handler hears it and nothing after.
  void End(TNoticeEvent AEvent);

  TWin32Tray& FTray;
  TNoticeHandler FHandler;
  quint64 FGeneration = 0; // counts Show calls, so that a late event finds its notice gone
  QMetaObject::Connection FClicked;
};
