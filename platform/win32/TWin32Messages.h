#pragma once
// Messages on Qt's event loop as on the desktop, with the numbers of registered messages from
// Windows' own RegisterWindowMessageW, so that another process (the second instance, the hook
// library) names the same message. A registered message that Windows delivers to one of our
// windows (the hook library posts with PostMessageW) enters the same queue as a posted one.
#include "../desktop/TDesktopMessages.h"

#include <QAbstractNativeEventFilter>
#include <set>

class TWin32Messages : public TDesktopMessages, public QAbstractNativeEventFilter {
public:
  TWin32Messages();
  ~TWin32Messages() override;

  unsigned RegisterWindowMessage(const QString& AName) override;
  // Whether AMsg is a number RegisterWindowMessage gave.
  bool IsRegistered(unsigned AMsg) const { return FRegistered.count(AMsg) != 0; }

protected:
  bool nativeEventFilter(const QByteArray& AEventType, void* AMessage, qintptr* AResult) override;

private:
  std::set<unsigned> FRegistered;
};
