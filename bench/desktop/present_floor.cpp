// The floor of presenting: the cheapest way this platform has to put a full frame of new pixels
// on the X server. A window of the screen's size, and every 30 ms one full-screen frame written
// into a shared-memory image (memset, a new value each time) and put with MIT-SHM
// (XShmPutImage), waiting for the server's completion event before the image is written again.
// Prints its own CPU time per second run and the X server's (the pid given), and the intervals
// between its frames, which show what the machine's load does to a 30 ms tick, and its wake-ups
// (voluntary context switches) per second.
//   present_floor SECONDS XSERVER_PID
#include "ProcStat.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double Seconds(clockid_t AClock) {
  timespec Now{};
  clock_gettime(AClock, &Now);
  return double(Now.tv_sec) + double(Now.tv_nsec) / 1e9;
}

void AddMs(timespec& ATime, long AMs) {
  ATime.tv_nsec += AMs * 1000000L;
  while (ATime.tv_nsec >= 1000000000L) {
    ATime.tv_nsec -= 1000000000L;
    ++ATime.tv_sec;
  }
}

} // namespace

int main(int argc, char** argv) {
  const double Duration = argc > 1 ? std::atof(argv[1]) : 20.0;
  const pid_t Server = argc > 2 ? pid_t(std::atoi(argv[2])) : 0;
  Display* Dpy = XOpenDisplay(nullptr);
  if (!Dpy || !XShmQueryExtension(Dpy)) {
    std::fprintf(stderr, "present_floor: no X display with MIT-SHM\n");
    return 1;
  }
  const int ScreenNumber = DefaultScreen(Dpy);
  const int W = DisplayWidth(Dpy, ScreenNumber);
  const int H = DisplayHeight(Dpy, ScreenNumber);
  Visual* Vis = DefaultVisual(Dpy, ScreenNumber);
  const int ScreenDepth = DefaultDepth(Dpy, ScreenNumber);
  XSetWindowAttributes Attributes{};
  Attributes.override_redirect = True;
  Attributes.background_pixel = BlackPixel(Dpy, ScreenNumber);
  const Window Win =
      XCreateWindow(Dpy, RootWindow(Dpy, ScreenNumber), 0, 0, unsigned(W), unsigned(H), 0,
                    ScreenDepth, InputOutput, Vis, CWOverrideRedirect | CWBackPixel, &Attributes);
  XMapRaised(Dpy, Win);
  const GC Gc = XCreateGC(Dpy, Win, 0, nullptr);

  XShmSegmentInfo Segment{};
  XImage* Image = XShmCreateImage(Dpy, Vis, unsigned(ScreenDepth), ZPixmap, nullptr, &Segment,
                                  unsigned(W), unsigned(H));
  const std::size_t Bytes = std::size_t(Image->bytes_per_line) * std::size_t(H);
  Segment.shmid = shmget(IPC_PRIVATE, Bytes, IPC_CREAT | 0600);
  Segment.shmaddr = Image->data = static_cast<char*>(shmat(Segment.shmid, nullptr, 0));
  Segment.readOnly = False;
  XShmAttach(Dpy, &Segment);
  XSync(Dpy, False);
  shmctl(Segment.shmid, IPC_RMID, nullptr); // freed once both sides detach
  const int Completion = XShmGetEventBase(Dpy) + ShmCompletion;

  const double CpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  const double ServerStart = ProcessCpuSeconds(Server);
  const double WallStart = Seconds(CLOCK_MONOTONIC);
  rusage UsageStart{};
  getrusage(RUSAGE_SELF, &UsageStart);
  timespec Next{};
  clock_gettime(CLOCK_MONOTONIC, &Next);
  long Frames = 0;
  std::vector<double> Gaps;
  double Last = -1;
  while (Seconds(CLOCK_MONOTONIC) - WallStart < Duration) {
    const double Now = Seconds(CLOCK_MONOTONIC);
    if (Last >= 0) {
      Gaps.push_back((Now - Last) * 1000);
    }
    Last = Now;
    std::memset(Image->data, int(Frames & 0xFF), Bytes);
    XShmPutImage(Dpy, Win, Gc, Image, 0, 0, 0, 0, unsigned(W), unsigned(H), True);
    XFlush(Dpy);
    XEvent Event;
    do {
      XNextEvent(Dpy, &Event);
    } while (Event.type != Completion);
    ++Frames;
    // As Qt's precise timers: every 30 ms, or 30 ms from now once a tick is behind.
    AddMs(Next, 30);
    timespec Current{};
    clock_gettime(CLOCK_MONOTONIC, &Current);
    if (Next.tv_sec < Current.tv_sec ||
        (Next.tv_sec == Current.tv_sec && Next.tv_nsec < Current.tv_nsec)) {
      Next = Current;
      AddMs(Next, 30);
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &Next, nullptr);
  }
  const double Wall = Seconds(CLOCK_MONOTONIC) - WallStart;
  const double Cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - CpuStart;
  const double ServerCpu = ProcessCpuSeconds(Server) - ServerStart;
  rusage UsageEnd{};
  getrusage(RUSAGE_SELF, &UsageEnd);
  const double WakeUps = double(UsageEnd.ru_nvcsw - UsageStart.ru_nvcsw);
  std::sort(Gaps.begin(), Gaps.end());
  const auto At = [&](double AShare) {
    return Gaps.empty() ? 0.0 : Gaps[std::size_t(AShare * double(Gaps.size() - 1))];
  };
  std::printf("floor %dx%d: %ld frames in %.1f s; CPU per second: floor %.4f s, X server %.4f s, "
              "both %.4f s; ticks p50 %.2f ms, p99 %.2f ms, max %.2f ms; wake-ups per second "
              "%.1f; peak RSS %.1f MiB\n",
              W, H, Frames, Wall, Cpu / Wall, ServerCpu / Wall, (Cpu + ServerCpu) / Wall, At(0.5),
              At(0.99), At(1.0), WakeUps / Wall, PeakRssMiB());
  XShmDetach(Dpy, &Segment);
  shmdt(Segment.shmaddr);
  Image->data = nullptr;
  XDestroyImage(Image);
  XCloseDisplay(Dpy);
  return 0;
}
