#include "TX11Source.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/scrnsaver.h>

namespace {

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
  // 2.2 for touches; the server answers with what it has.
  int Major = 2;
  int Minor = 2;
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
  // A touch screen moves the pointer without raw motion.
  if (Major > 2 || Minor >= 2) {
    XISetMask(Bits, XI_RawTouchBegin);
    XISetMask(Bits, XI_RawTouchUpdate);
  }
  XISelectEvents(ADisplay, DefaultRootWindow(ADisplay), &Mask, 1);
  XFlush(ADisplay);
  return true;
}

} // namespace

std::unique_ptr<TX11Source> TX11Source::Open(IActivitySink& ASink) {
  Display* X = XOpenDisplay(nullptr);
  if (!X) {
    return nullptr;
  }
  std::unique_ptr<TX11Source> Source(new TX11Source(ASink, X));
  Source->FRawEvents = SelectRawEvents(X);
  if (!Source->FRawEvents) {
    int Event = 0;
    int Error = 0;
    if (!XScreenSaverQueryExtension(X, &Event, &Error) ||
        !(Source->FInfo = XScreenSaverAllocInfo())) {
      return nullptr;
    }
  }
  return Source;
}

TX11Source::~TX11Source() {
  if (FInfo) {
    XFree(FInfo);
  }
  XCloseDisplay(FDisplay);
}

const char* TX11Source::Name() const {
  return FRawEvents ? "XInput2" : "XScreenSaver";
}

pollfd TX11Source::PrepareWait(int& ATimeoutMs) {
  // Events Xlib has already read from the connection would not wake poll().
  ATimeoutMs = XEventsQueued(FDisplay, QueuedAlready) > 0 ? 0 : FRawEvents ? -1 : IdleSampleMs;
  return {ConnectionNumber(FDisplay), POLLIN, 0};
}

bool TX11Source::Dispatch(short ARevents) {
  if (ARevents & (POLLERR | POLLHUP)) {
    return false;
  }
  // Raw motion arrives at the mouse's sample rate: drain everything, report once.
  bool Activity = false;
  while (XPending(FDisplay) > 0) {
    XEvent Event;
    XNextEvent(FDisplay, &Event);
    if (Event.xcookie.type == GenericEvent) {
      Activity = true;
    }
  }
  auto* Info = static_cast<XScreenSaverInfo*>(FInfo);
  if (Info && XScreenSaverQueryInfo(FDisplay, DefaultRootWindow(FDisplay), Info) &&
      Info->idle < static_cast<unsigned long>(IdleSampleMs)) {
    Activity = true;
  }
  if (Activity) {
    FSink.Input();
  }
  return true;
}
