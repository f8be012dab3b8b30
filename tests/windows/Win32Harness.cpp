// The contract suites on the Win32 platform, run under Wine: real time on Qt's event loop, keys,
// pointer moves and typing as SendInput gives them to the system, another instance as a second
// process of this test program, windows found where GetWindowRect puts them. What Wine cannot show
// (monitors set at will, a full-screen program the shell reports, a document viewer, the notice
// server of a session bus) is left out by scripts/windows-test's filter.
#include "tests/contract/ContractHarness.h"

#include "platform/win32/TWin32Platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "platform/win32/Win32.h"

// Drives the contract suites against the real Win32 platform: input goes out through SendInput and
// SetCursorPos, and its effects are read back from Qt, the system and the platform object Win32()
// returns. Polling for a condition goes through WaitFor, which keeps Qt's event loop turning so
// that input and window messages can arrive meanwhile. A child process and a registered hot key
// can outlast the call that made them, and the destructor gives both back. Win32() dereferences a
// pointer set by the test program's main, so it may be called only while main's platform object is
// alive.
TWin32Platform& Win32();

namespace {

// Real milliseconds. A generous limit costs nothing when things go well, as WaitFor returns as
// soon as its condition holds.
constexpr int WaitLimitMs = 30000;

// The condition is tested before the deadline, so one that already holds succeeds even with a
// limit of 0.
bool WaitFor(const std::function<bool()>& APredicate, int ALimitMs) {
  QDeadlineTimer Deadline(ALimitMs);
  while (!APredicate()) {
    if (Deadline.hasExpired()) {
      return false;
    }
    // Without this the wait could not succeed for focus or key states: they change as this thread
    // takes its messages.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// Down and up go out in one SendInput call, so no other input can fall between them; for a lock
// key the pair is one toggle.
void SendKey(WORD AKey) {
  INPUT Keys[2] = {};
  Keys[0].type = Keys[1].type = INPUT_KEYBOARD;
  Keys[0].ki.wVk = Keys[1].ki.wVk = AKey;
  Keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, Keys, sizeof(INPUT));
}

// Opens the name and never creates it, since creating it would make the answer true. The prefix
// must match the one the --hold-mutex process puts before its name.
bool MutexHeld(const QString& AName) {
  const QString Name = QStringLiteral("Local\\") + AName;
  HANDLE Mutex = OpenMutexW(SYNCHRONIZE, FALSE, reinterpret_cast<const wchar_t*>(Name.utf16()));
  if (!Mutex) {
    return false;
  }
  // An open handle keeps the mutex alive: if it leaked, the name would still be found after the
  // other process is gone.
  CloseHandle(Mutex);
  return true;
}

class TWin32Harness : public TContractHarness {
public:
  // Both calls do nothing when nothing is held, so a case may have released either one already.
  ~TWin32Harness() override {
    KillOtherInstance();
    OtherProgramTakesEscape(false);
  }
  bool VirtualTime() const override { return false; }
  void RunFor(int AMs) override {
    // A condition that never holds makes WaitFor serve events for the whole of AMs; its false
    // result is expected here.
    WaitFor([] { return false; }, AMs);
  }
  bool RunUntil(const std::function<bool()>& APredicate, int ALimitMs) override {
    return WaitFor(APredicate, ALimitMs);
  }
  std::optional<TOpenBox> OpenBox() override {
    QWidget* Modal = QApplication::activeModalWidget();
    // A visible box that is not yet active counts as none, because keys sent through SendInput
    // would still go to another window.
    if (!Modal || !Modal->isVisible() || !Modal->isActiveWindow()) {
      return std::nullopt;
    }
    TOpenBox Box;
    Box.Title = Modal->windowTitle();
    if (auto* Dialog = qobject_cast<QColorDialog*>(Modal)) {
      Box.Kind = TBoxKind::Color;
      const QColor Start = Dialog->currentColor();
      // Win32 order, red in the low byte: #FF8000 becomes 0x000080FF.
      Box.Start = RGB(Start.red(), Start.green(), Start.blue());
      return Box;
    }
    auto* Message = qobject_cast<QMessageBox*>(Modal);
    if (!Message) {
      return std::nullopt;
    }
    Box.Text = Message->text();
    for (QAbstractButton* Button : Message->buttons()) {
      // The mnemonic mark is dropped, so "&OK" is reported as "OK".
      Box.Buttons << Button->text().remove(u'&');
    }
    Box.HasIcon = Message->icon() != QMessageBox::NoIcon;
    Box.Kind = Message->icon() == QMessageBox::Information ? TBoxKind::Confirm
               : Message->icon() == QMessageBox::Critical  ? TBoxKind::Error
                                                           : TBoxKind::Message;
    return Box;
  }
  void AnswerBox(bool AOk, TColor AColor) override {
    QWidget* Modal = QApplication::activeModalWidget();
    if (auto* Dialog = qobject_cast<QColorDialog*>(Modal)) {
      Dialog->setCurrentColor(QColor(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor)));
      AOk ? Dialog->accept() : Dialog->reject();
    } else if (auto* Message = qobject_cast<QMessageBox*>(Modal)) {
      // The button is found by its role because its text depends on the translation. When no
      // button has the role, the box stays open.
      const QMessageBox::ButtonRole Role = AOk ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
      for (QAbstractButton* Button : Message->buttons()) {
        if (Message->buttonRole(Button) == Role) {
          Button->click();
          return;
        }
      }
    }
  }
  void PressKey(unsigned AVirtualKey) override { SendKey(WORD(AVirtualKey)); }
  // Each lock key is pressed where its toggled state is not yet the one asked for.
  bool SetLockKeys(bool AOn) override {
    for (const WORD Key : {WORD(VK_CAPITAL), WORD(VK_NUMLOCK)}) {
      // Bit 0 is the toggle state; the high bit would tell whether the key is down. Pressing a key
      // that is already right would turn it wrong.
      if (((GetKeyState(Key) & 1) != 0) != AOn) {
        SendKey(Key);
      }
    }
    // GetKeyState follows the messages this thread has taken, so the new state shows only after
    // events have been processed.
    return WaitFor(
        [AOn] {
          return ((GetKeyState(VK_CAPITAL) & 1) != 0) == AOn &&
                 ((GetKeyState(VK_NUMLOCK) & 1) != 0) == AOn;
        },
        WaitLimitMs);
  }
  // Another program's hot key of Esc: one of this thread's own, with no window.
  bool OtherProgramTakesEscape(bool ATakes) override {
    if (ATakes) {
      // While the key is held, a repeated call succeeds without registering again. A failed
      // registration leaves the flag false, so a later call tries anew.
      FOtherHotKey = FOtherHotKey || RegisterHotKey(nullptr, OtherHotKey, 0, VK_ESCAPE);
      return FOtherHotKey;
    }
    if (FOtherHotKey) {
      // A hot key without a window belongs to the thread that registered it, so this must run on
      // that same thread.
      UnregisterHotKey(nullptr, OtherHotKey);
      FOtherHotKey = false;
    }
    return true;
  }
  bool ShowInFront(QWidget* AWindow) override {
    AWindow->show();
    AWindow->raise();
    AWindow->activateWindow();
    ::SetForegroundWindow(reinterpret_cast<HWND>(AWindow->winId()));
    // Activation reaches Qt as a message; keys sent before it could miss the window.
    return WaitFor([AWindow] { return AWindow->isActiveWindow(); }, WaitLimitMs);
  }
  bool SeesStacking() const override { return false; }
  bool BoxAbove(QWidget*) override { return true; }
  void MovePointer(int AX, int AY) override { SetCursorPos(AX, AY); }
  void UserMovesPointerBy(int ADx, int ADy) override {
    // In absolute units (0..65535 over the primary screen), which no pointer speed scales.
    POINT Pos{};
    ::GetCursorPos(&Pos);
    const int Width = GetSystemMetrics(SM_CXSCREEN);
    const int Height = GetSystemMetrics(SM_CYSCREEN);
    INPUT Move{};
    Move.type = INPUT_MOUSE;
    // Half the width is added to round to the nearest unit. On a width of 1000, pixel 3 is 196.608
    // units and becomes 197; plain division would give 196, which is pixel 2.99.
    Move.mi.dx = LONG(((Pos.x + ADx) * 65536 + Width / 2) / Width);
    Move.mi.dy = LONG(((Pos.y + ADy) * 65536 + Height / 2) / Height);
    Move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &Move, sizeof(INPUT));
  }
  void SetViewerWorks(bool) override {}
  QString HookLibrary() override {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Tallowin.dll");
  }
  // Shift counts as keyboard input but puts no character into the focused window.
  void UserTypes() override { SendKey(VK_SHIFT); }
  bool StartOtherInstance(const QString& AName) override {
    // One child at a time: an earlier one would keep its own name taken.
    KillOtherInstance();
    FOther = std::make_unique<QProcess>();
    FOther->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-mutex"), AName});
    // A started process may not have its mutex yet, so the wait is for the name itself.
    return WaitFor([&AName] { return MutexHeld(AName); }, WaitLimitMs);
  }
  void KillOtherInstance() override {
    if (FOther) {
      FOther->kill();
      // The system closes the child's handles as it ends, which frees the name; without the wait a
      // caller could still find it taken.
      FOther->waitForFinished();
      FOther.reset();
    }
  }
  bool StartTrayHost() override {
    return WaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, WaitLimitMs);
  }
  std::optional<TTrayEntry> TrayEntry() override {
    QSystemTrayIcon* Icon = Win32().Tray.Icon();
    if (!Icon || !Icon->isVisible()) {
      return std::nullopt;
    }
    return TTrayEntry{Icon->toolTip()};
  }
  void ClickTray(TTrayClick AClick) override {
    QSystemTrayIcon* Icon = Win32().Tray.Icon();
    if (!Icon) {
      return;
    }
    // What Shell_NotifyIcon's callback gives Qt for each click.
    switch (AClick) {
    case TTrayClick::Double:
      // A listener thus sees the first half of a double click as a single click.
      Q_EMIT Icon->activated(QSystemTrayIcon::Trigger);
      Q_EMIT Icon->activated(QSystemTrayIcon::DoubleClick);
      break;
    case TTrayClick::Single:
      Q_EMIT Icon->activated(QSystemTrayIcon::Trigger);
      break;
    case TTrayClick::Right:
      Q_EMIT Icon->activated(QSystemTrayIcon::Context);
      break;
    }
  }
  bool SetMonitors(const std::vector<TRect>&) override { return false; }
  std::optional<TRect> WindowOnScreen(QWidget& AWindow) override {
    RECT Rect{};
    // internalWinId creates no native window, so asking for the place leaves the widget as it was.
    if (!AWindow.isVisible() ||
        !GetWindowRect(reinterpret_cast<HWND>(AWindow.internalWinId()), &Rect)) {
      return std::nullopt;
    }
    return TRect{int(Rect.left), int(Rect.top), int(Rect.right), int(Rect.bottom)};
  }
  // Windows here paint through Qt, which the other suites see on the screen; the screens
  // service puts no pixels of its own.
  std::optional<QImage> ShownOnScreen(QWidget&) override { return std::nullopt; }
  bool StartNotificationServer() override { return false; }
  void StopNotificationServer() override {}
  std::optional<TServerNotice> ServerNotice() override { return std::nullopt; }
  void InstallThemeIcon(const QString&) override {}
  void ChooseNoticeAction(const QString&) override {}
  void DismissNotice() override {}
  bool SetFrontWindowFullScreen(bool) override { return false; }
  bool StartScreenSaver(bool) override { return false; }
  bool StartMediaServer() override { return false; }
  void StopMediaServer() override {}
  bool StartStream(TMediaStream) override { return false; }
  void StopStream(TMediaStream) override {}

private:
  // Must differ from the other windowless hot keys of this thread and stay below 0xC000, the end
  // of the range for applications.
  static constexpr int OtherHotKey = 0x0BAD;
  std::unique_ptr<QProcess> FOther;
  bool FOtherHotKey = false;
};

TContractHarness* MakeWin32Harness() {
  return new TWin32Harness;
}

} // namespace

MV_INSTANTIATE_PLATFORM_CONTRACTS(Win32, &MakeWin32Harness);
