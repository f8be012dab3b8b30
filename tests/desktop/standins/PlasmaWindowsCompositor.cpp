// A stand-in Wayland compositor that lists its windows as KWin does to a trusted client
// (org_kde_plasma_window_management, version 4): each window a client asks for gets its state
// flags and then initial_state; later changes come as state_changed, a closed window as
// unmapped. The windows are told on the FIFO named on the command line, a line each:
//   map ID FLAGS     a window is mapped with those state flags (a decimal bitfield)
//   state ID FLAGS   its flags change
//   unmap ID         it is closed
// Usage: PlasmaWindowsCompositor SOCKET-NAME FIFO (in XDG_RUNTIME_DIR).
#include "plasma-window-management-server-protocol.h"

#include <cstdio>
#include <fcntl.h>
#include <list>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <wayland-server.h>

namespace {

struct TWindow {
  unsigned Flags = 0;
  std::list<wl_resource*> Resources; // one per client that asked for it
};

std::map<unsigned, TWindow> GWindows;
std::list<wl_resource*> GManagers;
std::string GPending; // a FIFO line not yet whole

// A client's requests about a window change nothing here.
void NoOp(wl_client*, wl_resource*) {}
void SetState(wl_client*, wl_resource*, unsigned, unsigned) {}
void SetDesktop(wl_client*, wl_resource*, unsigned) {}
void MinimizedGeometry(wl_client*, wl_resource*, wl_resource*, unsigned, unsigned, unsigned,
                       unsigned) {}
void WithObject(wl_client*, wl_resource*, wl_resource*) {}
void GetIcon(wl_client*, wl_resource*, int) {}
void WithText(wl_client*, wl_resource*, const char*) {}
void Destroy(wl_client*, wl_resource* AResource) {
  wl_resource_destroy(AResource);
}

const struct org_kde_plasma_window_interface WindowImplementation = {
    &SetState, &SetDesktop, &MinimizedGeometry, &WithObject, &NoOp,
    &NoOp,     &NoOp,       &Destroy,           &GetIcon,    &WithText,
    &NoOp,     &WithText,   &WithText,          &WithText,   &WithObject};

void WindowGone(wl_resource* AResource) {
  for (auto& [Id, Window] : GWindows) {
    Window.Resources.remove(AResource);
  }
}

void ShowDesktop(wl_client*, wl_resource*, unsigned) {}

void GetWindow(wl_client* AClient, wl_resource* AManager, unsigned ANewId, unsigned AWindowId) {
  wl_resource* Resource = wl_resource_create(AClient, &org_kde_plasma_window_interface,
                                             wl_resource_get_version(AManager), ANewId);
  wl_resource_set_implementation(Resource, &WindowImplementation, nullptr, &WindowGone);
  const auto Found = GWindows.find(AWindowId);
  if (Found == GWindows.end()) {
    org_kde_plasma_window_send_unmapped(Resource); // closed before it was asked for
  } else {
    org_kde_plasma_window_send_state_changed(Resource, Found->second.Flags);
    Found->second.Resources.push_back(Resource);
  }
  org_kde_plasma_window_send_initial_state(Resource);
}

void GetWindowByUuid(wl_client*, wl_resource*, unsigned, const char*) {}

const struct org_kde_plasma_window_management_interface ManagementImplementation = {
    &ShowDesktop, &GetWindow, &GetWindowByUuid};

void ManagerGone(wl_resource* AResource) {
  GManagers.remove(AResource);
}

void BindManagement(wl_client* AClient, void*, unsigned AVersion, unsigned AId) {
  wl_resource* Manager = wl_resource_create(AClient, &org_kde_plasma_window_management_interface,
                                            static_cast<int>(AVersion), AId);
  wl_resource_set_implementation(Manager, &ManagementImplementation, nullptr, &ManagerGone);
  GManagers.push_back(Manager);
  org_kde_plasma_window_management_send_show_desktop_changed(Manager, 0);
  for (const auto& [Id, Window] : GWindows) {
    org_kde_plasma_window_management_send_window(Manager, Id);
  }
}

void Command(const std::string& ALine) {
  std::istringstream In(ALine);
  std::string Verb;
  unsigned Id = 0;
  unsigned Flags = 0;
  In >> Verb >> Id >> Flags;
  if (Verb == "map") {
    GWindows[Id].Flags = Flags;
    for (wl_resource* Manager : GManagers) {
      org_kde_plasma_window_management_send_window(Manager, Id);
    }
  } else if (Verb == "state" && GWindows.count(Id)) {
    GWindows[Id].Flags = Flags;
    for (wl_resource* Resource : GWindows[Id].Resources) {
      org_kde_plasma_window_send_state_changed(Resource, Flags);
    }
  } else if (Verb == "unmap" && GWindows.count(Id)) {
    for (wl_resource* Resource : GWindows[Id].Resources) {
      org_kde_plasma_window_send_unmapped(Resource);
    }
    GWindows.erase(Id);
  }
}

int InputArrived(int AFd, unsigned, void*) {
  char Buffer[256];
  ssize_t Read;
  while ((Read = read(AFd, Buffer, sizeof(Buffer))) > 0) {
    GPending.append(Buffer, static_cast<std::size_t>(Read));
  }
  std::size_t End;
  while ((End = GPending.find('\n')) != std::string::npos) {
    Command(GPending.substr(0, End));
    GPending.erase(0, End + 1);
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOCKET-NAME FIFO\n", argv[0]);
    return 2;
  }
  wl_display* Display = wl_display_create();
  // Read and write, so that the FIFO never reads as ended when a writer closes it.
  const int Input = open(argv[2], O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (!Display || Input < 0 || wl_display_add_socket(Display, argv[1]) != 0) {
    std::perror("PlasmaWindowsCompositor");
    return 1;
  }
  wl_global_create(Display, &org_kde_plasma_window_management_interface, 4, nullptr,
                   &BindManagement);
  wl_event_loop_add_fd(wl_display_get_event_loop(Display), Input, WL_EVENT_READABLE, &InputArrived,
                       nullptr);
  wl_display_run(Display);
  wl_display_destroy(Display);
  return 0;
}
