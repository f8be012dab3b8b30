#pragma once
// The notification-area icon on QSystemTrayIcon. Its clicks reach the window as the callback
// message, the mouse event in lParam, as the program's tray handling expects.
//
// Qt chooses between a StatusNotifierItem host and the XEmbed tray once per process, when the
// first icon is made, and keeps that choice; afterwards it follows a restarted host of the same
// kind by itself. So the first icon is made only once a host of either kind is up: made with no
// host at all, it would be bound to the XEmbed tray and a StatusNotifierItem host starting later
// would never get it.
#include "../ITrayIcon.h"
#include "TTrayHostWatch.h"

#include <QObject>
#include <QSystemTrayIcon>
#include <memory>

class TDesktopMessages;

class TDesktopTray : public QObject, public ITrayIcon {
public:
  explicit TDesktopTray(TDesktopMessages& AMessages);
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
  void Show();
  void HostAppeared();
  void Activated(QSystemTrayIcon::ActivationReason AReason);

  TDesktopMessages& FMessages;
  TTrayHostWatch FHostWatch;
  std::unique_ptr<QSystemTrayIcon> FIcon;
  // What Add was given, kept while the icon waits for a host.
  bool FWanted = false;
  QIcon FPicture;
  QString FTip;
  QMenu* FMenu = nullptr;
  TWindowHandle FWindow = 0;
  unsigned FCallback = 0;
  bool FTriggerIsSelect = false; // Trigger is a host's one click, sent on as NIN_SELECT
};
