#pragma once
// The notification-area icon on QSystemTrayIcon. Its clicks reach the window as the callback
// message, the mouse event in lParam, as the program's tray handling expects.
#include "../ITrayIcon.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <memory>

class TDesktopMessages;

class TDesktopTray : public QObject, public ITrayIcon {
public:
  explicit TDesktopTray(TDesktopMessages& AMessages) : FMessages(AMessages) {}
  ~TDesktopTray() override;

  bool Add(TWindowHandle AWindow, unsigned ACallbackMessage, const QIcon& AIcon,
           const QString& ATip) override;
  void SetMenu(QMenu* AMenu) override { FMenu = AMenu; }
  void SetTip(const QString& ATip) override;
  void Delete() override;

  // The icon as Qt shows it; null when none is added (for tests).
  QSystemTrayIcon* Icon() const { return FIcon.get(); }
  // Whether the icon goes through a StatusNotifierItem host (else the XEmbed tray).
  static bool StatusNotifierHostPresent();

private:
  void Activated(QSystemTrayIcon::ActivationReason AReason);

  TDesktopMessages& FMessages;
  std::unique_ptr<QSystemTrayIcon> FIcon;
  QMenu* FMenu = nullptr;
  TWindowHandle FWindow = 0;
  unsigned FCallback = 0;
  bool FTriggerIsDoubleClick = false;
};
