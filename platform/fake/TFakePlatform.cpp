/*
 * Runs the program on virtual time with no real waiting: the clock's Advance fires due timers one
 * by one and, before each and at the end, drains whatever was posted or answered meanwhile.
 * Services record what they were asked and take their answers from values a test sets. Results
 * that come asynchronously on a real desktop are stored first and handed over by the drain, not
 * inside the call that caused them. A callback may therefore re-enter its service, so pending
 * state is moved out, copied or cleared before the callback runs.
 */
#include "TFakePlatform.h"

#include "../NoticeIcon.h"
#include "../TTimer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>

// --- clock -----------------------------------------------------------------------------------

void TFakeClock::Arm(TTimer* ATimer, int AInterval) {
  // Arming an armed timer replaces its entry, so its wait starts afresh and it goes behind timers
  // already due at that moment. At time 100 an interval of 50 gives a due time of 150.
  FArmed[ATimer] = TEntry{FNow + AInterval, AInterval, FOrder++};
}

void TFakeClock::Disarm(TTimer* ATimer) {
  FArmed.erase(ATimer);
}

void TFakeClock::Sleep(int AMs) {
  // Sleeping fires nothing: timers that fall due meanwhile stay overdue until the next round of
  // Advance. Zero or a negative time leaves the clock alone.
  if (AMs > 0) {
    FNow += AMs;
    FSlept += AMs;
  }
}

std::optional<std::int64_t> TFakeClock::NextDue() const {
  std::optional<std::int64_t> Due;
  for (const auto& [Timer, Entry] : FArmed) {
    if (!Due || Entry.Due < *Due) {
      Due = Entry.Due;
    }
  }
  return Due;
}

void TFakeClock::Advance(std::int64_t AMs) {
  // The end is fixed at the start, so time a handler sleeps counts towards it: Advance(100) from 0
  // still ends at 100 when a tick at 50 sleeps for 30.
  const std::int64_t Target = FNow + AMs;
  for (;;) {
    // Delivered messages may arm or disarm timers, so the search for the next timer starts only
    // after them, and anew each round.
    if (DrainMessages) {
      DrainMessages();
    }
    const TTimer* Next = nullptr;
    TEntry Best;
    for (const auto& [Timer, Entry] : FArmed) {
      if (Entry.Due <= Target &&
          (!Next || Entry.Due < Best.Due || (Entry.Due == Best.Due && Entry.Order < Best.Order))) {
        Next = Timer;
        Best = Entry;
      }
    }
    if (!Next) {
      break;
    }
    // After a sleep the timer may have been due in the past; it then fires at the present time, as
    // the clock never runs backwards.
    FNow = std::max(FNow, Best.Due);
    // The next tick is one interval on; a tick missed while the thread slept is not queued up.
    TEntry& Entry = FArmed[Next];
    Entry.Due = Best.Due + Best.Interval;
    // With an interval of 100, a tick due at 100 but fired at 350 would come next at 200, which is
    // past; it is set to 450 instead.
    if (Entry.Due <= FNow) {
      Entry.Due = FNow + Best.Interval;
    }
    // The entry is complete before Fire, because the handler may disarm or re-arm this very timer.
    // The new order number puts it behind others due at the same moment.
    Entry.Order = FOrder++;
    ++FWakeups;
    const_cast<TTimer*>(Next)->Fire();
  }
  FNow = std::max(FNow, Target);
  // The drain in the loop ran before the clock reached Target; handlers run here see the final
  // time. A timer they arm waits for the next Advance.
  if (DrainMessages) {
    DrainMessages();
  }
}

// --- messages --------------------------------------------------------------------------------

unsigned TFakeMessages::RegisterWindowMessage(const QString& AName) {
  // Names differing only in case share one number. Names are never removed, so the count gives a
  // fresh number each time: 0xC000, then 0xC001.
  const QString Key = AName.toLower();
  auto It = FNames.find(Key);
  if (It == FNames.end()) {
    It = FNames.insert(Key, 0xC000u + unsigned(FNames.size()));
  }
  return *It;
}

TWindowHandle TFakeMessages::RegisterWindow(QWidget* AWidget, TWindowProc AProc) {
  std::lock_guard Guard(FLock);
  // Handles are not reused, so a message still queued for a removed window cannot reach a newer
  // one.
  const TWindowHandle Handle = FNextHandle++;
  FWindows[Handle] = TWindow{AWidget, std::move(AProc)};
  return Handle;
}

void TFakeMessages::UnregisterWindow(TWindowHandle AWindow) {
  std::lock_guard Guard(FLock);
  FWindows.erase(AWindow);
}

bool TFakeMessages::PostMessage(TWindowHandle AWindow, unsigned AMsg, std::uintptr_t AWParam,
                                std::intptr_t ALParam) {
  std::lock_guard Guard(FLock);
  // Window 0 is accepted and reaches the filter only. A window removed after this check loses its
  // message at delivery, where SendMessage no longer finds it.
  if (AWindow != 0 && !FWindows.count(AWindow)) {
    return false;
  }
  FQueue.push_back(TMessage{AWindow, AMsg, AWParam, ALParam});
  return true;
}

void TFakeMessages::SendMessage(TWindowHandle AWindow, unsigned AMsg, std::uintptr_t AWParam,
                                std::intptr_t ALParam) {
  const auto It = FWindows.find(AWindow);
  if (It != FWindows.end() && It->second.Proc) {
    // A copy is called, since the procedure may unregister its own window and so destroy the
    // stored one while it runs.
    auto Proc = It->second.Proc;
    Proc(TMessage{AWindow, AMsg, AWParam, ALParam});
  }
}

void TFakeMessages::ProcessMessages() {
  for (;;) {
    TMessage Msg;
    {
      // The lock covers only the taking of one message. Handlers run without it because they may
      // post, which takes the same non-recursive lock; what they post is delivered in this same
      // run.
      std::lock_guard Guard(FLock);
      if (FQueue.empty()) {
        return;
      }
      Msg = FQueue.front();
      FQueue.pop_front();
    }
    Delivered.push_back(Msg);
    bool Handled = false;
    if (FFilter) {
      FFilter(Msg, Handled);
    }
    if (!Handled && Msg.Window != 0) {
      SendMessage(Msg.Window, Msg.Msg, Msg.WParam, Msg.LParam);
    }
  }
}

void TFakeMessages::KeyDown(unsigned AVirtualKey, TWindowHandle AWindow) {
  if (SystemLoopsOpen > 0) {
    return;
  }
  TMessage Msg{AWindow, WM_KEYDOWN, AVirtualKey, 0};
  Delivered.push_back(Msg);
  bool Handled = false;
  if (FFilter) {
    FFilter(Msg, Handled);
  }
}

QWidget* TFakeMessages::WidgetOf(TWindowHandle AWindow) const {
  const auto It = FWindows.find(AWindow);
  return It == FWindows.end() ? nullptr : It->second.Widget;
}

TWindowHandle TFakeMessages::HandleOf(const QWidget* AWidget) const {
  // A widget of one of our windows, or a popup or dialog of one, counts as that window.
  for (const QWidget* Widget = AWidget; Widget; Widget = Widget->parentWidget()) {
    // The search goes outwards from the widget, so a dialog registered as a window itself is found
    // before the window it belongs to.
    for (const auto& [Handle, Window] : FWindows) {
      if (Window.Widget == Widget) {
        return Handle;
      }
    }
  }
  return 0;
}

// --- dialogs ---------------------------------------------------------------------------------

namespace {
// The popup menu and the colour dialog run a modal loop of the system's own while they are open.
class TSystemLoop {
public:
  explicit TSystemLoop(TFakeMessages& AMessages) : FMessages(AMessages) {
    // A count rather than a flag, so that closing an inner loop does not end an outer one.
    ++FMessages.SystemLoopsOpen;
  }
  ~TSystemLoop() { --FMessages.SystemLoopsOpen; }
  TSystemLoop(const TSystemLoop&) = delete;
  TSystemLoop& operator=(const TSystemLoop&) = delete;

private:
  TFakeMessages& FMessages;
};
} // namespace

void TFakeDialogs::Open(const TDialogRecord& ARecord, TColor AStart) {
  // Recorded before WhileOpen runs, so the callback already finds this box last in Shown.
  Shown.push_back(ARecord);
  if (WhileOpen) {
    WhileOpen(ARecord, AStart);
  }
}

void TFakeDialogs::ShowMessage(const QString& AText) {
  Open({TDialogKind::Message, AText, QGuiApplication::applicationDisplayName()});
  if (OnMessage) {
    OnMessage(AText);
  }
}

bool TFakeDialogs::Confirm(const QString& AText) {
  Open({TDialogKind::Confirm, AText, QCoreApplication::translate("Dialogs", "信息")});
  // Read only after Open, so WhileOpen can still supply the answer for the box it sees.
  if (ConfirmAnswers.empty()) {
    return true;
  }
  const bool Answer = ConfirmAnswers.front();
  ConfirmAnswers.pop_front();
  return Answer;
}

void TFakeDialogs::ShowError(const QString& AText) {
  Open({TDialogKind::Error, AText, QGuiApplication::applicationDisplayName()});
}

bool TFakeDialogs::ChooseColor(TColor& AColor) {
  ColorDialogStarts.push_back(AColor);
  {
    // The inner scope keeps keys from the filter while WhileOpen runs and ends before the answer
    // is taken.
    TSystemLoop Loop(FMessages);
    Open({TDialogKind::Color, QString()}, AColor);
  }
  if (ColorAnswers.empty()) {
    return true;
  }
  const auto [Ok, Color] = ColorAnswers.front();
  ColorAnswers.pop_front();
  // A cancelled dialog leaves the caller's colour as it was, even if the scripted answer holds
  // another.
  if (Ok) {
    AColor = Color;
  }
  return Ok;
}

void TFakeDialogs::PopupMenu(QMenu* AMenu, TPoint APos) {
  Shown.push_back({TDialogKind::Popup, QString()});
  LastMenu = AMenu;
  LastMenuPos = APos;
  if (OnPopup) {
    TSystemLoop Loop(FMessages);
    OnPopup(AMenu);
  }
}

int TFakeDialogs::ShowModal(QDialog* ADialog) {
  Shown.push_back({TDialogKind::Modal, ADialog ? ADialog->windowTitle() : QString()});
  LastModal = ADialog;
  if (OnModal) {
    OnModal(ADialog);
  }
  return QDialog::Accepted;
}

int TFakeDialogs::CountOf(TDialogKind AKind, const QString& AText) const {
  int Count = 0;
  for (const TDialogRecord& Record : Shown) {
    // A null text counts every record of the kind; an empty but non-null one counts only records
    // without text.
    if (Record.Kind == AKind && (AText.isNull() || Record.Text == AText)) {
      ++Count;
    }
  }
  return Count;
}

// --- desktop ---------------------------------------------------------------------------------

bool TFakeDesktop::GetCursorPos(TPoint& APos) {
  if (CursorFails) {
    return false;
  }
  APos = Cursor;
  return true;
}

void TFakeDesktop::SendMinimizeCommand(TWindowHandle AWindow) {
  Minimized.push_back(AWindow);
  // The command is recorded for any handle, but only a registered window with a widget receives
  // it. It is sent directly, past the queue and the filter.
  if (FMessages.WidgetOf(AWindow)) {
    FMessages.SendMessage(AWindow, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  }
}

void TFakeDesktop::ShellOpen(const QString& APathOrUrl, std::function<void()> AOnFailed) {
  Opened.push_back(APathOrUrl);
  if (OpenFails && AOnFailed) {
    FOpenFailures.push_back(std::move(AOnFailed));
  }
}

void TFakeDesktop::DeliverOpenFailures() {
  std::vector<std::function<void()>> Due;
  // A failure callback may open something else, which would change the list being walked; its
  // failure waits for the next delivery.
  Due.swap(FOpenFailures);
  for (const auto& Failed : Due) {
    Failed();
  }
}

// --- instance --------------------------------------------------------------------------------

bool TFakeInstance::CreateMutex(const QString&, bool& AAlreadyExists) {
  AAlreadyExists = false;
  if (CreateFails) {
    return false;
  }
  // Another running instance is still a successful call: the result is true with AAlreadyExists
  // set, and Held stays false. Only a failed creation returns false.
  AAlreadyExists = OtherInstanceRuns;
  Held = !OtherInstanceRuns;
  return true;
}

void TFakeInstance::BroadcastSystemMessage(unsigned AMsg, std::uintptr_t AWParam,
                                           std::intptr_t ALParam) {
  Broadcasts.push_back(TMessage{0, AMsg, AWParam, ALParam});
}

// --- profile files ---------------------------------------------------------------------------

bool TFakeProfileFiles::WriteValues(const QString& AFile,
                                    const std::vector<TProfileWrite>& AWrites) {
  // A refused write neither reaches the store nor counts; WriteCount goes up before the store's
  // own result is known.
  if (FailWrites) {
    return false;
  }
  ++WriteCount;
  return TIniStore::WriteValues(AFile, AWrites);
}

// --- registry --------------------------------------------------------------------------------

bool TFakeRegistry::OpenKey(THive AHive, const QString& AKey, bool ACreate) {
  // The previous key is closed first, so after a failed open the value methods fail instead of
  // using the old key.
  FOpen = false;
  if (OpenFails[AHive]) {
    return false;
  }
  // Key paths ignore case, while value names are kept and compared exactly.
  const QString Key = AKey.toLower();
  auto& Hive = Data[AHive];
  if (!Hive.count(Key)) {
    if (!ACreate) {
      return false;
    }
    Hive[Key];
  }
  FOpen = true;
  FHive = AHive;
  FKey = Key;
  return true;
}

bool TFakeRegistry::WriteString(const QString& AName, const QString& AValue) {
  if (!FOpen) {
    return false;
  }
  Data[FHive][FKey][AName] = AValue;
  return true;
}

bool TFakeRegistry::ValueExists(const QString& AName) {
  return FOpen && Data[FHive][FKey].count(AName) != 0;
}

bool TFakeRegistry::DeleteValue(const QString& AName) {
  return FOpen && Data[FHive][FKey].erase(AName) != 0;
}

bool TFakeRegistry::HasValue(THive AHive, const QString& AKey, const QString& AName) const {
  // Looked up with find, so that asking about a hive or key does not create it.
  const auto Hive = Data.find(AHive);
  if (Hive == Data.end()) {
    return false;
  }
  const auto Key = Hive->second.find(AKey.toLower());
  return Key != Hive->second.end() && Key->second.count(AName) != 0;
}

QString TFakeRegistry::Value(THive AHive, const QString& AKey, const QString& AName) const {
  if (!HasValue(AHive, AKey, AName)) {
    return QString();
  }
  return Data.at(AHive).at(AKey.toLower()).at(AName);
}

// --- hook ------------------------------------------------------------------------------------

bool TFakeHook::SetUserHook(const QString& ALibraryPath, TWindowHandle AWindow, unsigned AMessage) {
  LibraryPath = ALibraryPath;
  // On failure the path is still recorded, but an earlier hook stays in force with its window and
  // message.
  if (Fails) {
    return false;
  }
  Hooked = true;
  FWindow = AWindow;
  FMessage = AMessage;
  return true;
}

void TFakeHook::UserUnHook() {
  ++UnHookCalls;
  Hooked = false;
}

void TFakeHook::ReportActivity() {
  if (Hooked) {
    FMessages.PostMessage(FWindow, FMessage, 0, 0);
  }
}

// --- tray ------------------------------------------------------------------------------------

bool TFakeTray::Add(TWindowHandle AWindow, unsigned ACallbackMessage, const QIcon& AIcon,
                    const QString& ATip) {
  Visible = true;
  HasIcon = !AIcon.isNull();
  Tip = ATip;
  Window = AWindow;
  CallbackMessage = ACallbackMessage;
  return true;
}

// --- notifications ---------------------------------------------------------------------------

void TFakeNotifications::Show(const TNotice& ANotice, TNoticeHandler AHandler) {
  // Closing first raises the generation, which makes the previous notice's queued events stale
  // before the new one queues its own.
  Close();
  FHandler = std::move(AHandler);
  if (ServerPresent && !ServerFails) {
    Notified.push_back(ANotice);
    Notified.back().Icon = NoticeIcon(ANotice, ThemeIcons.contains(ANotice.Icon));
    FShowing = true;
    Queue(TNoticeEvent::Shown);
  } else {
    Queue(TNoticeEvent::Failed);
  }
}

void TFakeNotifications::Close() {
  FHandler = nullptr;
  FShowing = false;
  ++FGeneration;
}

const TNotice* TFakeNotifications::Showing() const {
  return FShowing && !Notified.empty() ? &Notified.back() : nullptr;
}

void TFakeNotifications::ChooseAction(const QString& AKey) {
  if (FShowing) {
    // Cleared at once, so a second choice or dismissal before delivery adds no second ending.
    FShowing = false;
    Queue(TNoticeEvent::Action, AKey);
  }
}

void TFakeNotifications::Dismiss() {
  if (FShowing) {
    FShowing = false;
    Queue(TNoticeEvent::Closed);
  }
}

void TFakeNotifications::ServerQuits() {
  ServerPresent = false;
  if (FShowing) {
    FShowing = false;
    Queue(TNoticeEvent::Failed);
  }
}

void TFakeNotifications::Queue(TNoticeEvent AEvent, const QString& AAction) {
  FEvents.push_back({FGeneration, AEvent, AAction});
}

void TFakeNotifications::DeliverEvents() {
  while (!FEvents.empty()) {
    const TQueued Event = FEvents.front();
    FEvents.pop_front();
    // Close leaves old events queued; they are dropped here. After a first Show the generation is
    // 1, and a second Show makes it 2, so events marked 1 go unheard.
    if (Event.Generation != FGeneration || !FHandler) {
      continue;
    }
    TNoticeHandler Handler = FHandler;
    // Every event but Shown ends the notice. The handler is released before the call, so a Show
    // made inside it installs a new handler that is not wiped afterwards.
    if (Event.Event != TNoticeEvent::Shown) {
      FHandler = nullptr;
      ++FGeneration;
    }
    Handler(Event.Event, Event.Action);
  }
}

// --- session state -------------------------------------------------------------------------

void TFakeSessionState::AskScreenSaverActive(std::function<void(bool AActive)> AOnAnswer) {
  ++Asked;
  FAnswers.push_back(std::move(AOnAnswer));
}

void TFakeSessionState::DeliverAnswers() {
  std::vector<std::function<void(bool)>> Due;
  Due.swap(FAnswers);
  for (const auto& Answer : Due) {
    // The answer is the state at delivery, not at the time of the question. A question asked from
    // inside an answer waits for the next delivery.
    Answer(ScreenSaverActive);
  }
}

// --- call state ------------------------------------------------------------------------------

TCallWatch TFakeCallState::Watched() {
  if (State() == TCallState::Unknown) {
    return {};
  }
  return {QStringLiteral("PipeWire"), true, true, true};
}

void TFakeCallState::SetOnChange(std::function<void()> AOnChange) {
  // Taken before the listener is replaced, because State reports Unknown while nobody listens. A
  // first listener on a known graph thus gets a change, while swapping one listener for another
  // adds none.
  const TCallState Before = State();
  FOnChange = std::move(AOnChange);
  // A new listener hears the graph it starts to watch, as the desktop's first look tells it.
  FChanged = FChanged || State() != Before;
}

void TFakeCallState::Set(TCallState AState) {
  // Changing and changing back before delivery still counts as a change; the listener is called
  // once and reads the state itself.
  FChanged = FChanged || AState != FGraph;
  FGraph = AState;
}

void TFakeCallState::DeliverChange() {
  if (FChanged) {
    // Cleared before the call, so a change made by the listener is kept for the next delivery.
    FChanged = false;
    if (FOnChange) {
      FOnChange();
    }
  }
}

// --- key grab --------------------------------------------------------------------------------

bool TFakeKeyGrab::GrabEscape(std::function<void()> AOnPress) {
  // Grabbing again while held succeeds even when the key is marked as taken; it replaces the
  // listener and does not count as a new grab.
  if (TakenElsewhere && !FHeld) {
    return false;
  }
  if (!FHeld) {
    ++Grabs;
  }
  FHeld = true;
  FOnPress = std::move(AOnPress);
  return true;
}

void TFakeKeyGrab::ReleaseEscape() {
  // Presses taken but not heard yet go with the grab, as a real one's queued key events do.
  FHeld = false;
  FPressed = 0;
  FOnPress = nullptr;
}

bool TFakeKeyGrab::PressEscape() {
  if (!FHeld) {
    return false;
  }
  ++FPressed;
  return true;
}

void TFakeKeyGrab::DeliverPresses() {
  // FHeld is tested for each press, so once a listener releases the key no further press is
  // delivered.
  while (FPressed > 0 && FHeld) {
    --FPressed;
    // The listener may give the key back, and so itself.
    const std::function<void()> OnPress = FOnPress;
    if (OnPress) {
      OnPress();
    }
  }
}

// --- platform --------------------------------------------------------------------------------

TFakePlatform::TFakePlatform() {
  Clock.DrainMessages = [this] {
    // Window messages go first, so requests made by their handlers can be answered in the same
    // drain. Messages posted by the later steps wait for the next one.
    Messages.ProcessMessages();
    Desktop.DeliverOpenFailures();
    Notifications.DeliverEvents();
    Session.DeliverAnswers();
    Call.DeliverChange();
    KeyGrab.DeliverPresses();
  };
  // The platform receives pointers to this object's members, so it works only while this object
  // lives.
  InstallPlatform(TPlatform{&Clock, &Messages, &Dialogs, &Desktop, &Instance, &Profiles, &Registry,
                            &Hook, &Tray, &Screens, &Notifications, &Session, &Call, &KeyGrab});
}

TFakePlatform::~TFakePlatform() {
  // Uninstalled in the destructor's body, before the members it points to are destroyed.
  InstallPlatform(TPlatform{});
}
