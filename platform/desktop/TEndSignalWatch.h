#pragma once
// The signals that ask a program to end (SIGTERM at a logout or from kill, SIGHUP when its
// terminal goes, SIGINT from Ctrl+C) arrive as WM_ENDSESSION (wParam 1) for the application,
// posted on the UI thread. The handler only writes a byte to a pipe; a socket notifier on the
// pipe's other end posts the message, so the program ends through its own quit path.
#include <QObject>
#include <array>
#include <csignal>
#include <memory>

class QSocketNotifier;
class TDesktopMessages;

class TEndSignalWatch : public QObject {
public:
  // At most one at a time; the signals' earlier handling comes back when it is destroyed.
  explicit TEndSignalWatch(TDesktopMessages& AMessages);
  ~TEndSignalWatch() override;
  TEndSignalWatch(const TEndSignalWatch&) = delete;
  TEndSignalWatch& operator=(const TEndSignalWatch&) = delete;

  static constexpr std::size_t SignalCount = 3;

  // Whether the handlers are installed (false when the pipe could not be made).
  bool Watching() const { return FNotifier != nullptr; }

private:
  void PipeReadable();

  TDesktopMessages& FMessages;
  int FPipe[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> FNotifier;
  std::array<struct sigaction, SignalCount> FPrevious = {};
};
