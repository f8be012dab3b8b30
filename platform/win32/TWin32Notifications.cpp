#include "TWin32Notifications.h"

#include "TWin32Tray.h"

#include <QFileInfo>
#include <QTimer>

void TWin32Notifications::Show(const TNotice& ANotice, TNoticeHandler AHandler) {
  Close();
  FHandler = std::move(AHandler);
  const quint64 Generation = ++FGeneration;
  QSystemTrayIcon* Icon = FTray.Icon();
  const bool Shows =
      ANotice.Actions.empty() && Icon && QSystemTrayIcon::supportsMessages() && Icon->isVisible();
  if (Shows) {
    const QIcon Picture = QFileInfo::exists(ANotice.IconFile) ? QIcon(ANotice.IconFile) : QIcon();
    // Windows keeps a balloon at least a few seconds, whatever is asked.
    const int Timeout = ANotice.TimeoutMs > 0 ? ANotice.TimeoutMs : 10000;
    Icon->showMessage(ANotice.Title, ANotice.Text, Picture, Timeout);
    FClicked = QObject::connect(Icon, &QSystemTrayIcon::messageClicked, this,
                                [this] { End(TNoticeEvent::Closed); });
    QTimer::singleShot(Timeout, this, [this, Generation] {
      if (Generation == FGeneration) {
        End(TNoticeEvent::Closed);
      }
    });
  }
  // Never from inside this call.
  QTimer::singleShot(0, this, [this, Generation, Shows] {
    if (Generation != FGeneration || !FHandler) {
      return;
    }
    if (Shows) {
      FHandler(TNoticeEvent::Shown, QString());
    } else {
      End(TNoticeEvent::Failed);
    }
  });
}

void TWin32Notifications::End(TNoticeEvent AEvent) {
  QObject::disconnect(FClicked);
  TNoticeHandler Handler = std::move(FHandler);
  FHandler = nullptr;
  ++FGeneration;
  if (Handler) {
    Handler(AEvent, QString());
  }
}

void TWin32Notifications::Close() {
  QObject::disconnect(FClicked);
  FHandler = nullptr;
  ++FGeneration;
}
