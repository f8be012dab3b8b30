#pragma once
// The platform contract is written once, as value-parameterised suites, and run against both
// implementations: the fake one in virtual time (test_contract) and the desktop one on a real X
// server (test_desktop). A harness gives a suite what differs between the two: how time passes,
// how a person answers a box or presses a key, and what can be seen on the screen.
#include "platform/Platform.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

enum class TBoxKind { Message, Confirm, Error, Color };

// How the user clicks the tray icon.
enum class TTrayClick { Double, Single, Right };

// The icon in the tray, as the user sees it.
struct TTrayEntry {
  QString Tip;
};

// The notice a desktop notification server shows, as it got it.
struct TServerNotice {
  QString Icon;
  QString Title;
  QString Text;
  QStringList ActionKeys;
  QStringList ActionLabels;
  int TimeoutMs = -1;
};

// The modal box in front, as the user sees it.
struct TOpenBox {
  TBoxKind Kind = TBoxKind::Message;
  QString Title;
  QString Text;
  bool HasIcon = false;
  QStringList Buttons; // the boxes' buttons, left to right
  TColor Start = 0;    // the colour dialog's colour when it opened
};

// Media streams another program makes in the session's media server.
enum class TMediaStream {
  Microphone,        // records from a (virtual) microphone
  Camera,            // takes the video a camera offers
  Playback,          // plays sound to a (virtual) speaker
  PlaybackRecording, // records what the speaker plays
  VideoOffered,      // offers video, as a camera or a shared screen does, that no one takes
};

class TContractHarness {
public:
  virtual ~TContractHarness() = default;
  // Virtual time: ticks come exactly when due, and a test may assert their times.
  virtual bool VirtualTime() const = 0;
  // Runs the event loop while AMs of platform time pass.
  virtual void RunFor(int AMs) = 0;
  // Runs the event loop until APredicate holds or ALimitMs passed; true if it held.
  virtual bool RunUntil(const std::function<bool()>& APredicate, int ALimitMs) = 0;
  // The modal box in front, once it is shown and has the keyboard.
  virtual std::optional<TOpenBox> OpenBox() = 0;
  // Closes the box in front with OK (the colour dialog: confirming AColor) or Cancel.
  virtual void AnswerBox(bool AOk, TColor AColor = 0) = 0;
  // The user presses the key AVirtualKey (Esc, F1, a letter) in the window with the keyboard.
  virtual void PressKey(unsigned AVirtualKey) = 0;
  // Caps Lock and Num Lock are both on, or both off; true once the keyboard says so.
  virtual bool SetLockKeys(bool AOn) = 0;
  // Another program takes Esc from the whole desktop, or gives it back; true once it holds it
  // (or has given it back), false where no other program can take it.
  virtual bool OtherProgramTakesEscape(bool ATakes) = 0;
  // Shows AWindow in front of everything and waits until it has the keyboard.
  virtual bool ShowInFront(QWidget* AWindow) = 0;
  // Whether window stacking can be seen: the fake has no window manager and stacks nothing.
  virtual bool SeesStacking() const = 0;
  // The box in front is stacked above AWindow on the screen.
  virtual bool BoxAbove(QWidget* AWindow) = 0;
  // The pointer is put at AX, AY of the screen by a program: no input the activity hook sees.
  virtual void MovePointer(int AX, int AY) = 0;
  // The user moves the pointer by ADx, ADy with the mouse: input the activity hook sees.
  virtual void UserMovesPointerBy(int ADx, int ADy) = 0;
  // Whether a viewer for documents and addresses is installed and opens what it is given.
  virtual void SetViewerWorks(bool AWorks) = 0;
  // The program's activity hook library.
  virtual QString HookLibrary() = 0;
  // The user types on the keyboard.
  virtual void UserTypes() = 0;
  // Another process of the program takes the instance name AName and holds it until it ends;
  // true once it holds it.
  virtual bool StartOtherInstance(const QString& AName) = 0;
  // That process ends without cleaning up, as when it is killed.
  virtual void KillOtherInstance() = 0;
  // A tray that shows icons is running; true once it is ready.
  virtual bool StartTrayHost() = 0;
  // The icon shown in the tray, if one is.
  virtual std::optional<TTrayEntry> TrayEntry() = 0;
  // The user clicks the icon in the tray.
  virtual void ClickTray(TTrayClick AClick) = 0;
  // The desktop's monitors become AMonitors: the primary one first, its top-left corner at 0,0,
  // all of them within 1280 x 1024 pixels. True once the platform has been told; the harness
  // puts back one monitor over the whole screen when it goes.
  virtual bool SetMonitors(const std::vector<TRect>& AMonitors) = 0;
  // Where the screen shows AWindow, with the primary monitor's top-left corner at 0,0; empty
  // while it is not shown.
  virtual std::optional<TRect> WindowOnScreen(QWidget& AWindow) = 0;
  // What a screenshot shows of AWindow, in the screen's pixels; empty while it is not shown, and
  // where the harness cannot read the screen (the fake draws on none).
  virtual std::optional<QImage> ShownOnScreen(QWidget& AWindow) = 0;
  // A desktop notification server runs; true once it is ready, false where the session has no
  // bus for one.
  virtual bool StartNotificationServer() = 0;
  // The server leaves the session.
  virtual void StopNotificationServer() = 0;
  // The notice the server shows now, if one.
  virtual std::optional<TServerNotice> ServerNotice() = 0;
  // The desktop's icon theme has an icon of the name AName, as an installation puts it there.
  virtual void InstallThemeIcon(const QString& AName) = 0;
  // The user, at the server's notice: chooses the action AKey, or closes the notice.
  virtual void ChooseNoticeAction(const QString& AKey) = 0;
  virtual void DismissNotice() = 0;
  // A window of another application is in front, in full screen or not; true once the window
  // manager shows it so.
  virtual bool SetFrontWindowFullScreen(bool AFullScreen) = 0;
  // A screen saver runs in the session, active or not; false where the session has no bus.
  virtual bool StartScreenSaver(bool AActive) = 0;
  // A media server (PipeWire) runs in the session, with a virtual microphone and speaker; true
  // once it is ready, false where this platform has none to start.
  virtual bool StartMediaServer() = 0;
  // The media server ends, and every stream with it.
  virtual void StopMediaServer() = 0;
  // Another program makes a stream of the kind AStream; true once it runs (VideoOffered: once
  // it is offered).
  virtual bool StartStream(TMediaStream AStream) = 0;
  // That program ends.
  virtual void StopStream(TMediaStream AStream) = 0;
};

using THarnessMaker = TContractHarness* (*)();

class TPlatformContract : public ::testing::TestWithParam<THarnessMaker> {
protected:
  void SetUp() override { H.reset(GetParam()()); }
  void TearDown() override { H.reset(); }
  std::unique_ptr<TContractHarness> H;
};

class TimerContract : public TPlatformContract {};
class DialogContract : public TPlatformContract {};
class MessageContract : public TPlatformContract {};
class DesktopContract : public TPlatformContract {};
class RegistryContract : public TPlatformContract {};
class HookContract : public TPlatformContract {};
class InstanceContract : public TPlatformContract {};
class TrayContract : public TPlatformContract {};
class ScreensContract : public TPlatformContract {};
class NotificationContract : public TPlatformContract {};
class SessionStateContract : public TPlatformContract {};
class CallStateContract : public TPlatformContract {};
class KeyGrabContract : public TPlatformContract {};

// Runs every contract suite against the implementation AMaker sets up, named APrefix.
#define MV_INSTANTIATE_PLATFORM_CONTRACT(APrefix, ASuite, AMaker)                                  \
  INSTANTIATE_TEST_SUITE_P(APrefix, ASuite, ::testing::Values(AMaker),                             \
                           [](const auto&) { return std::string(#APrefix); })
#define MV_INSTANTIATE_PLATFORM_CONTRACTS(APrefix, AMaker)                                         \
  MV_INSTANTIATE_PLATFORM_CONTRACT(APrefix, TimerContract, AMaker);                                \
  MV_INSTANTIATE_PLATFORM_CONTRACT(APrefix, DialogContract, AMaker);                               \
  MV_INSTANTIATE_PLATFORM_CONTRACT(APrefix, MessageContract, AMaker);                              \
  MV_INSTANTIATE_PLATFORM_CONTRACT(APrefix, DesktopContract, AMaker);                              \
  MV_INSTANTIATE_PLATFORM_CONTRACT(APrefix, RegistryContract, AMaker);                             \
  MV_INSTANTIATE_PLATFORM_CONTRACT(APrefix, HookContract, AMaker);                                 \
  MV_INSTANTIATE_PLATFORM_CONTRACT(APrefix, InstanceContract, AMaker);                             \
  MV_INSTANTIATE_PLATFORM_CONTRACT(APrefix, TrayContract, AMaker);                                 \
  MV_INSTANTIATE_PLATFORM_CONTRACT(APrefix, ScreensContract, AMaker);                              \
  MV_INSTANTIATE_PLATFORM_CONTRACT(APrefix, NotificationContract, AMaker);                         \
  MV_INSTANTIATE_PLATFORM_CONTRACT(APrefix, SessionStateContract, AMaker);                         \
  MV_INSTANTIATE_PLATFORM_CONTRACT(APrefix, CallStateContract, AMaker);                            \
  MV_INSTANTIATE_PLATFORM_CONTRACT(APrefix, KeyGrabContract, AMaker)
