#pragma once
// The notification-area icon: mouse events reach the window as its callback message with the
// mouse event (WM_LBUTTONDBLCLK, WM_RBUTTONDOWN) in the second parameter. A host that reports
// single clicks only (a StatusNotifierItem host's Activate) sends NIN_SELECT for each click.
#include "Types.h"

#include <QIcon>
#include <QString>

class QMenu;

class ITrayIcon {
public:
  virtual ~ITrayIcon() = default;
  virtual bool Add(TWindowHandle AWindow, unsigned ACallbackMessage, const QIcon& AIcon,
                   const QString& ATip) = 0;
  // The menu a tray host that draws menus itself shows (a StatusNotifierItem host reads it over
  // D-Bus); set before Add. Hosts that leave the menu to us still send the right button.
  virtual void SetMenu(QMenu* AMenu) = 0;
  // Changes the tip of the icon shown; without one added, nothing happens.
  virtual void SetTip(const QString& ATip) = 0;
  // Removes the icon; without one added, nothing happens.
  virtual void Delete() = 0;
};
