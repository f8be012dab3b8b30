#pragma once
// Another program's window in front, in full screen: an xterm of its own title, activated and
// made full screen with wmctrl, as a user's film or game would be; it ends with the object.
#include <QProcess>
#include <QString>

class TFullScreenXterm {
public:
  // ATitle, with this process's id added, names the window.
  explicit TFullScreenXterm(const QString& ATitle);
  ~TFullScreenXterm();
  TFullScreenXterm(const TFullScreenXterm&) = delete;
  TFullScreenXterm& operator=(const TFullScreenXterm&) = delete;

  // The window manager shows it in full screen and it is the active window.
  bool Shown() const { return FShown; }
  // Its X window id.
  const QString& Id() const { return FId; }
  // The window's property AProperty as xprop prints it (e.g. WM_STATE).
  QString Property(const char* AProperty) const;
  // It leaves full screen, as the user ending the film would make it.
  void LeaveFullScreen();

private:
  QString FTitle;
  QProcess FProcess;
  QString FId;
  bool FShown = false;
};
