#include "TWaylandIdleSource.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

#include "WaitForAnswer.h"

#include <cerrno>
#include <cstring>
#include <wayland-client.h>

namespace {

// The compositor starts counting when the notification is made: a user who is idle then hears
// of it one timeout later; give the event this much more to arrive.
constexpr int FirstIdledGraceMs = 500;

} // namespace

struct TWaylandIdleSource::TListeners {
  static void Global(void* AData, wl_registry* ARegistry, unsigned AName, const char* AInterface,
                     unsigned AVersion);
  static void GlobalRemove(void*, wl_registry*, unsigned) {}
  static void SyncDone(void* AData, wl_callback* ACallback, unsigned) {
    auto* Self = static_cast<TWaylandIdleSource*>(AData);
    Self->FSynced = true;
    Self->FSync = nullptr;
    wl_callback_destroy(ACallback);
  }
  static void Idled(void* AData, ext_idle_notification_v1*) {
    static_cast<TWaylandIdleSource*>(AData)->FSink.Idled();
  }
  static void Resumed(void* AData, ext_idle_notification_v1*) {
    static_cast<TWaylandIdleSource*>(AData)->FSink.Resumed();
  }
  static void KdeIdle(void* AData, org_kde_kwin_idle_timeout*) {
    static_cast<TWaylandIdleSource*>(AData)->FSink.Idled();
  }
  static void KdeResumed(void* AData, org_kde_kwin_idle_timeout*) {
    static_cast<TWaylandIdleSource*>(AData)->FSink.Resumed();
  }

  static constexpr wl_registry_listener Registry = {&Global, &GlobalRemove};
  static constexpr wl_callback_listener Sync = {&SyncDone};
  static constexpr ext_idle_notification_v1_listener Notification = {&Idled, &Resumed};
  static constexpr org_kde_kwin_idle_timeout_listener KdeTimeout = {&KdeIdle, &KdeResumed};
};

std::unique_ptr<TWaylandIdleSource> TWaylandIdleSource::Connect(IActivitySink& ASink) {
  wl_display* Display = wl_display_connect(nullptr);
  if (!Display) {
    return nullptr;
  }
  std::unique_ptr<TWaylandIdleSource> Source(new TWaylandIdleSource(ASink, Display));
  Source->FRegistry = wl_display_get_registry(Display);
  wl_registry_add_listener(Source->FRegistry, &TListeners::Registry, Source.get());
  wl_display_flush(Display);
  return Source;
}

TWaylandIdleSource::~TWaylandIdleSource() {
  // A sync still unanswered (the watcher stopped during the wait).
  if (FSync) {
    wl_callback_destroy(FSync);
  }
  if (FNotification) {
    ext_idle_notification_v1_destroy(FNotification);
  }
  if (FNotifier) {
    ext_idle_notifier_v1_destroy(FNotifier);
  }
  if (FKdeTimeout) {
    org_kde_kwin_idle_timeout_release(FKdeTimeout);
  }
  if (FKdeIdle) {
    org_kde_kwin_idle_destroy(FKdeIdle);
  }
  if (FSeat) {
    wl_seat_destroy(FSeat);
  }
  if (FRegistry) {
    wl_registry_destroy(FRegistry);
  }
  wl_display_flush(FDisplay);
  wl_display_disconnect(FDisplay);
}

const char* TWaylandIdleSource::Name() const {
  return FNotification ? "ext-idle-notify-v1" : "org_kde_kwin_idle";
}

void TWaylandIdleSource::TListeners::Global(void* AData, wl_registry* ARegistry, unsigned AName,
                                            const char* AInterface, unsigned) {
  auto* Self = static_cast<TWaylandIdleSource*>(AData);
  // The null checks keep the first global of a kind when several are announced, such as a second
  // seat. Binding version 1 limits the events to those the listeners here have entries for.
  if (!Self->FSeat && std::strcmp(AInterface, wl_seat_interface.name) == 0) {
    Self->FSeat = static_cast<wl_seat*>(wl_registry_bind(ARegistry, AName, &wl_seat_interface, 1));
  } else if (!Self->FNotifier &&
             std::strcmp(AInterface, ext_idle_notifier_v1_interface.name) == 0) {
    Self->FNotifier = static_cast<ext_idle_notifier_v1*>(
        wl_registry_bind(ARegistry, AName, &ext_idle_notifier_v1_interface, 1));
  } else if (!Self->FKdeIdle && std::strcmp(AInterface, org_kde_kwin_idle_interface.name) == 0) {
    Self->FKdeIdle = static_cast<org_kde_kwin_idle*>(
        wl_registry_bind(ARegistry, AName, &org_kde_kwin_idle_interface, 1));
  }
}

bool TWaylandIdleSource::Watch(int AStopFd) {
  // The registry's globals have all come when the first sync is answered.
  if (!RoundTrip(AStopFd) || !FSeat) {
    return false;
  }
  if (FNotifier) {
    FNotification = ext_idle_notifier_v1_get_idle_notification(FNotifier, IdleTimeoutMs, FSeat);
    ext_idle_notification_v1_add_listener(FNotification, &TListeners::Notification, this);
  } else if (FKdeIdle) {
    FKdeTimeout = org_kde_kwin_idle_get_idle_timeout(FKdeIdle, FSeat, IdleTimeoutMs);
    org_kde_kwin_idle_timeout_add_listener(FKdeTimeout, &TListeners::KdeTimeout, this);
  } else {
    return false;
  }
  FSink.ActiveUnlessIdledWithin(static_cast<int>(IdleTimeoutMs) + FirstIdledGraceMs);
  // A refused request shows up as a protocol error by the answer to this.
  return RoundTrip(AStopFd);
}

bool TWaylandIdleSource::RoundTrip(int AStopFd) {
  FSynced = false;
  FSync = wl_display_sync(FDisplay);
  wl_callback_add_listener(FSync, &TListeners::Sync, this);
  return WaitForAnswer(*this, FSynced, AStopFd) && wl_display_get_error(FDisplay) == 0;
}

pollfd TWaylandIdleSource::PrepareWait(int& ATimeoutMs) {
  ATimeoutMs = -1;
  // A read cannot be announced while events are still queued, so those are dispatched first;
  // sleeping with them queued would delay them until the socket next has data. Listeners, and
  // through them the sink, can therefore run from here too.
  while (wl_display_prepare_read(FDisplay) != 0) {
    wl_display_dispatch_pending(FDisplay);
  }
  FReading = true;
  short Events = POLLIN;
  // What could not be sent yet goes out once the socket takes it.
  if (wl_display_flush(FDisplay) < 0 && errno == EAGAIN) {
    // When poll() wakes for this alone, Dispatch cancels the read and the next PrepareWait flushes
    // again.
    Events |= POLLOUT;
  }
  return {wl_display_get_fd(FDisplay), Events, 0};
}

bool TWaylandIdleSource::Dispatch(short ARevents) {
  FReading = false;
  // The announced read is settled before anything else, on the error path as well. Without POLLIN,
  // as after a timeout with ARevents 0, reading could block, so it is cancelled.
  if (ARevents & POLLIN) {
    if (wl_display_read_events(FDisplay) < 0) {
      return false;
    }
  } else {
    wl_display_cancel_read(FDisplay);
  }
  if (ARevents & (POLLERR | POLLHUP)) {
    return false;
  }
  return wl_display_dispatch_pending(FDisplay) >= 0;
}

void TWaylandIdleSource::CancelWait() {
  // After Dispatch the flag is already false, so a call then does nothing; cancelling a read that
  // was not announced would upset libwayland's count of readers.
  if (FReading) {
    FReading = false;
    wl_display_cancel_read(FDisplay);
  }
}
