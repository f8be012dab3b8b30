#pragma once
// Watches the X server for user input on a thread of its own and reports it through a posting
// function, at most once per report interval. It listens to XInput2 raw key, button and motion
// events of all master devices (seen even while another client grabs the keyboard); without
// XInput2 it samples the XScreenSaver idle counter instead. Between events it sleeps in poll().
#include <atomic>
#include <cstdint>
#include <thread>

struct _XDisplay;

class TActivityWatcher {
public:
  using TPost = int (*)(std::uintptr_t AWindow, unsigned AMsg, std::uintptr_t AWParam,
                        std::intptr_t ALParam);
  TActivityWatcher(TPost APost, std::uintptr_t AWindow, unsigned AMessage);
  // Stops and joins the thread.
  ~TActivityWatcher();
  TActivityWatcher(const TActivityWatcher&) = delete;
  TActivityWatcher& operator=(const TActivityWatcher&) = delete;

  // Opens the display and starts the thread; false when the display cannot be opened.
  bool Start();

  static constexpr std::int64_t ReportIntervalMs = 1000;

private:
  void Run();
  void RunRawEvents();
  void RunIdleCounter();
  void Report();
  // Waits until the connection has data, the wake-up pipe is written, or ATimeoutMs passes
  // (-1: no limit); false once a stop was asked for.
  bool Wait(int ATimeoutMs);

  TPost FPost;
  std::uintptr_t FWindow;
  unsigned FMessage;
  _XDisplay* FDisplay = nullptr;
  bool FRawEvents = false;
  int FWakeRead = -1;
  int FWakeWrite = -1;
  std::atomic<bool> FStop{false};
  std::int64_t FLastReport = -ReportIntervalMs;
  std::thread FThread;
};
