#include "TDesktopPixels.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {
// Set while an attach is waited for: a server that cannot reach the segment (another machine's)
// answers with an error. Qt's connection reports Xlib errors to this handler only then.
bool AttachFailed = false;
int NoteAttachError(Display*, XErrorEvent*) {
  AttachFailed = true;
  return 0;
}
} // namespace

// A System V shared-memory segment the X server has attached. Marked for removal at once, so
// that it goes with the process however that ends.
class TDesktopPixels::TSegment : public TPixelMemory {
public:
  TSegment(TDesktopPixels& AOwner, std::size_t ABytes) : FOwner(AOwner), FBytes(ABytes) {
    FInfo.shmid = shmget(IPC_PRIVATE, ABytes, IPC_CREAT | 0600);
    if (FInfo.shmid < 0) {
      return;
    }
    void* Address = shmat(FInfo.shmid, nullptr, 0);
    shmctl(FInfo.shmid, IPC_RMID, nullptr);
    if (Address == reinterpret_cast<void*>(-1)) {
      return;
    }
    FInfo.shmaddr = static_cast<char*>(Address);
    FInfo.readOnly = True;
    if (!XShmAttach(AOwner.FDisplay, &FInfo)) {
      shmdt(FInfo.shmaddr);
      FInfo.shmaddr = nullptr;
      return;
    }
    FOwner.FSegments[Base()] = this;
  }
  ~TSegment() override {
    if (!FInfo.shmaddr) {
      return;
    }
    FOwner.FSegments.erase(Base());
    XShmDetach(FOwner.FDisplay, &FInfo);
    XFlush(FOwner.FDisplay);
    shmdt(FInfo.shmaddr);
  }
  bool Attached() const { return FInfo.shmaddr != nullptr; }
  std::uint32_t* Pixels() override { return reinterpret_cast<std::uint32_t*>(FInfo.shmaddr); }
  std::size_t Bytes() const override { return FBytes; }
  const unsigned char* Base() const {
    return reinterpret_cast<const unsigned char*>(FInfo.shmaddr);
  }
  XShmSegmentInfo& Info() const { return FInfo; }

private:
  TDesktopPixels& FOwner;
  std::size_t FBytes;
  mutable XShmSegmentInfo FInfo{};
};

TDesktopPixels::TDesktopPixels() {
  auto* X11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* Dpy = X11 ? X11->display() : nullptr;
  if (!Dpy || !XShmQueryExtension(Dpy)) {
    return;
  }
  const int ScreenNumber = DefaultScreen(Dpy);
  Visual* Vis = DefaultVisual(Dpy, ScreenNumber);
  const int ScreenDepth = DefaultDepth(Dpy, ScreenNumber);
  // The bitmap's rows are 0xFFRRGGBB in host order (little-endian here): a 24-bit TrueColor
  // screen of 32-bit pixels, least significant byte first.
  int Formats = 0;
  XPixmapFormatValues* Pixmaps = XListPixmapFormats(Dpy, &Formats);
  bool FourBytes = false;
  for (int I = 0; I < Formats; ++I) {
    FourBytes = FourBytes || (Pixmaps[I].depth == ScreenDepth && Pixmaps[I].bits_per_pixel == 32);
  }
  if (Pixmaps) {
    XFree(Pixmaps);
  }
  if (ScreenDepth != 24 || !FourBytes || ImageByteOrder(Dpy) != LSBFirst ||
      Vis->red_mask != 0xFF0000 || Vis->green_mask != 0xFF00 || Vis->blue_mask != 0xFF) {
    return;
  }
  FDisplay = Dpy;
  FVisual = Vis;
  FDepth = ScreenDepth;
  FGc = XCreateGC(Dpy, RootWindow(Dpy, ScreenNumber), 0, nullptr);
  XSetGraphicsExposures(Dpy, FGc, False);
}

TDesktopPixels::~TDesktopPixels() {
  if (FGc) {
    XFreeGC(FDisplay, FGc);
  }
}

std::unique_ptr<TPixelMemory> TDesktopPixels::Allocate(std::size_t ABytes) {
  if (!FDisplay || ABytes == 0) {
    return nullptr;
  }
  AttachFailed = false;
  XErrorHandler Before = XSetErrorHandler(NoteAttachError);
  auto Segment = std::make_unique<TSegment>(*this, ABytes);
  // The attach reaches the server before any put from the segment.
  XSync(FDisplay, False);
  XSetErrorHandler(Before);
  if (!Segment->Attached() || AttachFailed) {
    return nullptr;
  }
  return Segment;
}

const TDesktopPixels::TSegment* TDesktopPixels::SegmentOf(const std::uint32_t* APixels) const {
  const auto* Byte = reinterpret_cast<const unsigned char*>(APixels);
  auto It = FSegments.upper_bound(Byte);
  if (It == FSegments.begin()) {
    return nullptr;
  }
  --It;
  return Byte < It->first + It->second->Bytes() ? It->second : nullptr;
}

void TDesktopPixels::Put(QWidget& AWindow, const TBitmap& ABitmap, const TRect& ASource,
                         TPoint ATo) {
  const int L = std::max(ASource.Left, 0);
  const int T = std::max(ASource.Top, 0);
  const int R = std::min(ASource.Right, ABitmap.Width());
  const int B = std::min(ASource.Bottom, ABitmap.Height());
  if (!FDisplay || L >= R || T >= B) {
    return;
  }
  const int ToX = ATo.X + (L - ASource.Left);
  const int ToY = ATo.Y + (T - ASource.Top);
  const Window Target = Window(AWindow.winId());
  auto* Data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(ABitmap.ScanLine(0)));
  auto* Vis = static_cast<Visual*>(FVisual);
  if (const TSegment* Segment = SegmentOf(ABitmap.ScanLine(0))) {
    XImage* Image =
        XShmCreateImage(FDisplay, Vis, unsigned(FDepth), ZPixmap, Data, &Segment->Info(),
                        unsigned(ABitmap.Width()), unsigned(ABitmap.Height()));
    if (Image) {
      XShmPutImage(FDisplay, Target, FGc, Image, L, T, ToX, ToY, unsigned(R - L), unsigned(B - T),
                   False);
      Image->data = nullptr;
      XDestroyImage(Image);
    }
  } else {
    XImage* Image =
        XCreateImage(FDisplay, Vis, unsigned(FDepth), ZPixmap, 0, Data, unsigned(ABitmap.Width()),
                     unsigned(ABitmap.Height()), 32, ABitmap.Width() * 4);
    if (Image) {
      XPutImage(FDisplay, Target, FGc, Image, L, T, ToX, ToY, unsigned(R - L), unsigned(B - T));
      Image->data = nullptr;
      XDestroyImage(Image);
    }
  }
  // Once the server answers, it has copied the pixels: the bitmap may be drawn on again. The
  // thread sleeps meanwhile, as for the sync Qt makes before painting into its backing store.
  XSync(FDisplay, False);
}

void TDesktopPixels::FillBlack(QWidget& AWindow, const TRect& ARect) {
  if (!FDisplay || ARect.Width() <= 0 || ARect.Height() <= 0) {
    return;
  }
  XSetForeground(FDisplay, FGc, BlackPixel(FDisplay, DefaultScreen(FDisplay)));
  XFillRectangle(FDisplay, Window(AWindow.winId()), FGc, ARect.Left, ARect.Top,
                 unsigned(ARect.Width()), unsigned(ARect.Height()));
  // Xlib keeps the request in its own buffer, which Qt's event loop does not flush: without a
  // flush, a fill shown with nothing after it reached the screen only with some later request.
  XFlush(FDisplay);
}
