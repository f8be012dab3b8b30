// A stand-in Wayland compositor for tests where no compositor of this system offers
// ext-idle-notify-v1: it serves a seat, ext_idle_notifier_v1 and, to show which protocol a
// client prefers, org_kde_kwin_idle whose timeouts never fire. The user's input is a line
// written to the FIFO named on the command line; each notification then resumes if it had
// idled, and idles again its timeout after the last input, as the protocol says. With a third
// argument it plays a compositor slow to answer: each new client waits that many milliseconds
// before anything it asked is read, and "answering" is printed once the wait is over.
// Usage: IdleNotifyCompositor SOCKET-NAME FIFO [STALL-MS] (in XDG_RUNTIME_DIR).
#include "ext-idle-notify-v1-server-protocol.h"
#include "idle-server-protocol.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <list>
#include <thread>
#include <unistd.h>
#include <wayland-server.h>

namespace {

// One client request for idle notice. Its address is both the timer's data and the resource's user
// data, so it must not move or be copied elsewhere while either still exists.
struct TNotification {
  wl_resource* Resource = nullptr;
  wl_event_source* Timer = nullptr;
  int TimeoutMs = 0;
  bool Idle = false;
};

std::list<TNotification> GNotifications;
wl_event_loop* GLoop = nullptr;
int GStallMs = 0;

// Shared by the destroy and release requests of several interfaces. Destroying a notification's
// resource also runs NotificationGone, which does the rest of the cleanup.
void DestroyResource(wl_client*, wl_resource* AResource) {
  wl_resource_destroy(AResource);
}

// --- seat: a client may ask for its devices; none ever sends anything ----------------------

void NewDevice(wl_client* AClient, wl_resource* ASeat, unsigned AId, const wl_interface* AType) {
  // The device takes the version of the seat it came from, as Wayland requires for objects created
  // through another.
  wl_resource* Device = wl_resource_create(AClient, AType, wl_resource_get_version(ASeat), AId);
  if (!Device) {
    wl_client_post_no_memory(AClient);
  }
}

void GetPointer(wl_client* AClient, wl_resource* ASeat, unsigned AId) {
  NewDevice(AClient, ASeat, AId, &wl_pointer_interface);
}
void GetKeyboard(wl_client* AClient, wl_resource* ASeat, unsigned AId) {
  NewDevice(AClient, ASeat, AId, &wl_keyboard_interface);
}
void GetTouch(wl_client* AClient, wl_resource* ASeat, unsigned AId) {
  NewDevice(AClient, ASeat, AId, &wl_touch_interface);
}

// The entries are matched by position to the requests in the protocol, so their order must stay.
const struct wl_seat_interface SeatImplementation = {&GetPointer, &GetKeyboard, &GetTouch,
                                                     &DestroyResource};

void BindSeat(wl_client* AClient, void*, unsigned AVersion, unsigned AId) {
  wl_resource* Seat =
      wl_resource_create(AClient, &wl_seat_interface, static_cast<int>(AVersion), AId);
  wl_resource_set_implementation(Seat, &SeatImplementation, nullptr, nullptr);
  // Zero announces no pointer, keyboard or touch. The seat is there because a client has to name
  // one when it asks for an idle notification.
  wl_seat_send_capabilities(Seat, 0);
}

// --- ext-idle-notify-v1 ----------------------------------------------------------------------

int NotificationDue(void* AData) {
  auto* Notification = static_cast<TNotification*>(AData);
  Notification->Idle = true;
  ext_idle_notification_v1_send_idled(Notification->Resource);
  return 0;
}

// Destructor of the resource, so it runs both when the client destroys the notification and when
// the client disconnects.
void NotificationGone(wl_resource* AResource) {
  auto* Notification = static_cast<TNotification*>(wl_resource_get_user_data(AResource));
  // The timer goes before the element it points to; left in the loop, it would call
  // NotificationDue with a freed notification.
  wl_event_source_remove(Notification->Timer);
  // Compares addresses, not contents, so two notifications with equal timeouts are not confused.
  GNotifications.remove_if([Notification](const TNotification& A) { return &A == Notification; });
}

const struct ext_idle_notification_v1_interface NotificationImplementation = {&DestroyResource};

// The seat argument is ignored: input from the FIFO counts for every notification.
void GetIdleNotification(wl_client* AClient, wl_resource* ANotifier, unsigned AId,
                         unsigned ATimeout, wl_resource*) {
  TNotification& Notification = GNotifications.emplace_back();
  Notification.Resource = wl_resource_create(AClient, &ext_idle_notification_v1_interface,
                                             wl_resource_get_version(ANotifier), AId);
  Notification.TimeoutMs = static_cast<int>(ATimeout);
  Notification.Timer = wl_event_loop_add_timer(GLoop, &NotificationDue, &Notification);
  wl_resource_set_implementation(Notification.Resource, &NotificationImplementation, &Notification,
                                 &NotificationGone);
  // The first period counts from the request itself, so a client can idle without any input having
  // come.
  wl_event_source_timer_update(Notification.Timer, Notification.TimeoutMs);
}

const struct ext_idle_notifier_v1_interface NotifierImplementation = {&DestroyResource,
                                                                      &GetIdleNotification};

void BindNotifier(wl_client* AClient, void*, unsigned AVersion, unsigned AId) {
  wl_resource* Notifier =
      wl_resource_create(AClient, &ext_idle_notifier_v1_interface, static_cast<int>(AVersion), AId);
  wl_resource_set_implementation(Notifier, &NotifierImplementation, nullptr, nullptr);
}

// --- org_kde_kwin_idle, offered but silent ---------------------------------------------------

void SimulateActivity(wl_client*, wl_resource*) {}

const struct org_kde_kwin_idle_timeout_interface KdeTimeoutImplementation = {&DestroyResource,
                                                                             &SimulateActivity};

// Both the seat and the timeout are dropped and no timer is made, which is what keeps this
// protocol silent.
void GetIdleTimeout(wl_client* AClient, wl_resource* AIdle, unsigned AId, wl_resource*, unsigned) {
  wl_resource* Timeout = wl_resource_create(AClient, &org_kde_kwin_idle_timeout_interface,
                                            wl_resource_get_version(AIdle), AId);
  wl_resource_set_implementation(Timeout, &KdeTimeoutImplementation, nullptr, nullptr);
}

const struct org_kde_kwin_idle_interface KdeIdleImplementation = {&GetIdleTimeout};

void BindKdeIdle(wl_client* AClient, void*, unsigned AVersion, unsigned AId) {
  wl_resource* Idle =
      wl_resource_create(AClient, &org_kde_kwin_idle_interface, static_cast<int>(AVersion), AId);
  wl_resource_set_implementation(Idle, &KdeIdleImplementation, nullptr, nullptr);
}

// --- input -----------------------------------------------------------------------------------

int InputArrived(int AFd, unsigned, void*) {
  char Buffer[256];
  // Empties the FIFO, whatever the text, so that several lines waiting together count as one
  // input. The loop ends when the non-blocking read fails for lack of data.
  while (read(AFd, Buffer, sizeof(Buffer)) > 0) {
  }
  for (TNotification& Notification : GNotifications) {
    // Resumed is sent only after an idled, so the two events alternate for each notification.
    if (Notification.Idle) {
      Notification.Idle = false;
      ext_idle_notification_v1_send_resumed(Notification.Resource);
    }
    // Rearms those not yet idle too, replacing their pending deadline: with a timeout of 500 ms,
    // input after 300 ms moves idled from 500 to 800 ms.
    wl_event_source_timer_update(Notification.Timer, Notification.TimeoutMs);
  }
  return 0;
}

// --- a slow compositor ---------------------------------------------------------------------

void ClientCreated(wl_listener*, void*) {
  // The whole stand-in stalls, as a compositor busy elsewhere would.
  std::this_thread::sleep_for(std::chrono::milliseconds(GStallMs));
  std::printf("answering\n");
  std::fflush(stdout);
}

wl_listener GClientListener = {{}, &ClientCreated};

} // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s SOCKET-NAME FIFO [STALL-MS]\n", argv[0]);
    return 2;
  }
  wl_display* Display = wl_display_create();
  GLoop = wl_display_get_event_loop(Display);
  // Read and write, so that the FIFO never reads as ended when a writer closes it.
  const int Input = open(argv[2], O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (!Display || Input < 0 || wl_display_add_socket(Display, argv[1]) != 0) {
    std::perror("IdleNotifyCompositor");
    return 1;
  }
  if (argc == 4 && (GStallMs = std::atoi(argv[3])) > 0) {
    wl_display_add_client_created_listener(Display, &GClientListener);
  }
  wl_global_create(Display, &wl_seat_interface, 1, nullptr, &BindSeat);
  wl_global_create(Display, &ext_idle_notifier_v1_interface, 1, nullptr, &BindNotifier);
  wl_global_create(Display, &org_kde_kwin_idle_interface, 1, nullptr, &BindKdeIdle);
  wl_event_loop_add_fd(GLoop, Input, WL_EVENT_READABLE, &InputArrived, nullptr);
  wl_display_run(Display);
  wl_display_destroy(Display);
  return 0;
}
