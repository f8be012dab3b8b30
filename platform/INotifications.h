#pragma once
// Desktop notifications (org.freedesktop.Notifications on the desktop): one notice at a time,
// with a few actions. Nothing blocks; what becomes of a notice comes later, from the event loop.
#include <QString>
#include <functional>
#include <utility>
#include <vector>

struct TNotice {
  QString Icon; // an icon name of the desktop's theme
  QString Title;
  QString Text;
  std::vector<std::pair<QString, QString>> Actions; // key and label, in order
  int TimeoutMs = -1;                               // -1: as the server likes
  QString IconFile; // the same icon as a file, for a desktop whose theme lacks Icon
};

enum class TNoticeEvent {
  Shown,  // the server took the notice
  Action, // the user chose an action (its key comes with it)
  Closed, // it went without an action: dismissed or expired
  Failed, // no server took it, the server answered with an error, or it went away
};

using TNoticeHandler = std::function<void(TNoticeEvent AEvent, const QString& AAction)>;

class INotifications {
public:
  virtual ~INotifications() = default;
  // Shows ANotice in place of any notice shown before (that one goes without another event).
  // AHandler hears Shown first (or Failed), then at most one of Action, Closed or Failed; never
  // from inside this call.
  virtual void Show(const TNotice& ANotice, TNoticeHandler AHandler) = 0;
  // Takes the notice away; its handler hears nothing more. Without one, nothing happens.
  virtual void Close() = 0;
};
