#pragma once
// The notification-area icon on QSystemTrayIcon (Shell_NotifyIcon underneath). Its clicks reach
// the window as the callback message, the mouse event in lParam.
#include "../ITrayIcon.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <memory>

class TDesktopMessages;

class TWin32Tray : public QObject, public ITrayIcon {
public:
  explicit TWin32Tray(TDesktopMessages& AMessages) : FMessages(AMessages) {}
  ~TWin32Tray() override { Delete(); }

  bool Add(TWindowHandle AWindow, unsigned ACallbackMessage, const QIcon& AIcon,
           const QString& ATip) override;
  // The program pops its menu up itself on the right button.
  void SetMenu(QMenu*) override {}
  void SetTip(const QString& ATip) override;
  void Delete() override;

  // The icon shown; null when none is added (the notices' balloons come from it).
  QSystemTrayIcon* Icon() const { return FIcon.get(); }

private:
  void Activated(QSystemTrayIcon::ActivationReason AReason);

  TDesktopMessages& FMessages;
  std::unique_ptr<QSystemTrayIcon> FIcon;
  TWindowHandle FWindow = 0;
  unsigned FCallback = 0;
};
