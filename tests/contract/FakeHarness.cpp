// The contract suites on the fake platform: virtual time, boxes that stay "open" while the clock
// runs until the test answers them, keys delivered as the desktop's keyboard hook reports them.
#include "ContractHarness.h"
#include "platform/fake/TFakePlatform.h"

#include <QTest>
#include <QWidget>
#include <set>

namespace {

// Turns what a test asks of the desktop into changes of the fake platform's state or events fed
// into it. A dialog call enters WhileOpen, which publishes the box in FOpen and runs the clock; a
// timer tick in the test then finds it through OpenBox and calls AnswerBox, which queues the
// answer and sets FAnswered, and that ends the wait. Keys depend on the same state: an Esc grab
// comes first, then an open box, then the window last given to ShowInFront.
TBoxKind KindOf(TDialogKind AKind) {
  switch (AKind) {
  case TDialogKind::Confirm:
    return TBoxKind::Confirm;
  case TDialogKind::Error:
    return TBoxKind::Error;
  case TDialogKind::Color:
    return TBoxKind::Color;
  // A kind without a case of its own is reported as a plain message box.
  default:
    return TBoxKind::Message;
  }
}

// The buttons the desktop gives each kind of box.
QStringList ButtonsOf(TDialogKind AKind) {
  switch (AKind) {
  case TDialogKind::Message:
  case TDialogKind::Error:
    return {QStringLiteral("确定")};
  case TDialogKind::Confirm:
    return {QStringLiteral("确定"), QStringLiteral("取消")};
  default:
    return {};
  }
}

// Gives the key that keyClick needs for a virtual key: 0x37 becomes Qt::Key_7, 0x41 Qt::Key_A.
// Other codes need a case of their own, or the window gets Key_unknown.
Qt::Key QtKeyOf(unsigned AVirtualKey) {
  if ((AVirtualKey >= 0x30 && AVirtualKey <= 0x39) ||
      (AVirtualKey >= 0x41 && AVirtualKey <= 0x5A)) {
    return Qt::Key(AVirtualKey); // Qt's digit and letter keys have the same codes
  }
  switch (AVirtualKey) {
  case VK_ESCAPE:
    return Qt::Key_Escape;
  case VK_F1:
    return Qt::Key_F1;
  case 0x0D:
    return Qt::Key_Return;
  default:
    return Qt::Key_unknown;
  }
}

class TFakeHarness : public TContractHarness {
public:
  TFakeHarness() {
    Fake.Dialogs.WhileOpen = [this](const TDialogRecord& ARecord, TColor AStart) {
      // A timer run by the clock below may open a second box. The outer box and its answered flag
      // are kept here and put back afterwards, so that the inner answer does not end the outer
      // wait. After the outermost box FOpen is empty again.
      const std::optional<TOpenBox> Outer = FOpen;
      const bool OuterAnswered = FAnswered;
      FOpen = TOpenBox{KindOf(ARecord.Kind),
                       ARecord.Title,
                       ARecord.Text,
                       ARecord.Kind != TDialogKind::Message,
                       ButtonsOf(ARecord.Kind),
                       AStart};
      FAnswered = false;
      // The person takes a while to answer; timers go on meanwhile.
      Fake.Clock.AdvanceUntil([this] { return FAnswered; }, 600000);
      FOpen = Outer;
      FAnswered = OuterAnswered;
    };
  }
  bool VirtualTime() const override { return true; }
  void RunFor(int AMs) override { Fake.Advance(AMs); }
  bool RunUntil(const std::function<bool()>& APredicate, int ALimitMs) override {
    return Fake.Clock.AdvanceUntil(APredicate, ALimitMs);
  }
  // An answered box counts as gone at once, though WhileOpen may not have returned yet; a second
  // answer to it is ignored too.
  std::optional<TOpenBox> OpenBox() override { return FAnswered ? std::nullopt : FOpen; }
  void AnswerBox(bool AOk, TColor AColor) override {
    if (!FOpen || FAnswered) {
      return;
    }
    // The answer is put in front of any queued earlier. Message and error boxes have no result, so
    // for them only the flag is set.
    if (FOpen->Kind == TBoxKind::Confirm) {
      Fake.Dialogs.ConfirmAnswers.push_front(AOk);
    } else if (FOpen->Kind == TBoxKind::Color) {
      // A cancelled dialog hands back the colour it started with, whatever AColor is.
      Fake.Dialogs.ColorAnswers.push_front({AOk, AOk ? AColor : FOpen->Start});
    }
    FAnswered = true;
  }
  void PressKey(unsigned AVirtualKey) override {
    // Esc taken from the desktop reaches no window, a box's neither.
    if (AVirtualKey == VK_ESCAPE && Fake.KeyGrab.PressEscape()) {
      return;
    }
    if (FOpen && !FAnswered) {
      Fake.Messages.KeyDown(AVirtualKey); // the box is no window of the program's
      if (AVirtualKey == VK_ESCAPE) {
        AnswerBox(false, 0); // Esc cancels a box, or closes one that only informs
      }
      return;
    }
    // The key is reported to the messages first and then typed into the widget, so a key-down is
    // both seen and delivered. A window without a focused child gets the key itself.
    Fake.Messages.KeyDown(AVirtualKey, Fake.Messages.HandleOf(FFront));
    if (FFront) {
      QWidget* Target = FFront->focusWidget() ? FFront->focusWidget() : FFront;
      QTest::keyClick(Target, QtKeyOf(AVirtualKey));
    }
  }
  // The fake's Esc is Esc whatever the lock keys say.
  bool SetLockKeys(bool) override { return true; }
  bool OtherProgramTakesEscape(bool ATakes) override {
    Fake.KeyGrab.TakenElsewhere = ATakes;
    return true;
  }
  bool ShowInFront(QWidget* AWindow) override {
    // PressKey takes this window as the one with the keyboard, whether or not Qt really activated
    // it. The pointer is not owned: the window must outlive the key presses that follow.
    FFront = AWindow;
    AWindow->show();
    AWindow->activateWindow();
    return true;
  }
  // Tests ask this first; as it is false, the answer of BoxAbove says nothing about the order of
  // windows.
  bool SeesStacking() const override { return false; }
  bool BoxAbove(QWidget*) override { return false; }
  void MovePointer(int AX, int AY) override { Fake.Desktop.Cursor = {AX, AY}; }
  // Unlike MovePointer, this counts as the user's input and is reported to the hook as well.
  void UserMovesPointerBy(int ADx, int ADy) override {
    Fake.Desktop.Cursor = {Fake.Desktop.Cursor.X + ADx, Fake.Desktop.Cursor.Y + ADy};
    Fake.Hook.ReportActivity();
  }
  void SetViewerWorks(bool AWorks) override { Fake.Desktop.OpenFails = !AWorks; }
  QString HookLibrary() override { return QStringLiteral("/opt/Mirovale/libTallowin.so"); }
  void UserTypes() override { Fake.Hook.ReportActivity(); }
  bool StartOtherInstance(const QString&) override {
    Fake.Instance.OtherInstanceRuns = true;
    return true;
  }
  void KillOtherInstance() override { Fake.Instance.OtherInstanceRuns = false; }
  bool StartTrayHost() override { return true; }
  std::optional<TTrayEntry> TrayEntry() override {
    if (!Fake.Tray.Visible) {
      return std::nullopt;
    }
    return TTrayEntry{Fake.Tray.Tip};
  }
  // The desktop's tray reports a double click and the right button; a single click is nothing.
  void ClickTray(TTrayClick AClick) override {
    if (!Fake.Tray.Visible || AClick == TTrayClick::Single) {
      return;
    }
    Fake.Messages.PostMessage(Fake.Tray.Window, Fake.Tray.CallbackMessage, 1,
                              AClick == TTrayClick::Double ? WM_LBUTTONDBLCLK : WM_RBUTTONDOWN);
  }

  // The first rectangle is the main screen, of which only the size is kept; the rest become the
  // other screens. With 0,0,1920,1080 and 1920,0,3200,1080 the screen is 1920 by 1080 with one
  // other. The list must not be empty.
  bool SetMonitors(const std::vector<TRect>& AMonitors) override {
    Fake.Desktop.ScreenSize = {AMonitors.front().Width(), AMonitors.front().Height()};
    Fake.Screens.SetOthers({AMonitors.begin() + 1, AMonitors.end()});
    return true;
  }
  std::optional<TRect> WindowOnScreen(QWidget& AWindow) override {
    if (!AWindow.isVisible()) {
      return std::nullopt;
    }
    const QRect G = AWindow.geometry();
    // Right and bottom lie one past the last pixel: left 10 and width 300 give 310, where
    // QRect::right() would give 309.
    return TRect{G.left(), G.top(), G.left() + G.width(), G.top() + G.height()};
  }
  std::optional<QImage> ShownOnScreen(QWidget&) override { return std::nullopt; }
  bool StartNotificationServer() override {
    Fake.Notifications.ServerPresent = true;
    return true;
  }
  void StopNotificationServer() override { Fake.Notifications.ServerQuits(); }
  std::optional<TServerNotice> ServerNotice() override {
    const TNotice* Shown = Fake.Notifications.Showing();
    if (!Shown) {
      return std::nullopt;
    }
    TServerNotice Notice{Shown->Icon, Shown->Title, Shown->Text, {}, {}, Shown->TimeoutMs};
    // Keys and labels are split into two lists in the same order, so an index means the same
    // action in both.
    for (const auto& [Key, Label] : Shown->Actions) {
      Notice.ActionKeys << Key;
      Notice.ActionLabels << Label;
    }
    return Notice;
  }
  void InstallThemeIcon(const QString& AName) override { Fake.Notifications.ThemeIcons << AName; }
  void ChooseNoticeAction(const QString& AKey) override { Fake.Notifications.ChooseAction(AKey); }
  void DismissNotice() override { Fake.Notifications.Dismiss(); }
  bool SetFrontWindowFullScreen(bool AFullScreen) override {
    Fake.Session.FullScreen = AFullScreen;
    return true;
  }
  bool StartScreenSaver(bool AActive) override {
    Fake.Session.ScreenSaverActive = AActive;
    return true;
  }
  bool StartMediaServer() override {
    FMediaServer = true;
    UpdateCall();
    return true;
  }
  // The streams go with the server, so a restarted one begins with no call.
  void StopMediaServer() override {
    FMediaServer = false;
    FStreams.clear();
    UpdateCall();
  }
  // A stream started without a server is still remembered, though the result is false; it counts
  // once the server starts.
  bool StartStream(TMediaStream AStream) override {
    FStreams.insert(AStream);
    UpdateCall();
    return FMediaServer;
  }
  void StopStream(TMediaStream AStream) override {
    FStreams.erase(AStream);
    UpdateCall();
  }

private:
  // What the media graph tells: only a microphone or a camera taken is a call.
  void UpdateCall() {
    if (!FMediaServer) {
      Fake.Call.Set(TCallState::Unknown);
      return;
    }
    const bool InCall =
        FStreams.count(TMediaStream::Microphone) != 0 || FStreams.count(TMediaStream::Camera) != 0;
    Fake.Call.Set(InCall ? TCallState::InCall : TCallState::None);
  }

  TFakePlatform Fake;
  bool FMediaServer = false;
  std::set<TMediaStream> FStreams;
  // The innermost box; it counts as open only while FAnswered is false.
  std::optional<TOpenBox> FOpen;
  bool FAnswered = false;
  QWidget* FFront = nullptr;
};

// Nothing here deletes the harness; that falls to whoever takes the pointer.
TContractHarness* MakeFakeHarness() {
  return new TFakeHarness;
}

} // namespace

MV_INSTANTIATE_PLATFORM_CONTRACTS(Fake, &MakeFakeHarness);
