/*
 * Runs a Python notification server as a child process and reaches it by two routes. Blocking
 * D-Bus calls to its test interface read the notice and pass on a choice, while the times of
 * Notify calls come from a log file in a scratch folder, read afresh at each query. The waits for
 * a notice build on that log.
 */
#include "NoticeStandIn.h"

#include "PlatformTestSupport.h"
#include "platform/Platform.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFile>
#include <algorithm>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");

// A call to the server's test interface, answered before it returns.
QDBusMessage CallTest(const QString& AMethod, const QVariantList& AArguments = {}) {
  QDBusMessage Call =
      QDBusMessage::createMethodCall(Service, QStringLiteral("/org/freedesktop/Notifications"),
                                     QStringLiteral("test.NotificationStandIn"), AMethod);
  Call.setArguments(AArguments);
  return QDBusConnection::sessionBus().call(Call);
}

} // namespace

TNoticeStandIn::TNoticeStandIn() : FLog(FScratch.filePath(QStringLiteral("notify.log"))) {
  QDBusConnection Bus = QDBusConnection::sessionBus();
  // On this early return no process was started, so FStarted stays false and the destructor has
  // nothing to stop.
  if (!FScratch.isValid() || !Bus.isConnected()) {
    return;
  }
  FServer.setProcessChannelMode(QProcess::ForwardedChannels);
  FServer.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(MV_STANDINS_DIR "/notification-server.py"), FLog});
  // A started process may not own the bus name yet, and calls are addressed to that name.
  FStarted = WaitFor([&] { return Bus.interface()->isServiceRegistered(Service); }, WaitLimitMs);
}

TNoticeStandIn::~TNoticeStandIn() {
  if (FServer.state() != QProcess::NotRunning) {
    CallTest(QStringLiteral("Quit"));
    if (!FServer.waitForFinished(10000)) {
      FServer.kill();
      FServer.waitForFinished();
    }
  }
}

std::optional<TNoticeStandIn::TShown> TNoticeStandIn::Shown() const {
  const QDBusMessage Reply = CallTest(QStringLiteral("Shown"));
  // An empty reply counts as id 0, since value(0) then gives an invalid QVariant that converts to
  // 0.
  if (Reply.type() != QDBusMessage::ReplyMessage || Reply.arguments().value(0).toUInt() == 0) {
    return std::nullopt;
  }
  return TShown{Reply.arguments().value(0).toUInt(), Reply.arguments().value(3).toString()};
}

void TNoticeStandIn::Choose(const QString& AKey) const {
  CallTest(QStringLiteral("Choose"), {AKey});
}

std::vector<std::int64_t> TNoticeStandIn::NotifyTimes() const {
  std::vector<std::int64_t> Times;
  QFile Log(FLog);
  if (Log.open(QIODevice::ReadOnly)) {
    // The newline ending the last entry leaves an empty piece after the split, which must not
    // become a time of 0.
    for (const QByteArray& Line : Log.readAll().split('\n')) {
      if (!Line.isEmpty()) {
        Times.push_back(Line.split('\t').value(0).toLongLong());
      }
    }
  }
  return Times;
}

std::optional<std::int64_t> TNoticeStandIn::NoticeAfter(std::int64_t AAt, int ALimitMs) const {
  return WaitTimeAfter([this] { return NotifyTimes(); }, AAt, ALimitMs);
}

std::optional<std::int64_t> TNoticeStandIn::FreshNoticeAfter(std::int64_t AAt, int ALimitMs) const {
  // One deadline spans all rounds, so passing over stale notices doesn't extend the limit.
  const QDeadlineTimer Deadline(ALimitMs);
  for (;;) {
    const std::optional<std::int64_t> Came =
        NoticeAfter(AAt, int(std::max<qint64>(0, Deadline.remainingTime())));
    if (!Came) {
      return std::nullopt;
    }
    // With a notice at 5000 and the clock at 7500, the age of 2500 is too much, and the search
    // goes on from 5000.
    if (Platform().Timers->TickCount() - *Came <= 2000 && Shown()) {
      return Came;
    }
    AAt = *Came;
  }
}
