#pragma once
// Qt tells the application that a Windows session ends (aboutToQuit, on which the program runs
// its quit's clean-up) from whichever of its windows hears WM_ENDSESSION first. Windows may end
// the process as soon as every window has answered, and a window that the clean-up destroys (a
// visualization's backdrop) counts as answered the moment it goes, so the clean-up could be cut
// short. Qt hears it here from one hidden window of its own that lives as long as the platform;
// Qt's other windows answer at once.
#include <QAbstractNativeEventFilter>
#include <memory>

class QWindow;

class TWin32SessionEnd : public QAbstractNativeEventFilter {
public:
  TWin32SessionEnd();
  ~TWin32SessionEnd() override;
  TWin32SessionEnd(const TWin32SessionEnd&) = delete;
  TWin32SessionEnd& operator=(const TWin32SessionEnd&) = delete;

  bool nativeEventFilter(const QByteArray& AEventType, void* AMessage, qintptr* AResult) override;

private:
  std::unique_ptr<QWindow> FWindow;
};
