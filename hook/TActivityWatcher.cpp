/*
 * Runs one thread that turns a source's callbacks into posted messages, spaced at least one
 * interval apart. Each round of the loop posts a report that has fallen due, waits on the source
 * and a wake pipe, and lets the source dispatch. The callbacks set the active state and due time
 * that bound the next wait.
 */
#include "TActivityWatcher.h"

#include "SelectActivitySource.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

} // namespace

TActivityWatcher::TActivityWatcher(TPost APost, std::uintptr_t AWindow, unsigned AMessage)
    : FPost(APost), FWindow(AWindow), FMessage(AMessage) {}

TActivityWatcher::~TActivityWatcher() {
  if (FThread.joinable()) {
    // The flag is set before the byte is written, so the thread that wakes finds it set.
    FStop.store(true);
    const char Byte = 1;
    [[maybe_unused]] ssize_t Written = write(FWakeWrite, &Byte, 1);
    FThread.join();
  }
  FSource.reset();
  if (FWakeRead >= 0) {
    close(FWakeRead);
    close(FWakeWrite);
  }
}

bool TActivityWatcher::Start() {
  int Pipe[2];
  if (pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    return false;
  }
  FWakeRead = Pipe[0];
  FWakeWrite = Pipe[1];
  auto Choice = std::make_unique<TActivitySourceChoice>(static_cast<IActivitySink&>(*this));
  if (!Choice->Begin()) {
    return false;
  }
  FThread = std::thread([this, Choice = std::move(Choice)] {
    FSource = Choice->Finish(FWakeRead);
    if (FSource) {
      FSourceName.store(FSource->Name());
      Run();
    }
  });
  return true;
}

const char* TActivityWatcher::SourceName() const {
  return FSourceName.load();
}

void TActivityWatcher::Run() {
  while (!FStop.load()) {
    if (FActive && NowMs() >= FNextDue) {
      Report();
      // Counted from the last post, not from now, as Report may have held this one back: last post
      // at 5000, due at 5400, nothing is posted and the next falls due at 6000.
      FNextDue = FLastReport + ReportIntervalMs;
    }
    int Timeout = -1;
    pollfd Fds[2] = {FSource->PrepareWait(Timeout), {FWakeRead, POLLIN, 0}};
    const int Due = ActiveTimeoutMs();
    if (Due >= 0) {
      // A negative timeout means no limit, so a plain minimum would wrongly pick it over the due
      // time.
      Timeout = Timeout < 0 ? Due : std::min(Timeout, Due);
    }
    int Result = 0;
    do {
      Result = poll(Fds, 2, Timeout);
    } while (Result < 0 && errno == EINTR && !FStop.load());
    if (FStop.load()) {
      FSource->CancelWait();
      return;
    }
    if (!FSource->Dispatch(Result > 0 ? Fds[0].revents : 0)) {
      return;
    }
  }
}

void TActivityWatcher::Report() {
  const std::int64_t Now = NowMs();
  if (Now - FLastReport >= ReportIntervalMs) {
    FLastReport = Now;
    FPost(FWindow, FMessage, 0, 0);
  }
}

int TActivityWatcher::ActiveTimeoutMs() const {
  if (!FActive) {
    return -1;
  }
  // An overdue report gives 0, so poll returns at once; the upper bound keeps the value within
  // int, and a wait cut short by it just goes round the loop again.
  return static_cast<int>(std::clamp<std::int64_t>(FNextDue - NowMs(), 0, ReportIntervalMs * 10));
}

void TActivityWatcher::Input() {
  Report();
}

void TActivityWatcher::Idled() {
  FActive = false;
}

void TActivityWatcher::Resumed() {
  FActive = true;
  Report();
  FNextDue = FLastReport + ReportIntervalMs;
}

void TActivityWatcher::ActiveUnlessIdledWithin(int AMs) {
  FActive = true;
  // Nothing is posted yet: an Idled before this time clears FActive and so cancels the report.
  FNextDue = NowMs() + AMs;
}
