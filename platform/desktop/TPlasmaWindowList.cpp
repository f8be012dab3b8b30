/*
 * Keeps a live list of the Plasma compositor's windows and their state flags over a Wayland
 * connection of its own. Connect() sends the first requests and returns without waiting; from then
 * on the socket notifier drives Dispatch(), which runs the listeners that add, update and remove
 * windows. A chain of sync requests tells when the first listing is complete. Losing the
 * compositor, or finding that it offers no window management, closes the connection and leaves the
 * list empty.
 */
#include "TPlasmaWindowList.h"

#include "plasma-window-management-client-protocol.h"

#include <QSocketNotifier>
#include <QtGlobal>
#include <cstring>
#include <wayland-client.h>

namespace {

// The version bound: window state and the end of each window's first state; later versions
// add nothing this list needs.
constexpr unsigned BoundVersion = 4;

} // namespace

// The C callbacks libwayland calls during dispatch. Each listener was registered with the list as
// its data pointer, which Self() turns back into the object.
struct TPlasmaListeners {
  static TPlasmaWindowList* Self(void* AData) { return static_cast<TPlasmaWindowList*>(AData); }

  static void Global(void* AData, wl_registry* ARegistry, unsigned AName, const char* AInterface,
                     unsigned AVersion) {
    auto* List = Self(AData);
    // The first matching global is bound and any further one ignored. The version is the lower of
    // both sides', since binding above the advertised one is a protocol error: a compositor
    // offering 3 is bound at 3, one offering 16 at 4.
    if (!List->FManagement &&
        std::strcmp(AInterface, org_kde_plasma_window_management_interface.name) == 0) {
      List->FManagement = static_cast<org_kde_plasma_window_management*>(
          wl_registry_bind(ARegistry, AName, &org_kde_plasma_window_management_interface,
                           qMin(AVersion, BoundVersion)));
      org_kde_plasma_window_management_add_listener(List->FManagement, &Management, List);
    }
  }
  static void GlobalRemove(void*, wl_registry*, unsigned) {}
  // The server answers a sync after handling the requests sent before it, so each round trip
  // brings the events caused by the one before: globals, then windows, then their states. With
  // FSyncsLeft at 2, this answer leaves 1 and asks again; the next leaves 0 and marks the list
  // complete.
  static void SyncDone(void* AData, wl_callback* ACallback, unsigned) {
    auto* List = Self(AData);
    wl_callback_destroy(ACallback);
    // Cleared because the callback is already destroyed; Disconnect() would otherwise destroy it a
    // second time.
    List->FSync = nullptr;
    if (!List->FManagement) {
      // Just a flag here, since closing the display inside its own dispatch would pull it from
      // under libwayland. Dispatch() acts on it afterwards.
      List->FNothingListed = true; // nothing more to hear from this compositor
    } else if (--List->FSyncsLeft > 0) {
      List->Sync();
    } else {
      List->FListed = true;
    }
  }

  static void ShowDesktopChanged(void*, org_kde_plasma_window_management*, unsigned) {}
  static void Window(void* AData, org_kde_plasma_window_management*, unsigned AId) {
    Self(AData)->AddWindow(AId);
  }
  static void StackingOrderChanged(void*, org_kde_plasma_window_management*, wl_array*) {}
  static void StackingOrderUuidChanged(void*, org_kde_plasma_window_management*, const char*) {}
  static void WindowWithUuid(void*, org_kde_plasma_window_management*, unsigned, const char*) {}

  static void StateChanged(void* AData, org_kde_plasma_window* AWindow, unsigned AFlags) {
    auto& Windows = Self(AData)->FWindows;
    if (const auto Found = Windows.find(AWindow); Found != Windows.end()) {
      // The flags replace the earlier ones whole, so a bit that is missing now is a state the
      // window has left.
      Found->second.State = AFlags;
    }
  }
  static void Unmapped(void* AData, org_kde_plasma_window* AWindow) {
    Self(AData)->RemoveWindow(AWindow);
  }
  // The rest of a window's events say nothing about its state.
  static void Text(void*, org_kde_plasma_window*, const char*) {}
  static void Number(void*, org_kde_plasma_window*, int) {}
  static void Plain(void*, org_kde_plasma_window*) {}
  static void Parent(void*, org_kde_plasma_window*, org_kde_plasma_window*) {}
  static void Geometry(void*, org_kde_plasma_window*, int, int, unsigned, unsigned) {}
  static void Pid(void*, org_kde_plasma_window*, unsigned) {}
  static void Menu(void*, org_kde_plasma_window*, const char*, const char*) {}

  static constexpr wl_registry_listener Registry = {&Global, &GlobalRemove};
  static constexpr wl_callback_listener Sync = {&SyncDone};
  static constexpr org_kde_plasma_window_management_listener Management = {
      &ShowDesktopChanged, &Window, &StackingOrderChanged, &StackingOrderUuidChanged,
      &WindowWithUuid};
  // Entries are matched to the protocol's events by position, so their order and signatures must
  // follow the generated header.
  static constexpr org_kde_plasma_window_listener PlasmaWindow = {
      &Text,  &Text, &StateChanged, &Number, &Text, &Unmapped, &Plain, &Parent, &Geometry,
      &Plain, &Pid,  &Text,         &Text,   &Menu, &Text,     &Text,  &Text};
};

std::unique_ptr<TPlasmaWindowList> TPlasmaWindowList::Connect() {
  // Without a Wayland session libwayland would still try the runtime folder's wayland-0.
  if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    return nullptr;
  }
  wl_display* Display = wl_display_connect(nullptr);
  if (!Display) {
    return nullptr;
  }
  // Listeners and notifier keep this raw address. It stays valid when the unique_ptr is moved to
  // the caller, because the object itself does not move.
  std::unique_ptr<TPlasmaWindowList> List(new TPlasmaWindowList(Display));
  List->FRegistry = wl_display_get_registry(Display);
  wl_registry_add_listener(List->FRegistry, &TPlasmaListeners::Registry, List.get());
  List->Sync();
  List->FNotifier =
      new QSocketNotifier(wl_display_get_fd(Display), QSocketNotifier::Read, List.get());
  connect(List->FNotifier, &QSocketNotifier::activated, List.get(),
          [Self = List.get()] { Self->Dispatch(); });
  // Requests are only buffered until flushed; without this the compositor would not answer and the
  // notifier would stay silent.
  wl_display_flush(Display);
  return List;
}

TPlasmaWindowList::TPlasmaWindowList(wl_display* ADisplay) : FDisplay(ADisplay) {}

TPlasmaWindowList::~TPlasmaWindowList() {
  Disconnect();
}

bool TPlasmaWindowList::ActiveFullScreen() const {
  constexpr unsigned Wanted = ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE |
                              ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_FULLSCREEN;
  // Both flags must be on the same window: a full-screen window behind an active ordinary one does
  // not count.
  for (const auto& [Proxy, Window] : FWindows) {
    if ((Window.State & Wanted) == Wanted &&
        !(Window.State & ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MINIMIZED)) {
      return true;
    }
  }
  return false;
}

void TPlasmaWindowList::Sync() {
  FSync = wl_display_sync(FDisplay);
  wl_callback_add_listener(FSync, &TPlasmaListeners::Sync, this);
}

void TPlasmaWindowList::Dispatch() {
  // The notifier said there is something to read, so this does not wait. A compositor that
  // went away leaves nothing known; one that lists no windows is left, out of its dispatch.
  if (wl_display_dispatch(FDisplay) < 0 || FNothingListed) {
    Disconnect();
    return;
  }
  // Sends what the listeners queued during the dispatch, such as a bind, a window request or the
  // next sync.
  wl_display_flush(FDisplay);
}

void TPlasmaWindowList::AddWindow(unsigned AId) {
  auto* Proxy = org_kde_plasma_window_management_get_window(FManagement, AId);
  org_kde_plasma_window_add_listener(Proxy, &TPlasmaListeners::PlasmaWindow, this);
  // State 0 until the first StateChanged, so a new window does not yet count as active or full
  // screen.
  FWindows[Proxy] = TWindow{Proxy, 0};
}

void TPlasmaWindowList::RemoveWindow(org_kde_plasma_window* AProxy) {
  // The proxy is destroyed only if it was still listed, so it is not destroyed twice.
  if (FWindows.erase(AProxy) > 0) {
    org_kde_plasma_window_destroy(AProxy);
  }
}

// Proxies go before the display they belong to. The null FDisplay left at the end makes a repeated
// call harmless, as when the destructor follows a lost connection.
void TPlasmaWindowList::Disconnect() {
  if (!FDisplay) {
    return;
  }
  // Dropped later: this may run inside the notifier's own signal.
  if (FNotifier) {
    FNotifier->setEnabled(false);
    FNotifier->deleteLater();
    FNotifier = nullptr;
  }
  for (const auto& [Proxy, Window] : FWindows) {
    org_kde_plasma_window_destroy(Proxy);
  }
  FWindows.clear();
  if (FSync) {
    wl_callback_destroy(FSync);
    FSync = nullptr;
  }
  if (FManagement) {
    org_kde_plasma_window_management_destroy(FManagement);
    FManagement = nullptr;
  }
  if (FRegistry) {
    wl_registry_destroy(FRegistry);
    FRegistry = nullptr;
  }
  wl_display_disconnect(FDisplay);
  FDisplay = nullptr;
  FListed = false;
}
