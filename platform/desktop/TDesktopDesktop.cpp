#include "TDesktopDesktop.h"

#include "TDesktopHook.h"
#include "TDesktopMessages.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <qpa/qplatformscreen.h>

#include <algorithm>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Requests about other clients' windows may name a window that is gone; such an error must not
// end the program (Xlib's default handler exits).
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

// Reads one 32-bit-format property of AWindow; false when it is missing or has another type.
bool ReadWindowList(Display* ADisplay, Window AWindow, const char* AName, Atom AType,
                    std::vector<unsigned long>& AValues) {
  Atom ActualType = 0;
  int Format = 0;
  unsigned long Count = 0;
  unsigned long After = 0;
  unsigned char* Data = nullptr;
  const Atom Property = XInternAtom(ADisplay, AName, False);
  if (XGetWindowProperty(ADisplay, AWindow, Property, 0, 64, False, AType, &ActualType, &Format,
                         &Count, &After, &Data) != Success) {
    return false;
  }
  AValues.clear();
  if (Data && ActualType == AType && Format == 32) {
    const auto* Values = reinterpret_cast<const unsigned long*>(Data);
    AValues.assign(Values, Values + Count);
  }
  if (Data) {
    XFree(Data);
  }
  return !AValues.empty();
}

} // namespace

TDesktopDesktop::~TDesktopDesktop() {
  if (FDisplay) {
    XCloseDisplay(FDisplay);
  }
}

Display* TDesktopDesktop::XDisplay() {
  if (!FDisplayTried) {
    FDisplayTried = true;
    XSetErrorHandler(IgnoreXError);
    FDisplay = XOpenDisplay(nullptr);
  }
  return FDisplay;
}

namespace {
// The primary screen's size in its native pixels, exact also at a fractional scale factor.
QSize PrimaryNativeSize() {
  const QScreen* Primary = QGuiApplication::primaryScreen();
  if (!Primary) {
    return {};
  }
  return Primary->handle() ? Primary->handle()->geometry().size() : Primary->geometry().size();
}
} // namespace

int TDesktopDesktop::ScreenWidth() {
  return PrimaryNativeSize().width();
}

int TDesktopDesktop::ScreenHeight() {
  return PrimaryNativeSize().height();
}

bool TDesktopDesktop::GetCursorPos(TPoint& APos) {
  if (!QGuiApplication::primaryScreen()) {
    return false;
  }
  const QPoint Pos = QCursor::pos();
  APos = TPoint{Pos.x(), Pos.y()};
  return true;
}

bool TDesktopDesktop::SampleCursorPos(TPoint& APos) {
  // Every sample reads the position, so a pointer moved by a program or a remote desktop, which
  // no input hook sees, still counts. In the sample's steady rhythm the read was asked for ahead
  // and waits in the socket; else it is read now on the desktop's own X connection (asking
  // through Qt's would wake its event reader thread too). Without an X server, Qt's idea of it.
  if (FPointerSampler.TakeReadAhead(APos)) {
    return true;
  }
  ::Display* X = XDisplay();
  if (!X) {
    return GetCursorPos(APos);
  }
  Window Root = 0;
  Window Child = 0;
  int RootX = 0;
  int RootY = 0;
  int WindowX = 0;
  int WindowY = 0;
  unsigned Buttons = 0;
  if (!XQueryPointer(X, DefaultRootWindow(X), &Root, &Child, &RootX, &RootY, &WindowX, &WindowY,
                     &Buttons)) {
    return GetCursorPos(APos); // the pointer is on another X screen
  }
  APos = TPoint{RootX, RootY};
  return true;
}

TWindowHandle TDesktopDesktop::GetForegroundWindow() {
  ::Display* X = XDisplay();
  if (!X) {
    return 0;
  }
  std::vector<unsigned long> Active;
  if (!ReadWindowList(X, DefaultRootWindow(X), "_NET_ACTIVE_WINDOW", XA_WINDOW, Active)) {
    return 0;
  }
  // Our own windows are known by their X window id, so the number is our handle as it is.
  return static_cast<TWindowHandle>(Active.front());
}

bool TDesktopDesktop::WindowHasState(TWindowHandle AWindow, const char* AState) {
  ::Display* X = XDisplay();
  std::vector<unsigned long> States;
  if (!X || !ReadWindowList(X, AWindow, "_NET_WM_STATE", XA_ATOM, States)) {
    return false;
  }
  const Atom Wanted = XInternAtom(X, AState, False);
  return std::find(States.begin(), States.end(), Wanted) != States.end();
}

bool TDesktopDesktop::IsDesktopOrDock(unsigned long AWindow) {
  ::Display* X = XDisplay();
  std::vector<unsigned long> Types;
  if (!ReadWindowList(X, AWindow, "_NET_WM_WINDOW_TYPE", XA_ATOM, Types)) {
    return false;
  }
  const Atom DesktopType = XInternAtom(X, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
  const Atom DockType = XInternAtom(X, "_NET_WM_WINDOW_TYPE_DOCK", False);
  for (unsigned long Type : Types) {
    if (Type == DesktopType || Type == DockType) {
      return true;
    }
  }
  return false;
}

void TDesktopDesktop::SendMinimizeCommand(TWindowHandle AWindow) {
  if (AWindow == 0) {
    return;
  }
  if (FMessages.IsOurWindow(AWindow)) {
    FMessages.SendMessage(AWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return;
  }
  ::Display* X = XDisplay();
  if (!X || AWindow == DefaultRootWindow(X) || IsDesktopOrDock(AWindow)) {
    return;
  }
  // The iconify request goes to the window manager as a client message on the root window; the
  // target client takes no part, so a hung application cannot make us wait.
  XIconifyWindow(X, static_cast<Window>(AWindow), DefaultScreen(X));
  XFlush(X);
}

void TDesktopDesktop::SetForegroundWindow(TWindowHandle AWindow) {
  if (QWidget* Widget = FMessages.WidgetOf(AWindow)) {
    Widget->raise();
    Widget->activateWindow();
    // Window managers may take an application's own request for focus stealing; the request
    // below, as a pager sends it, is honoured.
  }
  ::Display* X = XDisplay();
  if (!X || AWindow == 0) {
    return;
  }
  XEvent Event{};
  Event.xclient.type = ClientMessage;
  Event.xclient.window = static_cast<Window>(AWindow);
  Event.xclient.message_type = XInternAtom(X, "_NET_ACTIVE_WINDOW", False);
  Event.xclient.format = 32;
  Event.xclient.data.l[0] = 2; // source: a pager, so the window manager does not refuse it
  Event.xclient.data.l[1] = CurrentTime;
  XSendEvent(X, DefaultRootWindow(X), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &Event);
  XFlush(X);
}

void TDesktopDesktop::ShellOpen(const QString& APathOrUrl, std::function<void()> AOnFailed) {
  // A file path is opened as a file even when it holds characters an address would treat
  // specially ('#', '?').
  const bool IsPath = APathOrUrl.startsWith(QLatin1Char('/')) || QFileInfo::exists(APathOrUrl);
  const QUrl Url = IsPath ? QUrl::fromLocalFile(QFileInfo(APathOrUrl).absoluteFilePath())
                          : QUrl::fromUserInput(APathOrUrl);
  if (!Url.isValid()) {
    if (AOnFailed) {
      QTimer::singleShot(0, [AOnFailed] { AOnFailed(); });
    }
    return;
  }
  // xdg-open itself, rather than QDesktopServices, which reports success as soon as the opener
  // has started: its exit status tells whether a viewer took the document.
  auto* Opener = new QProcess;
  Opener->setProcessChannelMode(QProcess::ForwardedChannels);
  Opener->setInputChannelMode(QProcess::ForwardedInputChannel);
  auto Done = [Opener, AOnFailed](bool AOpened) {
    if (Opener->property("MvDone").toBool()) {
      return;
    }
    Opener->setProperty("MvDone", true);
    Opener->deleteLater();
    if (!AOpened && AOnFailed) {
      AOnFailed();
    }
  };
  QObject::connect(Opener, &QProcess::finished,
                   [Done](int AExitCode, QProcess::ExitStatus AStatus) {
                     Done(AStatus == QProcess::NormalExit && AExitCode == 0);
                   });
  QObject::connect(Opener, &QProcess::errorOccurred, [Done, Opener](QProcess::ProcessError AError) {
    // A crash is followed by finished(); a failed start is not.
    if (AError == QProcess::FailedToStart || Opener->state() == QProcess::NotRunning) {
      Done(false);
    }
  });
  Opener->start(QStringLiteral("xdg-open"), {Url.toString(QUrl::FullyEncoded)});
}

QString TDesktopDesktop::ExecutablePath() {
  return QCoreApplication::applicationFilePath();
}

namespace {

QString XdgFolder(const char* AVariable, const QString& AInHome) {
  QString Folder = qEnvironmentVariable(AVariable);
  if (Folder.isEmpty() || !QDir::isAbsolutePath(Folder)) {
    Folder = QDir::homePath() + AInHome;
  }
  while (Folder.size() > 1 && Folder.endsWith(QLatin1Char('/'))) {
    Folder.chop(1);
  }
  return Folder;
}

} // namespace

QString TDesktopDesktop::XdgConfigHome() {
  return XdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

QString TDesktopDesktop::XdgDataHome() {
  return XdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}
