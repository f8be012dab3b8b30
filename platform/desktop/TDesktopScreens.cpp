#include "TDesktopScreens.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <cstdlib>
#include <optional>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

namespace {

// The native bounds a window was last placed at.
constexpr const char* NativeBoundsProperty = "MvNativeBounds";

QRect NativeGeometry(const QScreen* AScreen) {
  return AScreen->handle() ? AScreen->handle()->geometry() : AScreen->geometry();
}

QPoint PrimaryOrigin() {
  const QScreen* Primary = QGuiApplication::primaryScreen();
  return Primary ? NativeGeometry(Primary).topLeft() : QPoint();
}

TRect ToRect(const QRect& ANative, const QPoint& AOrigin) {
  const QRect R = ANative.translated(-AOrigin);
  return {R.left(), R.top(), R.left() + R.width(), R.top() + R.height()};
}

// The screen holding ANative's top-left corner, else the one it overlaps most, else the primary.
QScreen* ScreenFor(const QRect& ANative) {
  QScreen* Best = QGuiApplication::primaryScreen();
  qint64 BestArea = 0;
  for (QScreen* Each : QGuiApplication::screens()) {
    const QRect Geometry = NativeGeometry(Each);
    if (Geometry.contains(ANative.topLeft())) {
      return Each;
    }
    const QRect Common = Geometry.intersected(ANative);
    const qint64 Area = qint64(Common.width()) * Common.height();
    if (Area > BestArea) {
      Best = Each;
      BestArea = Area;
    }
  }
  return Best;
}

} // namespace

TDesktopScreens::TDesktopScreens() {
  if (!qGuiApp) {
    return;
  }
  for (QScreen* Each : QGuiApplication::screens()) {
    Watch(Each);
  }
  connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* AScreen) {
    Watch(AScreen);
    Changed();
  });
  connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { Changed(); });
  connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { Changed(); });
  // Qt updates a monitor that moved or changed size (RandR 1.5) in place without telling its
  // QScreen, so no signal comes. Qt reads the monitors again when the root window is
  // reconfigured: that event tells of it.
  auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (X11 && X11->display()) {
    FRoot = DefaultRootWindow(X11->display());
    qGuiApp->installNativeEventFilter(this);
  }
  FReported = Monitors();
}

bool TDesktopScreens::nativeEventFilter(const QByteArray& AEventType, void* AMessage, qintptr*) {
  if (AEventType == "xcb_generic_event_t" &&
      (static_cast<xcb_generic_event_t*>(AMessage)->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY &&
      static_cast<xcb_configure_notify_event_t*>(AMessage)->window == FRoot) {
    // Looked at once Qt has handled the event and read the new monitors.
    QMetaObject::invokeMethod(
        this, [this] { Changed(); }, Qt::QueuedConnection);
  }
  return false;
}

void TDesktopScreens::Watch(QScreen* AScreen) {
  connect(AScreen, &QScreen::geometryChanged, this, [this] { Changed(); });
}

void TDesktopScreens::Changed() {
  std::vector<TRect> Now = Monitors();
  if (Now == FReported) {
    return;
  }
  FReported = std::move(Now);
  if (FOnChange) {
    FOnChange();
  }
}

std::vector<TRect> TDesktopScreens::Monitors() {
  std::vector<TRect> Result;
  QScreen* Primary = QGuiApplication::primaryScreen();
  if (!Primary) {
    return Result;
  }
  const QPoint Origin = NativeGeometry(Primary).topLeft();
  Result.push_back(ToRect(NativeGeometry(Primary), Origin));
  for (QScreen* Each : QGuiApplication::screens()) {
    if (Each != Primary) {
      Result.push_back(ToRect(NativeGeometry(Each), Origin));
    }
  }
  return Result;
}

void TDesktopScreens::PlaceWindow(QWidget& AWindow, const TRect& ABounds) {
  const QRect Native =
      QRect(ABounds.Left, ABounds.Top, std::max(ABounds.Width(), 1), std::max(ABounds.Height(), 1))
          .translated(PrimaryOrigin());
  if (QScreen* Target = ScreenFor(Native)) {
    AWindow.setScreen(Target);
  }
  AWindow.winId();
  QWindow* Handle = AWindow.windowHandle();
  if (!Handle || !Handle->handle()) {
    AWindow.setGeometry(Native);
    return;
  }
  // Qt's geometry first (rounded to its own pixels), then the exact native one; Qt reads the
  // native geometry back as the same rounded value, so showing the window leaves it in place.
  // The window's own setGeometry also tells the window manager that the place is given.
  const QRect Logical = QHighDpi::fromNativeWindowGeometry(Native, Handle);
  AWindow.setGeometry(Logical);
  Handle->setGeometry(Logical);
  Handle->handle()->setGeometry(Native);
  AWindow.setProperty(NativeBoundsProperty, Native);
  AWindow.installEventFilter(this);
  KeepExactSize(AWindow);
}

void TDesktopScreens::CoverMonitor(QWidget& AWindow, const TRect& AMonitor) {
  if (AWindow.windowState() & Qt::WindowFullScreen) {
    if (WindowBounds(AWindow) == AMonitor) {
      return;
    }
    AWindow.setWindowState(AWindow.windowState() & ~Qt::WindowFullScreen);
  }
  // Placed first: the window manager makes a window full screen on the monitor it lies on.
  // Maximised or kept above, it would still leave GNOME's top bar and Plasma's panel in view.
  PlaceWindow(AWindow, AMonitor);
  AWindow.setWindowState(AWindow.windowState() | Qt::WindowFullScreen);
}

bool TDesktopScreens::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // The show event comes before Qt maps the window and writes its hints: act just after.
  if (AEvent->type() == QEvent::Show && AWatched->isWidgetType()) {
    QMetaObject::invokeMethod(
        this,
        [this, Window = QPointer<QWidget>(static_cast<QWidget*>(AWatched))] {
          if (Window) {
            KeepExactSize(*Window);
          }
        },
        Qt::QueuedConnection);
  }
  return false;
}

void TDesktopScreens::KeepExactSize(QWidget& AWindow) {
  // At a scale factor Qt asks the window manager for sizes in steps of the factor (its resize
  // increment), so a window of odd native size would be cut by a pixel. Qt writes its hints
  // whenever it shows the window: replace them, then ask for the exact bounds again.
  const QRect Native = AWindow.property(NativeBoundsProperty).toRect();
  auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (Native.isEmpty() || !X11 || !X11->display() || AWindow.devicePixelRatioF() == 1.0) {
    return;
  }
  Display* X = X11->display();
  XSizeHints Hints{};
  Hints.flags = USPosition | USSize | PPosition | PSize;
  Hints.x = Native.x();
  Hints.y = Native.y();
  Hints.width = Native.width();
  Hints.height = Native.height();
  const Window Id = Window(AWindow.winId());
  XSetWMNormalHints(X, Id, &Hints);
  XMoveResizeWindow(X, Id, Native.x(), Native.y(), unsigned(Native.width()),
                    unsigned(Native.height()));
  XFlush(X);
}

TRect TDesktopScreens::WindowBounds(QWidget& AWindow) {
  const QWindow* Handle = AWindow.windowHandle();
  if (!Handle || !Handle->handle()) {
    const QRect G = AWindow.geometry();
    return {G.left(), G.top(), G.left() + G.width(), G.top() + G.height()};
  }
  // Qt learns of a window manager's moves from events and can keep a stale place after a quick
  // reparent and move; the server's own answer is the place the user sees.
  auto* X11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (xcb_connection_t* Connection = X11 ? X11->connection() : nullptr) {
    const auto Id = xcb_window_t(Handle->winId());
    xcb_get_geometry_reply_t* Size =
        xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, Id), nullptr);
    xcb_translate_coordinates_reply_t* Place =
        Size ? xcb_translate_coordinates_reply(
                   Connection, xcb_translate_coordinates(Connection, Id, Size->root, 0, 0), nullptr)
             : nullptr;
    const std::optional<QRect> Native =
        Place ? std::optional(QRect(Place->dst_x, Place->dst_y, Size->width, Size->height))
              : std::nullopt;
    std::free(Place);
    std::free(Size);
    if (Native) {
      return ToRect(*Native, PrimaryOrigin());
    }
  }
  return ToRect(Handle->handle()->geometry(), PrimaryOrigin());
}

TDesktopPixels& TDesktopScreens::Pixels() {
  if (!FPixels) {
    FPixels = std::make_unique<TDesktopPixels>();
  }
  return *FPixels;
}

std::unique_ptr<TPixelMemory> TDesktopScreens::ShownPixels(std::size_t ABytes) {
  return Pixels().Allocate(ABytes);
}

bool TDesktopScreens::ShowsPixels() {
  return Pixels().Available();
}

void TDesktopScreens::ShowPixels(QWidget& AWindow, const TBitmap& ABitmap, const TRect& ASource,
                                 TPoint ATo) {
  Pixels().Put(AWindow, ABitmap, ASource, ATo);
}

void TDesktopScreens::ShowBlack(QWidget& AWindow, const TRect& ARect) {
  Pixels().FillBlack(AWindow, ARect);
}
