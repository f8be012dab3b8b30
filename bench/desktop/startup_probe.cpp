// The time from exec to the tray icon: starts the command and waits, on the X server's events,
// for a window of that process carrying _XEMBED_INFO (a tray icon) to be reparented out of the
// root window into the tray. Prints the milliseconds, then ends the process.
//   startup_probe TIMEOUT_SECONDS COMMAND [ARGUMENTS...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double NowMs() {
  timespec Time{};
  clock_gettime(CLOCK_MONOTONIC, &Time);
  return double(Time.tv_sec) * 1e3 + double(Time.tv_nsec) / 1e6;
}

long CardinalOf(Display* ADisplay, Window AWindow, Atom AProperty) {
  Atom Type = None;
  int Format = 0;
  unsigned long Count = 0;
  unsigned long After = 0;
  unsigned char* Data = nullptr;
  long Value = -1;
  if (XGetWindowProperty(ADisplay, AWindow, AProperty, 0, 1, False, AnyPropertyType, &Type, &Format,
                         &Count, &After, &Data) == Success &&
      Data != nullptr && Count == 1 && Format == 32) {
    Value = *reinterpret_cast<long*>(Data);
  }
  if (Data != nullptr) {
    XFree(Data);
  }
  return Value;
}

bool HasProperty(Display* ADisplay, Window AWindow, Atom AProperty) {
  int Count = 0;
  Atom* Properties = XListProperties(ADisplay, AWindow, &Count);
  bool Found = false;
  for (int I = 0; I < Count; ++I) {
    Found = Found || Properties[I] == AProperty;
  }
  if (Properties != nullptr) {
    XFree(Properties);
  }
  return Found;
}

int IgnoreErrors(Display*, XErrorEvent*) {
  return 0; // a window may be gone by the time it is looked at
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_probe TIMEOUT_SECONDS COMMAND [ARGUMENTS...]\n");
    return 2;
  }
  Display* Dpy = XOpenDisplay(nullptr);
  if (Dpy == nullptr) {
    std::fprintf(stderr, "startup_probe: no X display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  const Window Root = DefaultRootWindow(Dpy);
  const Atom Pid = XInternAtom(Dpy, "_NET_WM_PID", False);
  const Atom Embed = XInternAtom(Dpy, "_XEMBED_INFO", False);
  XSelectInput(Dpy, Root, SubstructureNotifyMask);
  XSync(Dpy, False);

  const double Start = NowMs();
  const pid_t Child = fork();
  if (Child == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  const double Limit = Start + std::atof(argv[1]) * 1000;
  double Found = -1;
  while (Found < 0 && NowMs() < Limit) {
    if (XPending(Dpy) == 0) {
      pollfd Fd{ConnectionNumber(Dpy), POLLIN, 0};
      if (poll(&Fd, 1, int(Limit - NowMs()) + 1) < 0 && errno != EINTR) {
        break;
      }
      continue;
    }
    XEvent Event;
    XNextEvent(Dpy, &Event);
    if (Event.type == ReparentNotify && Event.xreparent.parent != Root &&
        CardinalOf(Dpy, Event.xreparent.window, Pid) == Child &&
        HasProperty(Dpy, Event.xreparent.window, Embed)) {
      Found = NowMs() - Start;
    }
  }
  kill(Child, SIGTERM);
  waitpid(Child, nullptr, 0);
  XCloseDisplay(Dpy);
  if (Found < 0) {
    std::fprintf(stderr, "startup_probe: no tray icon of %s\n", argv[2]);
    return 1;
  }
  std::printf("%.2f\n", Found);
  return 0;
}
