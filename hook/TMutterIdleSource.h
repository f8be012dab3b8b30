#pragma once
// User input as GNOME Shell sees it, through its idle monitor on the session bus
// (org.gnome.Mutter.IdleMonitor): a watch that fires after one second without input and a
// one-shot watch that fires at the next input. Should the monitor leave the bus (the Shell
// restarts), the user counts as idle until a new monitor's watch says otherwise. The bus connection
// is this source's own (sd-bus, read in the watcher's poll() loop like the other sources; QtDBus
// would need the host's QCoreApplication and a Qt event loop on this thread).
#include "TActivitySource.h"

#include <cstdint>
#include <memory>

struct sd_bus;
struct sd_bus_message;
struct sd_bus_slot;

class TMutterIdleSource : public IActivitySource {
public:
  // Connects to the session bus without waiting for an answer; nullptr when there is no bus.
  static std::unique_ptr<TMutterIdleSource> Connect(IActivitySink& ASink);
  ~TMutterIdleSource() override;
  TMutterIdleSource(const TMutterIdleSource&) = delete;
  TMutterIdleSource& operator=(const TMutterIdleSource&) = delete;

  const char* Name() const override;
  pollfd PrepareWait(int& ATimeoutMs) override;
  bool Dispatch(short ARevents) override;

  // On the watcher's thread: asks the idle monitor for the idle time and adds the watches,
  // waiting for its answers however long they take. false when no monitor is on the bus, it
  // fails, or AStopFd became readable meanwhile.
  bool Watch(int AStopFd);

  static constexpr std::uint64_t IdleTimeoutMs = 1000;

private:
  TMutterIdleSource(IActivitySink& ASink, sd_bus* ABus) : FSink(ASink), FBus(ABus) {}
  // Calls a method of the monitor that returns one value of the type AReply, with
  // one argument of the type AArgs if given, and waits for the answer or a stop.
  bool Call(int AStopFd, const char* AMethod, const char* AReply, void* AValue,
            const char* AArgs = nullptr, std::uint64_t AArg = 0);
  // The bus's message handlers.
  struct TCallbacks;
  struct TAnswer;

  IActivitySink& FSink;
  sd_bus* FBus;
  sd_bus_slot* FSignal = nullptr;
  sd_bus_slot* FOwnerSignal = nullptr;
  std::uint32_t FIdleWatch = 0;
  std::uint32_t FActiveWatch = 0;
};
