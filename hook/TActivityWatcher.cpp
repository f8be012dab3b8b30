#include "TActivityWatcher.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/scrnsaver.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Without XInput2 the idle counter is read this often; it is the only fallback, and one second
// is as fine as the reports get anyway.
constexpr int IdleSampleMs = 1000;

bool SelectRawEvents(Display* ADisplay) {
  int Opcode = 0;
  int Event = 0;
  int Error = 0;
  if (!XQueryExtension(ADisplay, "XInputExtension", &Opcode, &Event, &Error)) {
    return false;
  }
  int Major = 2;
  int Minor = 1;
  if (XIQueryVersion(ADisplay, &Major, &Minor) != Success) {
    return false;
  }
  unsigned char Bits[XIMaskLen(XI_LASTEVENT)] = {};
  XIEventMask Mask;
  Mask.deviceid = XIAllMasterDevices;
  Mask.mask_len = sizeof(Bits);
  Mask.mask = Bits;
  XISetMask(Bits, XI_RawKeyPress);
  XISetMask(Bits, XI_RawButtonPress);
  XISetMask(Bits, XI_RawMotion);
  XISelectEvents(ADisplay, DefaultRootWindow(ADisplay), &Mask, 1);
  XFlush(ADisplay);
  return true;
}

} // namespace

TActivityWatcher::TActivityWatcher(TPost APost, std::uintptr_t AWindow, unsigned AMessage)
    : FPost(APost), FWindow(AWindow), FMessage(AMessage) {}

TActivityWatcher::~TActivityWatcher() {
  if (FThread.joinable()) {
    FStop.store(true);
    const char Byte = 1;
    [[maybe_unused]] ssize_t Written = write(FWakeWrite, &Byte, 1);
    FThread.join();
  }
  if (FWakeRead >= 0) {
    close(FWakeRead);
    close(FWakeWrite);
  }
  if (FDisplay) {
    XCloseDisplay(FDisplay);
  }
}

bool TActivityWatcher::Start() {
  int Pipe[2];
  if (pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    return false;
  }
  FWakeRead = Pipe[0];
  FWakeWrite = Pipe[1];
  FDisplay = XOpenDisplay(nullptr);
  if (!FDisplay) {
    return false;
  }
  FRawEvents = SelectRawEvents(FDisplay);
  if (!FRawEvents) {
    int Event = 0;
    int Error = 0;
    if (!XScreenSaverQueryExtension(FDisplay, &Event, &Error)) {
      return false;
    }
  }
  FThread = std::thread([this] { Run(); });
  return true;
}

void TActivityWatcher::Run() {
  if (FRawEvents) {
    RunRawEvents();
  } else {
    RunIdleCounter();
  }
}

void TActivityWatcher::Report() {
  const std::int64_t Now = NowMs();
  if (Now - FLastReport >= ReportIntervalMs) {
    FLastReport = Now;
    FPost(FWindow, FMessage, 0, 0);
  }
}

bool TActivityWatcher::Wait(int ATimeoutMs) {
  pollfd Fds[2] = {{ConnectionNumber(FDisplay), POLLIN, 0}, {FWakeRead, POLLIN, 0}};
  int Result = 0;
  do {
    Result = poll(Fds, 2, ATimeoutMs);
  } while (Result < 0 && errno == EINTR && !FStop.load());
  return !FStop.load() && !(Fds[0].revents & (POLLERR | POLLHUP));
}

void TActivityWatcher::RunRawEvents() {
  while (!FStop.load()) {
    // Raw motion arrives at the mouse's sample rate: drain everything, report once.
    bool Activity = false;
    while (XPending(FDisplay) > 0) {
      XEvent Event;
      XNextEvent(FDisplay, &Event);
      if (Event.xcookie.type == GenericEvent) {
        Activity = true;
      }
    }
    if (Activity) {
      Report();
    }
    if (!Wait(-1)) {
      return;
    }
  }
}

void TActivityWatcher::RunIdleCounter() {
  XScreenSaverInfo* Info = XScreenSaverAllocInfo();
  if (!Info) {
    return;
  }
  while (!FStop.load()) {
    if (XScreenSaverQueryInfo(FDisplay, DefaultRootWindow(FDisplay), Info) &&
        Info->idle < static_cast<unsigned long>(IdleSampleMs)) {
      Report();
    }
    if (!Wait(IdleSampleMs)) {
      break;
    }
    while (XPending(FDisplay) > 0) {
      XEvent Event;
      XNextEvent(FDisplay, &Event);
    }
  }
  XFree(Info);
}
