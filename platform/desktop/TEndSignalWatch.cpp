#include "TEndSignalWatch.h"

#include "TDesktopMessages.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, TEndSignalWatch::SignalCount> EndSignals = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the handler: it may run on any thread, at any moment.
volatile std::sig_atomic_t GWriteEnd = -1;

void EndSignalHandler(int) {
  const int Saved = errno;
  const char Byte = 1;
  // A full pipe already holds a pending end: nothing is lost when this write fails.
  [[maybe_unused]] const ssize_t Written = ::write(GWriteEnd, &Byte, 1);
  errno = Saved;
}

} // namespace

TEndSignalWatch::TEndSignalWatch(TDesktopMessages& AMessages) : FMessages(AMessages) {
  if (GWriteEnd != -1 || ::pipe2(FPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    return;
  }
  GWriteEnd = FPipe[1];
  FNotifier = std::make_unique<QSocketNotifier>(FPipe[0], QSocketNotifier::Read);
  connect(FNotifier.get(), &QSocketNotifier::activated, this, [this] { PipeReadable(); });
  struct sigaction Action = {};
  Action.sa_handler = EndSignalHandler;
  sigemptyset(&Action.sa_mask);
  Action.sa_flags = SA_RESTART;
  for (std::size_t N = 0; N < EndSignals.size(); ++N) {
    // A signal ignored from the start (nohup, a background job of a script) stays ignored.
    ::sigaction(EndSignals[N], nullptr, &FPrevious[N]);
    if (FPrevious[N].sa_handler != SIG_IGN) {
      ::sigaction(EndSignals[N], &Action, nullptr);
    }
  }
}

TEndSignalWatch::~TEndSignalWatch() {
  if (!FNotifier) {
    return;
  }
  for (std::size_t N = 0; N < EndSignals.size(); ++N) {
    ::sigaction(EndSignals[N], &FPrevious[N], nullptr);
  }
  FNotifier.reset();
  GWriteEnd = -1;
  ::close(FPipe[0]);
  ::close(FPipe[1]);
}

void TEndSignalWatch::PipeReadable() {
  // Several signals before the loop came round ask for one end.
  char Bytes[64];
  while (::read(FPipe[0], Bytes, sizeof Bytes) > 0) {
  }
  FMessages.PostMessage(0, WM_ENDSESSION, 1, 0);
}
