#include "TDesktopMessages.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWindow>
#include <atomic>

namespace {

// Lets MvPostMessage, a plain C function, find the object; while it is null that entry returns 0.
std::atomic<TDesktopMessages*> GInstance{nullptr};

const QEvent::Type PostedMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class TPostedMessageEvent : public QEvent {
public:
  explicit TPostedMessageEvent(const TMessage& AMsg) : QEvent(PostedMessageEvent), Msg(AMsg) {}
  TMessage Msg;
};

// FNV-1a: stable across processes, unlike qHash, which is seeded per process.
unsigned StableHash(const QByteArray& AText) {
  std::uint32_t Hash = 2166136261u;
  for (char C : AText) {
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
    // alter the hash's high bits.
    Hash ^= static_cast<unsigned char>(C);
    Hash *= 16777619u;
  }
  return Hash;
}

// Whether a key that came to AWindow goes to a popup menu or the colour dialog, or a window of
// theirs. Those run a modal loop of the system's own, which takes their keys: the application's
// filter never sees them. While a popup is open Qt hands it every key, whichever window the X
// server gave the key to (a menu does not take the focus from the window it opened over).
bool InSystemLoop(const QObject* AWindow) {
  const QWidget* Popup = QApplication::activePopupWidget();
  const QObject* Target = Popup ? Popup->windowHandle() : AWindow;
  for (const QWindow* Key = qobject_cast<const QWindow*>(Target); Key;
       Key = Key->transientParent()) {
    for (const QWidget* Widget : QApplication::topLevelWidgets()) {
      if (Widget->windowHandle() == Key &&
          (qobject_cast<const QMenu*>(Widget) || qobject_cast<const QColorDialog*>(Widget))) {
        return true;
      }
    }
  }
  return false;
}

} // namespace

// The hook library posts its activity message through this entry of the executable.
extern "C" __attribute__((visibility("default"))) int MvPostMessage(std::uintptr_t AWindow,
                                                                    unsigned AMsg,
                                                                    std::uintptr_t AWParam,
                                                                    std::intptr_t ALParam) {
  TDesktopMessages* Messages = GInstance.load();
  // 1 means only that the message was queued, not that a window handled it.
  return Messages && Messages->PostMessage(AWindow, AMsg, AWParam, ALParam) ? 1 : 0;
}

TDesktopMessages::TDesktopMessages() {
  GInstance.store(this);
  // Installed on the application object, the filter sees events of other objects too; the
  // application must exist by now, or no key press is noticed.
  if (QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(this);
  }
}

TDesktopMessages::~TDesktopMessages() {
  GInstance.store(nullptr);
  if (QCoreApplication::instance()) {
    QCoreApplication::instance()->removeEventFilter(this);
  }
}

TDesktopMessages* TDesktopMessages::Instance() {
  return GInstance.load();
}

unsigned TDesktopMessages::RegisterWindowMessage(const QString& AName) {
  // Names that differ only in case share one number.
  const QString Key = AName.toLower();
  auto It = FNames.constFind(Key);
  if (It != FNames.constEnd()) {
    return It.value();
  }
  // Every process derives the same number from the name; a clash inside this process probes on.
  unsigned Number = 0xC000 + StableHash(Key.toUtf8()) % 0x4000;
  // Probing stays within 0xC000 to 0xFFFF: after 0xFFFF, (0x3FFF + 1) % 0x4000 is 0, which leads
  // back to 0xC000.
  while (FTaken.count(Number)) {
    Number = 0xC000 + (Number - 0xC000 + 1) % 0x4000;
  }
  FTaken.insert(Number);
  FNames.insert(Key, Number);
  return Number;
}

TWindowHandle TDesktopMessages::RegisterWindow(QWidget* AWidget, TWindowProc AProc) {
  // winId() creates the native window if there is none yet, so a widget can be registered before
  // it is shown. Registering a handle again replaces its entry.
  const TWindowHandle Handle = static_cast<TWindowHandle>(AWidget->winId());
  std::lock_guard Guard(FLock);
  FWindows[Handle] = TWindow{AWidget, std::move(AProc)};
  return Handle;
}

void TDesktopMessages::UnregisterWindow(TWindowHandle AWindow) {
  std::lock_guard Guard(FLock);
  FWindows.erase(AWindow);
}

bool TDesktopMessages::PostMessage(TWindowHandle AWindow, unsigned AMsg, std::uintptr_t AWParam,
                                   std::intptr_t ALParam) {
  // Window 0 names no window and is accepted; Deliver shows such a message to the filter only.
  if (AWindow != 0 && !IsOurWindow(AWindow)) {
    return false;
  }
  // postEvent takes ownership of the event and may be called from any thread; delivery happens
  // later, in the thread this object lives in.
  QCoreApplication::postEvent(this,
                              new TPostedMessageEvent(TMessage{AWindow, AMsg, AWParam, ALParam}));
  return true;
}

void TDesktopMessages::SendMessage(TWindowHandle AWindow, unsigned AMsg, std::uintptr_t AWParam,
                                   std::intptr_t ALParam) {
  // The procedure is copied under the lock and called after its release, so it may unregister its
  // own window without destroying the function being run.
  TWindowProc Proc;
  {
    std::lock_guard Guard(FLock);
    auto It = FWindows.find(AWindow);
    if (It == FWindows.end() || !It->second.Widget) {
      return;
    }
    Proc = It->second.Proc;
  }
  if (Proc) {
    Proc(TMessage{AWindow, AMsg, AWParam, ALParam});
  }
}

QWidget* TDesktopMessages::WidgetOf(TWindowHandle AWindow) const {
  std::lock_guard Guard(FLock);
  auto It = FWindows.find(AWindow);
  return It == FWindows.end() ? nullptr : It->second.Widget.data();
}

bool TDesktopMessages::IsOurWindow(TWindowHandle AWindow) const {
  return WidgetOf(AWindow) != nullptr;
}

// The filter can keep a message from its window by setting Handled. Calling SendMessage directly
// bypasses the filter.
void TDesktopMessages::Deliver(TMessage AMsg) {
  bool Handled = false;
  if (FFilter) {
    FFilter(AMsg, Handled);
  }
  if (!Handled && AMsg.Window != 0) {
    SendMessage(AMsg.Window, AMsg.Msg, AMsg.WParam, AMsg.LParam);
  }
}

bool TDesktopMessages::event(QEvent* AEvent) {
  if (AEvent->type() == PostedMessageEvent) {
    Deliver(static_cast<TPostedMessageEvent*>(AEvent)->Msg);
    return true;
  }
  return QObject::event(AEvent);
}

TWindowHandle TDesktopMessages::HandleOfWindow(const QObject* AWindow) const {
  std::lock_guard Guard(FLock);
  // A popup or dialog of one of our windows (its transient child) counts as that window.
  for (const QWindow* Key = qobject_cast<const QWindow*>(AWindow); Key;
       Key = Key->transientParent()) {
    // The nearest registered window wins: for a menu over a dialog over a registered main window,
    // the third pass finds the main window. Key is not null here, so a widget that has no
    // windowHandle() yet cannot match.
    for (const auto& [Handle, Window] : FWindows) {
      if (Window.Widget && Window.Widget->windowHandle() == Key) {
        return Handle;
      }
    }
  }
  return 0;
}

bool TDesktopMessages::eventFilter(QObject* AWatched, QEvent* AEvent) {
  // Qt hands a key press to the QWindow and then to the widget; looking only at the window
  // sees each key-down (auto-repeats included) exactly once.
  if (AEvent->type() == QEvent::KeyPress && AWatched->isWindowType() && !InSystemLoop(AWatched)) {
    const auto* Key = static_cast<const QKeyEvent*>(AEvent);
    const unsigned VirtualKey = VirtualKeyOf(Key->key(), Key->modifiers());
    if (VirtualKey != 0) {
      // lParam as the system fills it: repeat count 1, bit 30 set for an auto-repeat.
      const std::intptr_t LParam = 1 | (Key->isAutoRepeat() ? (std::intptr_t{1} << 30) : 0);
      TMessage Msg{HandleOfWindow(AWatched), WM_KEYDOWN, VirtualKey, LParam};
      bool Handled = false;
      if (FFilter) {
        FFilter(Msg, Handled);
      }
    }
  }
  return false; // never consumed: the key goes on to the focused widget
}

// Digits, letters and function keys are mapped by their offset in Qt's consecutive codes: Key_C is
// 2 past Key_A and gives 0x43. 0 means no mapping, and eventFilter then skips the key.
unsigned TDesktopMessages::VirtualKeyOf(int AQtKey, Qt::KeyboardModifiers AModifiers) {
  if (AQtKey >= Qt::Key_0 && AQtKey <= Qt::Key_9) {
    const unsigned Digit = static_cast<unsigned>(AQtKey - Qt::Key_0);
    // A 7 gives 0x67 from the keypad and 0x37 from the main row; the keypad modifier is consulted
    // for digits alone.
    return (AModifiers & Qt::KeypadModifier) ? 0x60 + Digit : 0x30 + Digit;
  }
  if (AQtKey >= Qt::Key_A && AQtKey <= Qt::Key_Z) {
    return 0x41 + static_cast<unsigned>(AQtKey - Qt::Key_A);
  }
  if (AQtKey >= Qt::Key_F1 && AQtKey <= Qt::Key_F24) {
    return VK_F1 + static_cast<unsigned>(AQtKey - Qt::Key_F1);
  }
  switch (AQtKey) {
  case Qt::Key_Escape:
    return VK_ESCAPE;
  case Qt::Key_Backspace:
    return 0x08;
  // Qt reports Shift+Tab as Key_Backtab, so both codes must lead to the same number.
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    return 0x09;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return 0x0D;
  case Qt::Key_Shift:
    return 0x10;
  case Qt::Key_Control:
    return 0x11;
  case Qt::Key_Alt:
    return 0x12;
  case Qt::Key_Pause:
    return 0x13;
  case Qt::Key_CapsLock:
    return 0x14;
  case Qt::Key_Space:
    return 0x20;
  case Qt::Key_PageUp:
    return 0x21;
  case Qt::Key_PageDown:
    return 0x22;
  case Qt::Key_End:
    return 0x23;
  case Qt::Key_Home:
    return 0x24;
  case Qt::Key_Left:
    return 0x25;
  case Qt::Key_Up:
    return 0x26;
  case Qt::Key_Right:
    return 0x27;
  case Qt::Key_Down:
    return 0x28;
  case Qt::Key_Print:
    return 0x2C;
  case Qt::Key_Insert:
    return 0x2D;
  case Qt::Key_Delete:
    return 0x2E;
  default:
    return 0;
  }
}
