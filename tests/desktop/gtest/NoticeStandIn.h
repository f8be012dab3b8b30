#pragma once
// The stand-in notification server (standins/notification-server.py) on the test's session bus,
// as a test drives it: started with a log of the Notify calls it receives, asked for the notice
// it shows, and told the user's choice on it.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <vector>

class TNoticeStandIn {
public:
  struct TShown {
    unsigned Id = 0;
    QString Text;
  };

  // Starts the server and waits until it owns the notifications' name.
  TNoticeStandIn();
  ~TNoticeStandIn();
  TNoticeStandIn(const TNoticeStandIn&) = delete;
  TNoticeStandIn& operator=(const TNoticeStandIn&) = delete;

  bool Started() const { return FStarted; }
  // The notice showing, or nothing.
  std::optional<TShown> Shown() const;
  // The user chooses the action AKey ("postpone", "skip", "now") on the notice showing.
  void Choose(const QString& AKey) const;
  // When the server received each Notify call, on the platform's tick count.
  std::vector<std::int64_t> NotifyTimes() const;
  // The first Notify call after AAt, once one came within ALimitMs; nothing after that.
  std::optional<std::int64_t> NoticeAfter(std::int64_t AAt, int ALimitMs) const;
  // The first notice after AAt that still shows when the test sees it, at most 2 s after it
  // came, so that the start it announces is still ahead; one seen later (a loaded machine can
  // hold the test up) is passed over for the next.
  std::optional<std::int64_t> FreshNoticeAfter(std::int64_t AAt, int ALimitMs) const;

private:
  QTemporaryDir FScratch;
  QString FLog;
  QProcess FServer;
  bool FStarted = false;
};
