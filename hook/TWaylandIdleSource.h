#pragma once
// User input as the Wayland compositor sees it, in every application of the session: an idle
// notification with a one-second timeout on the first seat, through ext-idle-notify-v1 where
// the compositor offers it, else through the older org_kde_kwin_idle. The connection is this
// source's own; it is read only on the watcher's thread.
#include "TActivitySource.h"

#include <memory>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct wl_callback;
struct ext_idle_notifier_v1;
struct ext_idle_notification_v1;
struct org_kde_kwin_idle;
struct org_kde_kwin_idle_timeout;

class TWaylandIdleSource : public IActivitySource {
public:
  // Connects to WAYLAND_DISPLAY and asks for its globals without waiting for the answer;
  // nullptr when there is no compositor.
  static std::unique_ptr<TWaylandIdleSource> Connect(IActivitySink& ASink);
  ~TWaylandIdleSource() override;
  TWaylandIdleSource(const TWaylandIdleSource&) = delete;
  TWaylandIdleSource& operator=(const TWaylandIdleSource&) = delete;

  const char* Name() const override;
  pollfd PrepareWait(int& ATimeoutMs) override;
  bool Dispatch(short ARevents) override;
  void CancelWait() override;

  // On the watcher's thread: waits for the compositor's answers, however long they take, and
  // asks for the idle notification. false when it has no seat or neither protocol, refuses the
  // request, goes away, or AStopFd became readable meanwhile.
  bool Watch(int AStopFd);

  // The idle timeout asked of the compositor.
  static constexpr unsigned IdleTimeoutMs = 1000;

private:
  TWaylandIdleSource(IActivitySink& ASink, wl_display* ADisplay)
      : FSink(ASink), FDisplay(ADisplay) {}
  // Sends a sync and dispatches until its answer; false on an error or a stop.
  bool RoundTrip(int AStopFd);

  // The protocol objects' listeners.
  struct TListeners;

  IActivitySink& FSink;
  wl_display* FDisplay;
  wl_registry* FRegistry = nullptr;
  wl_seat* FSeat = nullptr;
  ext_idle_notifier_v1* FNotifier = nullptr;
  ext_idle_notification_v1* FNotification = nullptr;
  org_kde_kwin_idle* FKdeIdle = nullptr;
  org_kde_kwin_idle_timeout* FKdeTimeout = nullptr;
  bool FReading = false;
  bool FSynced = false;
  wl_callback* FSync = nullptr; // the sync RoundTrip waits for
};
