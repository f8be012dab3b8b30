#include "TMutterIdleSource.h"

#include "WaitForAnswer.h"

#include <ctime>
#include <systemd/sd-bus.h>

namespace {

constexpr const char* Service = "org.gnome.Mutter.IdleMonitor";
constexpr const char* Path = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char* Interface = "org.gnome.Mutter.IdleMonitor";

// How long a call may take before the monitor counts as hung. A Shell that is busy starting
// answers after seconds; the wait is on the watcher's thread and ends at once for a stop.
constexpr std::uint64_t CallLimitUs = 300'000'000;

std::uint64_t MonotonicUs() {
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return static_cast<std::uint64_t>(Now.tv_sec) * 1'000'000u +
         static_cast<std::uint64_t>(Now.tv_nsec) / 1000u;
}

} // namespace

struct TMutterIdleSource::TCallbacks {
  static int WatchFired(sd_bus_message* AMessage, void* AData, sd_bus_error* AError);
  // The answer to an Add…Watch call: stores the id in the std::uint32_t that AData points to.
  static int WatchAdded(sd_bus_message* AReply, void* AData, sd_bus_error* AError);
  static int OwnerChanged(sd_bus_message* AMessage, void* AData, sd_bus_error* AError);
  // The answer to Call: keeps the reply in the TAnswer that AData points to.
  static int Answered(sd_bus_message* AReply, void* AData, sd_bus_error* AError);
};

struct TMutterIdleSource::TAnswer {
  bool Done = false;
  sd_bus_message* Reply = nullptr;
};

std::unique_ptr<TMutterIdleSource> TMutterIdleSource::Connect(IActivitySink& ASink) {
  sd_bus* Bus = nullptr;
  if (sd_bus_open_user(&Bus) < 0) {
    return nullptr;
  }
  return std::unique_ptr<TMutterIdleSource>(new TMutterIdleSource(ASink, Bus));
}

TMutterIdleSource::~TMutterIdleSource() {
  // The monitor also drops the watches of a connection that goes away; removing them ourselves
  // is only tidier, so nothing waits for the answers.
  for (const std::uint32_t Id : {FIdleWatch, FActiveWatch}) {
    if (Id != 0) {
      sd_bus_call_method_async(FBus, nullptr, Service, Path, Interface, "RemoveWatch", nullptr,
                               nullptr, "u", Id);
    }
  }
  sd_bus_slot_unref(FOwnerSignal);
  sd_bus_slot_unref(FSignal);
  sd_bus_flush_close_unref(FBus);
}

const char* TMutterIdleSource::Name() const {
  return "org.gnome.Mutter.IdleMonitor";
}

bool TMutterIdleSource::Call(int AStopFd, const char* AMethod, const char* AReply, void* AValue,
                             const char* AArgs, std::uint64_t AArg) {
  sd_bus_message* Request = nullptr;
  sd_bus_slot* Slot = nullptr;
  TAnswer Answer;
  bool Ok = sd_bus_message_new_method_call(FBus, &Request, Service, Path, Interface, AMethod) >= 0;
  if (Ok && AArgs) {
    Ok = sd_bus_message_append(Request, AArgs, AArg) >= 0;
  }
  Ok = Ok &&
       sd_bus_call_async(FBus, &Slot, Request, &TCallbacks::Answered, &Answer, CallLimitUs) >= 0 &&
       WaitForAnswer(*this, Answer.Done, AStopFd) &&
       !sd_bus_message_is_method_error(Answer.Reply, nullptr) &&
       sd_bus_message_read(Answer.Reply, AReply, AValue) > 0;
  // Dropping the slot of a call still unanswered (a stop) forgets it.
  sd_bus_slot_unref(Slot);
  sd_bus_message_unref(Answer.Reply);
  sd_bus_message_unref(Request);
  return Ok;
}

int TMutterIdleSource::TCallbacks::Answered(sd_bus_message* AReply, void* AData, sd_bus_error*) {
  auto* Answer = static_cast<TAnswer*>(AData);
  Answer->Reply = sd_bus_message_ref(AReply);
  Answer->Done = true;
  return 0;
}

bool TMutterIdleSource::Watch(int AStopFd) {
  std::uint64_t IdleTime = 0;
  if (!Call(AStopFd, "GetIdletime", "t", &IdleTime)) {
    return false;
  }
  // The monitor sends WatchFired to the connection that added the watch; the watch ids tell
  // which of ours fired.
  if (sd_bus_match_signal(FBus, &FSignal, nullptr, Path, Interface, "WatchFired",
                          &TCallbacks::WatchFired, this) < 0 ||
      sd_bus_add_match(FBus, &FOwnerSignal,
                       "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
                       "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
                       "arg0='org.gnome.Mutter.IdleMonitor'",
                       &TCallbacks::OwnerChanged, this) < 0 ||
      !Call(AStopFd, "AddIdleWatch", "u", &FIdleWatch, "t", IdleTimeoutMs)) {
    return false;
  }
  if (IdleTime < IdleTimeoutMs) {
    // Input within the last second: the idle watch says when it ends.
    FSink.Resumed();
    return true;
  }
  FSink.Idled();
  return Call(AStopFd, "AddUserActiveWatch", "u", &FActiveWatch);
}

int TMutterIdleSource::TCallbacks::WatchAdded(sd_bus_message* AReply, void* AData, sd_bus_error*) {
  std::uint32_t Id = 0;
  if (!sd_bus_message_is_method_error(AReply, nullptr) &&
      sd_bus_message_read(AReply, "u", &Id) > 0) {
    *static_cast<std::uint32_t*>(AData) = Id;
  }
  return 0;
}

int TMutterIdleSource::TCallbacks::OwnerChanged(sd_bus_message* AMessage, void* AData,
                                                sd_bus_error*) {
  auto* Self = static_cast<TMutterIdleSource*>(AData);
  const char* Name = nullptr;
  const char* Old = nullptr;
  const char* New = nullptr;
  if (sd_bus_message_read(AMessage, "sss", &Name, &Old, &New) <= 0) {
    return 0;
  }
  // The old monitor's watches went with it; a new one gets ours afresh, the user idle till its
  // active watch fires.
  Self->FIdleWatch = 0;
  Self->FActiveWatch = 0;
  Self->FSink.Idled();
  if (New && *New) {
    sd_bus_call_method_async(Self->FBus, nullptr, Service, Path, Interface, "AddIdleWatch",
                             &WatchAdded, &Self->FIdleWatch, "t", IdleTimeoutMs);
    sd_bus_call_method_async(Self->FBus, nullptr, Service, Path, Interface, "AddUserActiveWatch",
                             &WatchAdded, &Self->FActiveWatch, "");
  }
  return 0;
}

int TMutterIdleSource::TCallbacks::WatchFired(sd_bus_message* AMessage, void* AData,
                                              sd_bus_error*) {
  auto* Self = static_cast<TMutterIdleSource*>(AData);
  std::uint32_t Id = 0;
  if (sd_bus_message_read(AMessage, "u", &Id) <= 0 || Id == 0) {
    return 0;
  }
  if (Id == Self->FIdleWatch) {
    Self->FSink.Idled();
    // Asked without waiting: the answer comes before the watch can fire.
    sd_bus_call_method_async(Self->FBus, nullptr, Service, Path, Interface, "AddUserActiveWatch",
                             &WatchAdded, &Self->FActiveWatch, "");
  } else if (Id == Self->FActiveWatch) {
    // A user-active watch fires once and is gone.
    Self->FActiveWatch = 0;
    Self->FSink.Resumed();
  }
  return 0;
}

pollfd TMutterIdleSource::PrepareWait(int& ATimeoutMs) {
  ATimeoutMs = -1;
  std::uint64_t Until = 0;
  if (sd_bus_get_timeout(FBus, &Until) >= 0 && Until != UINT64_MAX) {
    const std::uint64_t Now = MonotonicUs();
    ATimeoutMs = Until <= Now ? 0 : static_cast<int>((Until - Now + 999) / 1000);
  }
  const int Events = sd_bus_get_events(FBus);
  return {sd_bus_get_fd(FBus), static_cast<short>(Events < 0 ? POLLIN : Events), 0};
}

bool TMutterIdleSource::Dispatch(short) {
  int Result = 0;
  while ((Result = sd_bus_process(FBus, nullptr)) > 0) {
  }
  return Result >= 0;
}
