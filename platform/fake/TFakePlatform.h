#pragma once
// The test platform: a virtual clock that is also the timer scheduler, a message queue that the
// clock drains, and recorded, scripted services. Constructing it installs it as the platform.
#include "../Platform.h"
#include "../TIniStore.h"
#include "TFakeScreens.h"

#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

class TFakeClock : public ITimerEngine {
public:
  void Arm(TTimer* ATimer, int AInterval) override;
  void Disarm(TTimer* ATimer) override;
  void Sleep(int AMs) override;
  std::int64_t TickCount() override { return FNow; }
  std::int64_t SystemTimeMs() override { return SystemTimeOrigin + FNow; }
  // The wall clock when virtual time was 0: 2026-03-02 09:00 UTC unless a test sets another.
  std::int64_t SystemTimeOrigin = 1772442000000;

  std::int64_t Now() const { return FNow; }
  // Moves virtual time on by AMs, firing due timers in time order (ties in arming order) and
  // delivering posted messages before each timer and at the end.
  void Advance(std::int64_t AMs);
  // Advances in steps of AStep until APredicate holds or ALimit ms have passed; true if it held.
  template <class TPredicate>
  bool AdvanceUntil(TPredicate APredicate, std::int64_t ALimit, std::int64_t AStep = 1) {
    for (std::int64_t Passed = 0; Passed < ALimit; Passed += AStep) {
      if (APredicate()) {
        return true;
      }
      Advance(AStep);
    }
    return APredicate();
  }
  // When the earliest armed timer is due; nothing when none is armed.
  std::optional<std::int64_t> NextDue() const;
  bool IsArmed(const TTimer* ATimer) const { return FArmed.count(ATimer) != 0; }
  std::size_t ArmedCount() const { return FArmed.size(); }
  std::int64_t TotalSlept() const { return FSlept; }
  // How many timer ticks have fired: each is a wake-up of the program on a real system.
  std::uint64_t Wakeups() const { return FWakeups; }

  std::function<void()> DrainMessages;

private:
  struct TEntry {
    std::int64_t Due = 0;
    int Interval = 0;
    std::uint64_t Order = 0;
  };
  std::map<const TTimer*, TEntry> FArmed;
  std::int64_t FNow = 0;
  std::int64_t FSlept = 0;
  std::uint64_t FOrder = 0;
  std::uint64_t FWakeups = 0;
};

class TFakeMessages : public IMessages {
public:
  unsigned RegisterWindowMessage(const QString& AName) override;
  TWindowHandle RegisterWindow(QWidget* AWidget, TWindowProc AProc) override;
  void UnregisterWindow(TWindowHandle AWindow) override;
  bool PostMessage(TWindowHandle AWindow, unsigned AMsg, std::uintptr_t AWParam,
                   std::intptr_t ALParam) override;
  void SendMessage(TWindowHandle AWindow, unsigned AMsg, std::uintptr_t AWParam,
                   std::intptr_t ALParam) override;
  void SetMessageFilter(TMessageFilter AFilter) override { FFilter = std::move(AFilter); }

  // Delivers every queued message: filter first, then the window procedure.
  void ProcessMessages();
  // A key-down in one of our windows, as the desktop's keyboard hook reports it (filter only).
  // While the popup menu or the colour dialog is open the key is theirs and the filter never
  // sees it, as the system's own modal loop takes it.
  void KeyDown(unsigned AVirtualKey, TWindowHandle AWindow = 0);
  // How many of those loops are open now.
  int SystemLoopsOpen = 0;
  QWidget* WidgetOf(TWindowHandle AWindow) const;
  // The window AWidget belongs to: it, its parent's, or the one it is a popup or dialog of.
  TWindowHandle HandleOf(const QWidget* AWidget) const;
  std::vector<TMessage> Delivered; // every message the filter saw, in order

private:
  std::mutex FLock;
  std::deque<TMessage> FQueue;
  QHash<QString, unsigned> FNames;
  struct TWindow {
    QWidget* Widget = nullptr;
    TWindowProc Proc;
  };
  std::map<TWindowHandle, TWindow> FWindows;
  TWindowHandle FNextHandle = 0x1000;
  TMessageFilter FFilter;
};

enum class TDialogKind { Message, Confirm, Error, Color, Popup, Modal };

struct TDialogRecord {
  TDialogKind Kind;
  QString Text;
  QString Title = QString(); // boxes only: the caption the desktop gives them
};

class TFakeDialogs : public IDialogs {
public:
  explicit TFakeDialogs(TFakeMessages& AMessages) : FMessages(AMessages) {}
  void ShowMessage(const QString& AText) override;
  bool Confirm(const QString& AText) override;
  void ShowError(const QString& AText) override;
  bool ChooseColor(TColor& AColor) override;
  void PopupMenu(QMenu* AMenu, TPoint APos) override;
  int ShowModal(QDialog* ADialog) override;

  std::vector<TDialogRecord> Shown;
  // Answers, taken front first; when empty: OK, and the colour dialog confirms its start colour.
  std::deque<bool> ConfirmAnswers;
  std::deque<std::pair<bool, TColor>> ColorAnswers;
  std::vector<TColor> ColorDialogStarts; // the colour each colour dialog opened with
  QMenu* LastMenu = nullptr;
  TPoint LastMenuPos;
  QDialog* LastModal = nullptr;
  // Called while a menu or modal form "is open", to act as the user would.
  std::function<void(QMenu*)> OnPopup;
  std::function<void(QDialog*)> OnModal;
  // Called while a plain message box "is open" (timers keep running in a real one).
  std::function<void(const QString&)> OnMessage;
  // Called while any box or the colour dialog "is open", before it is answered, with the colour
  // the colour dialog opened with: a test lets time pass here as a person takes time to answer.
  std::function<void(const TDialogRecord&, TColor)> WhileOpen;
  int CountOf(TDialogKind AKind, const QString& AText = QString()) const;

private:
  void Open(const TDialogRecord& ARecord, TColor AStart = 0);
  TFakeMessages& FMessages;
};

class TFakeDesktop : public IDesktop {
public:
  explicit TFakeDesktop(TFakeMessages& AMessages) : FMessages(AMessages) {}
  int ScreenWidth() override { return ScreenSize.X; }
  int ScreenHeight() override { return ScreenSize.Y; }
  bool GetCursorPos(TPoint& APos) override;
  // The fake has no cost to save: every sample reads the cursor.
  bool SampleCursorPos(TPoint& APos) override { return GetCursorPos(APos); }
  TWindowHandle GetForegroundWindow() override { return Foreground; }
  void SendMinimizeCommand(TWindowHandle AWindow) override;
  void SetForegroundWindow(TWindowHandle AWindow) override { Foreground = AWindow; }
  void ShellOpen(const QString& APathOrUrl, std::function<void()> AOnFailed = {}) override;
  QString ExecutablePath() override { return Executable; }
  QString UserConfigFolder() override { return ConfigFolder; }
  QString UserDataFolder() override { return DataFolder; }

  TPoint ScreenSize{1024, 768};
  TPoint Cursor;
  bool CursorFails = false;
  TWindowHandle Foreground = 0;
  std::vector<TWindowHandle> Minimized; // every minimise command, in order
  std::vector<QString> Opened;
  bool OpenFails = false; // no viewer is installed: the failure comes with the next messages
  void DeliverOpenFailures();
  QString Executable;
  QString ConfigFolder;
  QString DataFolder;

private:
  TFakeMessages& FMessages;
  std::vector<std::function<void()>> FOpenFailures;
};

class TFakeInstance : public IInstance {
public:
  bool CreateMutex(const QString& AName, bool& AAlreadyExists) override;
  void ReleaseMutex() override { Held = false; }
  void BroadcastSystemMessage(unsigned AMsg, std::uintptr_t AWParam,
                              std::intptr_t ALParam) override;
  QString Obstacle() const override { return CreateFails ? ObstaclePath : QString(); }

  bool OtherInstanceRuns = false; // the name is held by another (fake) process
  bool CreateFails = false;
  QString ObstaclePath; // what is in the way when the creation fails
  bool Held = false;
  std::vector<TMessage> Broadcasts;
};

class TFakeProfileFiles : public TIniStore {
public:
  bool WriteValues(const QString& AFile, const std::vector<TProfileWrite>& AWrites) override;
  bool FailWrites = false;
  int WriteCount = 0; // replaces of a file asked for
};

class TFakeRegistry : public IRegistry {
public:
  bool OpenKey(THive AHive, const QString& AKey, bool ACreate) override;
  void CloseKey() override { FOpen = false; }
  bool WriteString(const QString& AName, const QString& AValue) override;
  bool ValueExists(const QString& AName) override;
  bool DeleteValue(const QString& AName) override;

  // Hive -> lowercased key path -> value name -> data.
  std::map<THive, std::map<QString, std::map<QString, QString>>> Data;
  std::map<THive, bool> OpenFails;
  bool HasValue(THive AHive, const QString& AKey, const QString& AName) const;
  QString Value(THive AHive, const QString& AKey, const QString& AName) const;

private:
  bool FOpen = false;
  THive FHive = THive::CurrentUser;
  QString FKey;
};

class TFakeHook : public IHookLibrary {
public:
  explicit TFakeHook(TFakeMessages& AMessages) : FMessages(AMessages) {}
  bool SetUserHook(const QString& ALibraryPath, TWindowHandle AWindow, unsigned AMessage) override;
  void UserUnHook() override;
  QString ActivitySource() override { return Hooked ? Source : QString(); }
  // The user worked: posts the hooked message, as the library does.
  void ReportActivity();

  bool Fails = false;
  bool Hooked = false;
  int UnHookCalls = 0;
  QString LibraryPath;
  // What ActivitySource names while hooked.
  QString Source = QStringLiteral("XInput2");

private:
  TFakeMessages& FMessages;
  TWindowHandle FWindow = 0;
  unsigned FMessage = 0;
};

class TFakeTray : public ITrayIcon {
public:
  bool Add(TWindowHandle AWindow, unsigned ACallbackMessage, const QIcon& AIcon,
           const QString& ATip) override;
  void SetMenu(QMenu* AMenu) override { Menu = AMenu; }
  void SetTip(const QString& ATip) override {
    if (Visible) {
      Tip = ATip;
    }
  }
  void Delete() override { Visible = false; }
  QMenu* Menu = nullptr;
  bool Visible = false;
  bool HasIcon = false;
  QString Tip;
  TWindowHandle Window = 0;
  unsigned CallbackMessage = 0;
};

class TFakeNotifications : public INotifications {
public:
  void Show(const TNotice& ANotice, TNoticeHandler AHandler) override;
  void Close() override;

  bool ServerPresent = false;    // a notification server is on the bus
  bool ServerFails = false;      // it answers every notice with an error
  QStringList ThemeIcons;        // the icon names the desktop's theme has
  std::vector<TNotice> Notified; // every notice a server took, in order, with the icon it got
  // The notice the server shows now; null when none.
  const TNotice* Showing() const;
  // The user, at the server: chooses an action, or dismisses the notice.
  void ChooseAction(const QString& AKey);
  void Dismiss();
  // The server leaves the bus.
  void ServerQuits();
  // What the server answered, delivered with the next messages.
  void DeliverEvents();

private:
  struct TQueued {
    std::uint64_t Generation = 0;
    TNoticeEvent Event = TNoticeEvent::Failed;
    QString Action;
  };
  void Queue(TNoticeEvent AEvent, const QString& AAction = QString());
  std::deque<TQueued> FEvents;
  TNoticeHandler FHandler;
  std::uint64_t FGeneration = 0;
  bool FShowing = false;
};

class TFakeSessionState : public ISessionState {
public:
  bool FrontWindowFullScreen() override { return FullScreen; }
  void AskScreenSaverActive(std::function<void(bool AActive)> AOnAnswer) override;
  // Answers the questions asked, with the next messages.
  void DeliverAnswers();

  bool FullScreen = false;        // the window in front is full screen
  bool ScreenSaverActive = false; // the screen saver runs (the screen is locked)
  int Asked = 0;                  // questions to the screen saver

private:
  std::vector<std::function<void(bool)>> FAnswers;
};

class TFakeCallState : public ICallState {
public:
  TCallState State() override { return FOnChange ? FGraph : TCallState::Unknown; }
  TCallWatch Watched() override;
  void SetOnChange(std::function<void()> AOnChange) override;
  // The media graph says AState now; a listener hears of a change with the next messages.
  void Set(TCallState AState);
  void DeliverChange();

private:
  TCallState FGraph = TCallState::Unknown; // no media server, as on a system without one
  bool FChanged = false;
  std::function<void()> FOnChange;
};

class TFakeKeyGrab : public IKeyGrab {
public:
  bool GrabEscape(std::function<void()> AOnPress) override;
  void ReleaseEscape() override;
  // The user presses Esc: true when it is taken, and then heard with the next messages; false
  // when it goes on to the window with the keyboard.
  bool PressEscape();
  void DeliverPresses();
  bool Held() const { return FHeld; }

  bool TakenElsewhere = false; // another program holds Esc
  int Grabs = 0;               // grabs that succeeded

private:
  bool FHeld = false;
  int FPressed = 0; // presses taken, not heard yet
  std::function<void()> FOnPress;
};

class TFakePlatform {
public:
  TFakePlatform();
  ~TFakePlatform();
  TFakePlatform(const TFakePlatform&) = delete;
  TFakePlatform& operator=(const TFakePlatform&) = delete;

  TFakeClock Clock;
  TFakeMessages Messages;
  TFakeDialogs Dialogs{Messages};
  TFakeDesktop Desktop{Messages};
  TFakeInstance Instance;
  TFakeProfileFiles Profiles;
  TFakeRegistry Registry;
  TFakeHook Hook{Messages};
  TFakeTray Tray;
  TFakeScreens Screens{Desktop};
  TFakeNotifications Notifications;
  TFakeSessionState Session;
  TFakeCallState Call;
  TFakeKeyGrab KeyGrab;

  void Advance(std::int64_t AMs) { Clock.Advance(AMs); }
};
