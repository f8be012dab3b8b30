#pragma once
// Reports user input through a posting function, at most once per report interval, on a
// thread of its own. The input comes from one activity source, chosen on that thread: on a Wayland
// session the compositor's idle protocols or GNOME's idle monitor, otherwise (or when none of
// those answers) the X server. Between events the thread sleeps in poll(), woken for the stop
// by a pipe.
#include "TActivitySource.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class TActivityWatcher : private IActivitySink {
public:
  using TPost = int (*)(std::uintptr_t AWindow, unsigned AMsg, std::uintptr_t AWParam,
                        std::intptr_t ALParam);
  TActivityWatcher(TPost APost, std::uintptr_t AWindow, unsigned AMessage);
  // Stops and joins the thread.
  ~TActivityWatcher() override;
  TActivityWatcher(const TActivityWatcher&) = delete;
  TActivityWatcher& operator=(const TActivityWatcher&) = delete;

  // Starts the thread, which chooses the source: the caller waits for no compositor's or bus's
  // answer. false when none can even be reached.
  bool Start();
  // The chosen source's name; empty until the thread has chosen one, and when none offers a
  // way. Any thread may call it.
  const char* SourceName() const;

  static constexpr std::int64_t ReportIntervalMs = 1000;

private:
  void Run();
  void Report();
  // Milliseconds until the next report falls due while the user is active; -1 when idle.
  int ActiveTimeoutMs() const;

  void Input() override;
  void Idled() override;
  void Resumed() override;
  void ActiveUnlessIdledWithin(int AMs) override;

  TPost FPost;
  std::uintptr_t FWindow;
  unsigned FMessage;
  // Set on the watcher's thread once chosen.
  std::unique_ptr<IActivitySource> FSource;
  std::atomic<const char*> FSourceName{""};
  int FWakeRead = -1;
  int FWakeWrite = -1;
  std::atomic<bool> FStop{false};
  std::int64_t FLastReport = -ReportIntervalMs;
  // Between Resumed and Idled the user counts as working: a report falls due every interval.
  std::atomic<bool> FActive{false};
  std::int64_t FNextDue = 0;
  std::thread FThread;
};
