/*
 * Answers two questions: whether the window in front is full screen, and whether the screen saver
 * is active. The first is answered at once from state already at hand, the second through a
 * callback run later from the event loop.
 */
#include "TDesktopSessionState.h"

#include "TDesktopDesktop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace {
constexpr int AskTimeoutMs = 2000; // a screen saver that does not answer soon counts as none
}

TDesktopSessionState::TDesktopSessionState(TDesktopDesktop& ADesktop)
    : FDesktop(ADesktop), FPlasmaWindows(TPlasmaWindowList::Connect()) {}

TDesktopSessionState::~TDesktopSessionState() = default;

bool TDesktopSessionState::FrontWindowFullScreen() {
  // Checked on each call: the list is incomplete until its first round trips end, and unknown
  // again once its connection is lost.
  if (FPlasmaWindows && FPlasmaWindows->Listed()) {
    return FPlasmaWindows->ActiveFullScreen();
  }
  const TWindowHandle Front = FDesktop.GetForegroundWindow();
  return Front != 0 && FDesktop.WindowHasState(Front, "_NET_WM_STATE_FULLSCREEN");
}

void TDesktopSessionState::AskScreenSaverActive(std::function<void(bool AActive)> AOnAnswer) {
  QDBusConnection Bus = QDBusConnection::sessionBus();
  if (!Bus.isConnected()) {
    // Deferred, so that the callback runs after this method has returned, as it does with a real
    // reply.
    QTimer::singleShot(0, this, [AOnAnswer] { AOnAnswer(false); });
    return;
  }
  const QDBusMessage Call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
      QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("GetActive"));
  auto* Pending = new QDBusPendingCallWatcher(Bus.asyncCall(Call, AskTimeoutMs), this);
  connect(Pending, &QDBusPendingCallWatcher::finished, this,
          [AOnAnswer](QDBusPendingCallWatcher* AWatcher) {
            AWatcher->deleteLater();
            const QDBusPendingReply<bool> Reply = *AWatcher;
            // An error, a timeout or a reply of another type counts as inactive.
            AOnAnswer(Reply.isValid() && !Reply.isError() && Reply.value());
          });
}
