// The contract suites on the desktop platform: real time on Qt's event loop, the box in front
// found as the user sees it, keys typed with xdotool, stacking read from the window manager, the
// tray icon in a real XEmbed tray (trayer) and clicked there with xdotool, monitors made with
// xrandr --setmonitor on the one screen and windows found where xwininfo shows them.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "XKeyboard.h"
#include "tests/contract/ContractHarness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <qpa/qplatformscreen.h>

namespace {

// This bus name serves twice: StartNotificationServer waits until it is registered, and
// CallStandIn addresses the test calls to it.
const QString NotificationService = QStringLiteral("org.freedesktop.Notifications");

// Translates a Windows virtual key into the key name xdotool takes. Digits and letters have their
// ASCII codes as virtual keys, so the code itself gives the character: 0x41 is 'A' and becomes
// "a". Letters are lowered because an upper-case name would make xdotool press Shift as well. A
// key not covered here gives an empty string, so a test that needs another key must add it first.
QString KeyName(unsigned AVirtualKey) {
  if (AVirtualKey >= 0x30 && AVirtualKey <= 0x39) {
    return QString(QChar(char16_t(AVirtualKey)));
  }
  if (AVirtualKey >= 0x41 && AVirtualKey <= 0x5A) {
    return QString(QChar(char16_t(AVirtualKey))).toLower();
  }
  switch (AVirtualKey) {
  case VK_ESCAPE:
    return QStringLiteral("Escape");
  case VK_F1:
    return QStringLiteral("F1");
  case 0x0D:
    return QStringLiteral("Return");
  default:
    return QString();
  }
}

// The client windows the window manager stacks, bottom first.
QStringList Stacking() {
  // xprop prints the ids as hexadecimal numbers after a '#', separated by commas. They are turned
  // into decimal so that they compare equal to QString::number(winId()): 0x1400007 becomes
  // "20971527". Parts that are no number are dropped, so output without ids gives an empty list.
  const QString Line =
      RunTool(QStringLiteral("xprop"),
              {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
  QStringList Ids;
  for (const QString& Part : Line.section(u'#', 1).split(u',', Qt::SkipEmptyParts)) {
    bool Ok = false;
    const qulonglong Id = Part.trimmed().toULongLong(&Ok, 16);
    if (Ok) {
      Ids << QString::number(Id);
    }
  }
  return Ids;
}

// Drives the real desktop through command-line tools and helper processes, and reads the outcome
// back from the X server, the session bus or Qt. Since those answer in their own time, most Start
// and Set methods return only after a WaitFor has seen the effect, and report false if it did not
// come. What a test changes outside this process (monitors, lock keys, the Escape grab, PATH,
// running servers) is remembered or simply reset, so that the destructor can put it back for the
// next test.
class TDesktopHarness : public TContractHarness {
public:
  TDesktopHarness() : FPath(qgetenv("PATH")) {}
  // Undoes what outlives the object. The stop methods do nothing when their process was not
  // started, so they can be called whatever the test used. FSaver and FFront are not named here:
  // destroying a QProcess that still runs kills it and waits for its end.
  ~TDesktopHarness() override {
    if (FMonitorsSet) {
      // One monitor as large as the screen counts as the whole screen in SetMonitors, which then
      // just deletes the test's monitors and creates none.
      SetMonitors({{0, 0, ScreenSize.width(), ScreenSize.height()}});
    }
    StopNotificationServer();
    StopMediaServer();
    KillOtherInstance();
    XSetLockKeys(false);
    XOtherClientGrabsEscape(false);
    qputenv("PATH", FPath);
    if (FTray) {
      FTray->kill();
      FTray->waitForFinished();
    }
  }
  bool VirtualTime() const override { return false; }
  void RunFor(int AMs) override { Spin(AMs); }
  bool RunUntil(const std::function<bool()>& APredicate, int ALimitMs) override {
    return WaitFor(APredicate, ALimitMs);
  }
  std::optional<TOpenBox> OpenBox() override {
    QWidget* Modal = QApplication::activeModalWidget();
    // A box counts as open only when it is shown and has the keyboard, so right after it is
    // created the answer may still be nullopt; callers have to poll.
    if (!Modal || !Modal->isVisible() || !Modal->isActiveWindow()) {
      return std::nullopt;
    }
    TOpenBox Box;
    Box.Title = Modal->windowTitle();
    // The colour dialog is tried first and returned early: it has no text, icon or button list to
    // report, just its starting colour.
    if (auto* Dialog = qobject_cast<QColorDialog*>(Modal)) {
      Box.Kind = TBoxKind::Color;
      const QColor Start = Dialog->currentColor();
      Box.Start = RGB(Start.red(), Start.green(), Start.blue());
      return Box;
    }
    auto* Message = qobject_cast<QMessageBox*>(Modal);
    if (!Message) {
      return std::nullopt;
    }
    Box.Text = Message->text();
    for (QAbstractButton* Button : Message->buttons()) {
      // The '&' that marks a button's shortcut letter is taken out, so "&OK" is reported as "OK".
      Box.Buttons << Button->text().remove(u'&');
    }
    Box.HasIcon = Message->icon() != QMessageBox::NoIcon;
    // The kind is read off the icon alone: Information means a confirmation, Critical an error,
    // and anything else, no icon included, a plain message.
    Box.Kind = Message->icon() == QMessageBox::Information ? TBoxKind::Confirm
               : Message->icon() == QMessageBox::Critical  ? TBoxKind::Error
                                                           : TBoxKind::Message;
    return Box;
  }
  void AnswerBox(bool AOk, TColor AColor) override {
    QWidget* Modal = QApplication::activeModalWidget();
    if (auto* Dialog = qobject_cast<QColorDialog*>(Modal)) {
      // The colour is set before either outcome, so after a cancel the dialog holds a colour other
      // than the one it started with, and a caller that took it regardless would be noticed.
      Dialog->setCurrentColor(QColor(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor)));
      AOk ? Dialog->accept() : Dialog->reject();
    } else if (auto* Message = qobject_cast<QMessageBox*>(Modal)) {
      // The button is found by its role, not its label, so the wording does not matter. If no
      // button has the role wanted, nothing is clicked and the box stays open.
      const QMessageBox::ButtonRole Role = AOk ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
      for (QAbstractButton* Button : Message->buttons()) {
        if (Message->buttonRole(Button) == Role) {
          Button->click();
          return;
        }
      }
    }
  }
  // The key goes through the X server to whichever window has the keyboard or holds a grab, as a
  // user's key would, and not straight to a widget.
  void PressKey(unsigned AVirtualKey) override {
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), KeyName(AVirtualKey)});
  }
  bool SetLockKeys(bool AOn) override { return XSetLockKeys(AOn); }
  bool OtherProgramTakesEscape(bool ATakes) override { return XOtherClientGrabsEscape(ATakes); }
  bool ShowInFront(QWidget* AWindow) override {
    // show() has to come first: it creates the native window, and before that windowHandle() in
    // the wait below would be null.
    AWindow->show();
    AWindow->raise();
    AWindow->activateWindow();
    return WaitFor(
        [AWindow] { return AWindow->windowHandle()->isExposed() && AWindow->isActiveWindow(); },
        WaitLimitMs);
  }
  bool SeesStacking() const override { return true; }
  bool BoxAbove(QWidget* AWindow) override {
    QWidget* Modal = QApplication::activeModalWidget();
    if (!Modal) {
      return false;
    }
    const QStringList Ids = Stacking();
    // Positions in a list that runs from bottom to top, so the larger index is the higher window.
    // indexOf gives -1 for a window the window manager does not list.
    const auto Box = Ids.indexOf(QString::number(Modal->winId()));
    const auto Below = Ids.indexOf(QString::number(AWindow->winId()));
    // Both windows must be in the list. Without these checks a box at index 0 would pass as above
    // a window that is missing, since 0 > -1.
    return Box >= 0 && Below >= 0 && Box > Below;
  }
  void MovePointer(int AX, int AY) override {
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(AX), QString::number(AY)});
  }
  void UserMovesPointerBy(int ADx, int ADy) override {
    // The "--" ends the options, so that a negative distance such as -5 is not taken for one.
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                                        QString::number(ADx), QString::number(ADy)});
  }
  // An xdg-open of the test's own, first on PATH, that succeeds or fails as asked.
  void SetViewerWorks(bool AWorks) override {
    // Each call overwrites the same script, so a test can switch between a working and a failing
    // viewer.
    QFile Script(FBin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(Script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Script.write(AWorks ? "#!/bin/sh\nexit 0\n" : "#!/bin/sh\nexit 4\n");
    Script.close();
    // Without the execute permission the search along PATH would pass over this file and find the
    // system's xdg-open.
    Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Built from the PATH saved in the constructor, not the current one, so repeated calls do not
    // pile up the folder.
    qputenv("PATH", FBin.path().toUtf8() + ':' + FPath);
  }

  QString HookLibrary() override { return TestAppDir() + QStringLiteral("libTallowin.so"); }
  void UserTypes() override {
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("hello")});
  }

  // This test program again, running only the helper below.
  bool StartOtherInstance(const QString& AName) override {
    // The name travels in the environment, where the helper test reads it. The filter picks out
    // that one test, and the extra flag is needed because its DISABLED_ prefix keeps it out of
    // ordinary runs.
    FOther = std::make_unique<QProcess>();
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("MV_CONTRACT_NAME"), AName);
    FOther->setProcessEnvironment(Environment);
    FOther->start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"),
                   QStringLiteral("--gtest_filter=ContractHelper.DISABLED_HoldInstanceName")});
    // Collected over the polls, because each read empties the pipe and the word could arrive in
    // pieces.
    QByteArray Output;
    // The wait also ends when the helper exits, so as not to sit out the limit after a failed
    // start. The check for "held" after it tells the two endings apart.
    return WaitFor(
               [&] {
                 Output += FOther->readAllStandardOutput();
                 return Output.contains("held") || FOther->state() == QProcess::NotRunning;
               },
               WaitLimitMs) &&
           Output.contains("held");
  }
  void KillOtherInstance() override {
    if (FOther) {
      FOther->kill(); // SIGKILL: no chance to clean up
      // Waits until the process is really gone, so that a test that goes on from here meets what a
      // killed program leaves behind and not one still dying.
      FOther->waitForFinished();
      FOther.reset();
    }
  }

  bool StartTrayHost() override {
    FTray = std::make_unique<QProcess>();
    FTray->start(QStringLiteral("trayer"),
                 {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                  QStringLiteral("left"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                  QStringLiteral("--width"), QStringLiteral("200"), QStringLiteral("--heighttype"),
                  QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("32")});
    // A started process is not yet a tray: the second wait lasts until Qt finds a tray on the
    // screen, without which an icon would have nowhere to go.
    return FTray->waitForStarted() &&
           WaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, WaitLimitMs);
  }
  // The icon's own window, which the XEmbed tray embeds and maps.
  static QWidget* TrayWindow() {
    // Qt's class for this window is private and cannot be named in a cast, hence the comparison by
    // class name among the top-level widgets.
    for (QWidget* Window : QApplication::topLevelWidgets()) {
      if (qstrcmp(Window->metaObject()->className(), "QSystemTrayIconSys") == 0 &&
          Window->isVisible()) {
        return Window;
      }
    }
    return nullptr;
  }
  // Where the X server shows the icon's window, once the tray has taken it in (Qt maps it on the
  // root window first) and it is viewable; else empty.
  static QRect TrayPlace() {
    QWidget* Window = TrayWindow();
    if (!Window) {
      return {};
    }
    const QString Id = QString::number(Window->winId());
    const QString Tree =
        RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), Id});
    // The first word after a label in xwininfo's output: "Parent window id: 0x1a00003 (has no
    // name)" gives "0x1a00003".
    const auto IdAfter = [&Tree](const QString& ALabel) {
      return Tree.section(ALabel, 1).trimmed().section(u' ', 0, 0);
    };
    // A parent equal to the root means the tray has not embedded the window yet. If xwininfo
    // printed nothing, both ids are empty and equal, which also ends here.
    if (IdAfter(QStringLiteral("Parent window id:")) ==
        IdAfter(QStringLiteral("Root window id:"))) {
      return {};
    }
    const QString Info = RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), Id});
    if (!Info.contains(QStringLiteral("Map State: IsViewable"))) {
      return {};
    }
    // The number between a label and the end of its line, 0 if the label is missing.
    const auto Number = [&Info](const QString& ALabel) {
      return Info.section(ALabel, 1).trimmed().section(u'\n', 0, 0).toInt();
    };
    return QRect(Number(QStringLiteral("Absolute upper-left X:")),
                 Number(QStringLiteral("Absolute upper-left Y:")), Number(QStringLiteral("Width:")),
                 Number(QStringLiteral("Height:")));
  }
  std::optional<TTrayEntry> TrayEntry() override {
    const QSystemTrayIcon* Icon = Desktop().Tray.Icon();
    // Both sides must agree: Qt says the icon is visible and the X server shows its window inside
    // the tray. The tip is then taken from Qt's icon, as the screen shows none until the pointer
    // rests there.
    if (!Icon || !Icon->isVisible() || TrayPlace().isEmpty()) {
      return std::nullopt;
    }
    return TTrayEntry{Icon->toolTip()};
  }
  // The pointer is moved onto the icon first; one xdotool run then clicks, so that a loaded
  // machine cannot stretch a double click into two single ones.
  void ClickTray(TTrayClick AClick) override {
    const QRect Place = TrayPlace();
    // With no icon on the screen nothing is clicked; a test should wait for TrayEntry() first.
    if (Place.isEmpty()) {
      return;
    }
    const QPoint Centre = Place.center();
    MovePointer(Centre.x(), Centre.y());
    // The click lands wherever the pointer is, so it must have arrived. The result is not checked:
    // after the limit the click is sent anyway.
    WaitFor([&] { return QCursor::pos() == Centre; }, WaitLimitMs);
    QStringList Arguments{QStringLiteral("click")};
    if (AClick == TTrayClick::Double) {
      Arguments << QStringLiteral("--repeat") << QStringLiteral("2") << QStringLiteral("--delay")
                << QStringLiteral("80");
    }
    // X numbers the buttons: 1 is the left one, 3 the right one.
    Arguments << (AClick == TTrayClick::Right ? QStringLiteral("3") : QStringLiteral("1"));
    RunTool(QStringLiteral("xdotool"), Arguments);
  }

  // Lays monitors over the one X screen. AMonitors must not be empty, and its first entry becomes
  // the primary monitor. Callers count from the primary's corner and may use negative places,
  // which X does not allow, so all are shifted. With {0,0,640,1024} and {-640,0,0,1024}, Left is
  // -640, the primary moves to x = 640 and the other to x = 0.
  bool SetMonitors(const std::vector<TRect>& AMonitors) override {
    int Left = 0;
    int Top = 0;
    for (const TRect& Each : AMonitors) {
      Left = std::min(Left, Each.Left);
      Top = std::min(Top, Each.Top);
    }
    // In the X screen's coordinates, its top-left corner at 0,0.
    std::vector<QRect> Wanted;
    for (const TRect& Each : AMonitors) {
      Wanted.emplace_back(Each.Left - Left, Each.Top - Top, Each.Width(), Each.Height());
    }
    // Where the primary's corner ended up, (640, 0) in that example. WindowOnScreen subtracts it
    // to get back to the callers' coordinates, which holds when the first monitor was given at
    // 0,0.
    FOrigin = Wanted.front().topLeft();
    // The output's own monitor goes by itself when one of ours takes the output, and comes back
    // when that one is deleted.
    const QString Listed = RunTool(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")});
    // Monitors left from an earlier call go first. In a line such as " 0: +*mv0
    // 640/169x1024/270+640+0 screen" the second word is the name, with '+' and '*' as marks to
    // strip. The "mv" prefix tells the test's monitors from the output's own.
    for (const QString& Line : Listed.split(u'\n')) {
      const QString Name =
          Line.section(u' ', 1, 1, QString::SectionSkipEmpty).remove(u'*').remove(u'+');
      if (Name.startsWith(QStringLiteral("mv"))) {
        RunTool(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), Name});
      }
    }
    // A single monitor covering the screen needs no definition: with the test's monitors deleted,
    // the output's own is that already.
    const bool Whole = Wanted.size() == 1 && Wanted.front() == QRect(QPoint(), ScreenSize);
    for (std::size_t I = 0; I < Wanted.size() && !Whole; ++I) {
      // The geometry needs a size in millimetres beside the pixels: pixels * 25.4 / 96, written in
      // whole numbers as * 254 / 960. A width of 640 gives 169, a height of 1024 gives 270.
      const QRect& R = Wanted[I];
      // At 96 pixels an inch, so that Qt's idea of the resolution stays as it is.
      const QString Geometry = QStringLiteral("%1/%2x%3/%4+%5+%6")
                                   .arg(R.width())
                                   .arg(R.width() * 254 / 960)
                                   .arg(R.height())
                                   .arg(R.height() * 254 / 960)
                                   .arg(R.x())
                                   .arg(R.y());
      // The '*' makes the first monitor the primary. It alone takes the output, named "screen"
      // here, as an output can belong to one monitor at a time; the others have "none".
      RunTool(QStringLiteral("xrandr"),
              {QStringLiteral("--setmonitor"),
               (I == 0 ? QStringLiteral("*mv") : QStringLiteral("mv")) + QString::number(I),
               Geometry, I == 0 ? QStringLiteral("screen") : QStringLiteral("none")});
    }
    // Tells the destructor whether there is a layout to undo.
    FMonitorsSet = !Whole;
    // Told once Qt lists exactly these screens with the first as the primary one.
    std::sort(Wanted.begin() + 1, Wanted.end(), Before);
    // QtScreens sorts its list the same way, primary first and the rest by place, so the
    // comparison does not depend on the order in which Qt found the screens.
    return WaitFor([&Wanted] { return QtScreens() == Wanted; }, WaitLimitMs);
  }
  std::optional<TRect> WindowOnScreen(QWidget& AWindow) override {
    if (!AWindow.isVisible()) {
      return std::nullopt;
    }
    const QString Info = RunTool(QStringLiteral("xwininfo"),
                                 {QStringLiteral("-id"), QString::number(AWindow.winId())});
    if (!Info.contains(QStringLiteral("Map State: IsViewable"))) {
      return std::nullopt;
    }
    const auto Number = [&Info](const QString& ALabel) {
      return Info.section(ALabel, 1).trimmed().section(u'\n', 0, 0).toInt();
    };
    // From the X screen's coordinates to the callers': with the primary's corner at x = 640, a
    // window at 700 is reported at 60, and one at 100 at -540, on the monitor to the left.
    const int X = Number(QStringLiteral("Absolute upper-left X:")) - FOrigin.x();
    const int Y = Number(QStringLiteral("Absolute upper-left Y:")) - FOrigin.y();
    return TRect{X, Y, X + Number(QStringLiteral("Width:")), Y + Number(QStringLiteral("Height:"))};
  }
  std::optional<QImage> ShownOnScreen(QWidget& AWindow) override {
    const std::optional<TRect> Place = WindowOnScreen(AWindow);
    if (!Place) {
      return std::nullopt;
    }
    const QImage Shot = Screenshot("MV_SHOTS", QStringLiteral("screens_contract_window"));
    if (Shot.isNull()) {
      return std::nullopt;
    }
    // The screenshot covers the X screen from its top-left corner, so the origin that
    // WindowOnScreen took off is added again.
    return Shot.copy(Place->Left + FOrigin.x(), Place->Top + FOrigin.y(), Place->Width(),
                     Place->Height());
  }

private:
  static bool Before(const QRect& A, const QRect& B) {
    return std::pair(A.x(), A.y()) < std::pair(B.x(), B.y()); // no two monitors share a corner
  }
  // Qt's screens in native pixels, the primary first, the others by place.
  static std::vector<QRect> QtScreens() {
    std::vector<QRect> Result;
    QScreen* Primary = QGuiApplication::primaryScreen();
    // While Qt is rereading the screens there may be no primary. The empty list never equals the
    // wanted one, so SetMonitors just keeps waiting.
    if (!Primary || !Primary->handle()) {
      return Result;
    }
    // The platform screen's geometry is in the X server's pixels; QScreen's own would be divided
    // by a scale factor, if one is set.
    Result.push_back(Primary->handle()->geometry());
    for (QScreen* Each : QGuiApplication::screens()) {
      if (Each != Primary && Each->handle()) {
        Result.push_back(Each->handle()->geometry());
      }
    }
    std::sort(Result.begin() + 1, Result.end(), Before);
    return Result;
  }

  // The X screen xrun gives the suite.
  static constexpr QSize ScreenSize{1280, 1024};
  bool FMonitorsSet = false;
  QPoint FOrigin;
  bool StartNotificationServer() override {
    QDBusConnection Bus = QDBusConnection::sessionBus();
    if (!Bus.isConnected()) {
      return false;
    }
    FServer = std::make_unique<QProcess>();
    FServer->setProcessChannelMode(QProcess::ForwardedChannels);
    FServer->start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(MV_STANDINS_DIR "/notification-server.py")});
    // The process runs before it owns its bus name, and a notice sent in between would not reach
    // it, so the name is what is waited for.
    return WaitFor([&] { return Bus.interface()->isServiceRegistered(NotificationService); },
                   WaitLimitMs);
  }
  void StopNotificationServer() override {
    if (!FServer) {
      return;
    }
    // The server is asked to quit by itself and is killed only if it still runs after ten seconds.
    CallStandIn(QStringLiteral("Quit"));
    if (!FServer->waitForFinished(10000)) {
      FServer->kill();
      FServer->waitForFinished();
    }
    FServer.reset();
  }
  std::optional<TServerNotice> ServerNotice() override {
    if (!FServer) {
      return std::nullopt;
    }
    const QDBusMessage Reply = CallStandIn(QStringLiteral("Shown"));
    const QList<QVariant> Values = Reply.arguments();
    // The reply type and the count are checked before any value is read: a failed call yields an
    // error message with other arguments. A first value of 0 means there is no notice to report.
    if (Reply.type() != QDBusMessage::ReplyMessage || Values.size() != 7 ||
        Values[0].toUInt() == 0) {
      return std::nullopt;
    }
    return TServerNotice{Values[1].toString(),     Values[2].toString(),     Values[3].toString(),
                         Values[4].toStringList(), Values[5].toStringList(), Values[6].toInt()};
  }
  void InstallThemeIcon(const QString& AName) override {
    // Where an installation in the user's own data folder puts it (the tests' HOME is new).
    const QString Folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/icons/hicolor/48x48/apps");
    QImage Icon(48, 48, QImage::Format_ARGB32);
    Icon.fill(Qt::blue);
    // QImage::save does not create folders, so the path has to exist before the icon is written.
    ASSERT_TRUE(QDir().mkpath(Folder));
    ASSERT_TRUE(Icon.save(Folder + QLatin1Char('/') + AName + QStringLiteral(".png")));
  }
  void ChooseNoticeAction(const QString& AKey) override {
    CallStandIn(QStringLiteral("Choose"), {AKey});
  }
  void DismissNotice() override { CallStandIn(QStringLiteral("Dismiss")); }
  bool SetFrontWindowFullScreen(bool AFullScreen) override {
    // The process id in the title keeps xdotool and wmctrl, which both look the window up by
    // title, from picking some other xterm.
    const QString Title =
        QStringLiteral("contract-front-%1").arg(QCoreApplication::applicationPid());
    // The xterm is started on the first call and kept, so later calls just switch its state.
    // "--sync" makes xdotool wait until the window exists, and its id is needed for everything
    // that follows.
    if (!FFront) {
      FFront = std::make_unique<QProcess>();
      FFront->start(QStringLiteral("xterm"), {QStringLiteral("-title"), Title});
      FFrontId =
          RunTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                              QStringLiteral("--name"), Title});
      RunTool(QStringLiteral("xdotool"),
              {QStringLiteral("windowactivate"), QStringLiteral("--sync"), FFrontId});
    }
    RunTool(QStringLiteral("wmctrl"),
            {QStringLiteral("-r"), Title, QStringLiteral("-b"),
             (AFullScreen ? QStringLiteral("add") : QStringLiteral("remove")) +
                 QStringLiteral(",fullscreen")});
    // The window manager carries out wmctrl's request later, so the state is read again until it
    // fits. Comparing with AFullScreen serves both directions, entering and leaving.
    return WaitFor(
        [&] {
          const bool InFront = Platform().Desktop->GetForegroundWindow() == FFrontId.toULongLong();
          const bool Full = RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), FFrontId,
                                                              QStringLiteral("_NET_WM_STATE")})
                                .contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN"));
          return InFront && Full == AFullScreen;
        },
        WaitLimitMs);
  }
  bool StartScreenSaver(bool AActive) override {
    QDBusConnection Bus = QDBusConnection::sessionBus();
    if (!Bus.isConnected()) {
      return false;
    }
    // The previous one must be gone from the bus first, or the wait below would be satisfied at
    // once by its registration.
    StopScreenSaver();
    FSaver = std::make_unique<QProcess>();
    FSaver->setProcessChannelMode(QProcess::ForwardedChannels);
    FSaver->start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(MV_STANDINS_DIR "/screen-saver.py"),
                   AActive ? QStringLiteral("active") : QStringLiteral("inactive")});
    return WaitFor(
        [&] {
          return Bus.interface()->isServiceRegistered(
              QStringLiteral("org.freedesktop.ScreenSaver"));
        },
        WaitLimitMs);
  }

  bool StartMediaServer() override {
    StopMediaServer();
    FMedia = std::make_unique<QProcess>();
    // Just the error output is passed on, because standard output is read here for the word
    // "ready".
    FMedia->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FMedia->start(QStringLiteral("bash"),
                  {QStringLiteral(MV_DESKTOP_TESTS_DIR "/media-server.sh")});
    QByteArray Said;
    // The wait ends on "ready" or on the script's exit; the state check afterwards turns an early
    // exit into false.
    return WaitFor(
               [&] {
                 Said += FMedia->readAllStandardOutput();
                 return Said.contains("ready") || FMedia->state() == QProcess::NotRunning;
               },
               WaitLimitMs) &&
           FMedia->state() == QProcess::Running;
  }
  void StopMediaServer() override {
    // The streams end before the server they are connected to.
    for (auto& [Stream, Programs] : FStreams) {
      EndAll(Programs);
    }
    FStreams.clear();
    if (FMedia) {
      // Moved into a list so that EndAll can end it like the others. The move leaves FMedia null,
      // so a second call, such as the destructor's after a test's own, finds nothing to do.
      std::vector<std::unique_ptr<QProcess>> Server;
      Server.push_back(std::move(FMedia));
      EndAll(Server);
    }
  }
  bool StartStream(TMediaStream AStream) override {
    const QString Recorder = QStringLiteral("pw-record");
    const QString Video = QStringLiteral(MV_VIDEO_STREAM);
    const QString Named = QStringLiteral("-P");
    // The programs are recorded as they start, before it is known whether the stream comes up, so
    // StopStream and StopMediaServer also end those of a failed start.
    auto& Programs = FStreams[AStream];
    const auto Run = [&](const QString& AProgram, const QStringList& AArguments) {
      Programs.push_back(std::make_unique<QProcess>());
      Programs.back()->setProcessChannelMode(QProcess::ForwardedChannels);
      Programs.back()->start(AProgram, AArguments);
    };
    switch (AStream) {
    case TMediaStream::Microphone:
      Run(Recorder,
          {QStringLiteral("--target=mv-microphone"), Named,
           QStringLiteral("{ node.name=mv-contract-microphone }"), QStringLiteral("/dev/null")});
      return WaitFor([] { return NodeState("mv-contract-microphone") == "running"; }, WaitLimitMs);
    case TMediaStream::Camera:
      // A camera in use takes two programs. The source must have its node before the capture
      // starts, since the capture is told to connect to it by name; the stream counts as started
      // when the capture's node runs.
      Run(Video, {QStringLiteral("source"), QStringLiteral("mv-contract-camera")});
      if (!WaitFor([] { return !NodeState("mv-contract-camera").isEmpty(); }, WaitLimitMs)) {
        return false;
      }
      Run(Video, {QStringLiteral("capture"), QStringLiteral("mv-contract-camera")});
      return WaitFor([] { return NodeState("mv-contract-camera-capture") == "running"; },
                     WaitLimitMs);
    case TMediaStream::Playback:
      Run(QStringLiteral("pw-play"),
          {QStringLiteral("--target=mv-speaker"), Named,
           QStringLiteral("{ node.name=mv-contract-playback }"),
           qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/mv-silence.wav")});
      return WaitFor([] { return NodeState("mv-contract-playback") == "running"; }, WaitLimitMs);
    case TMediaStream::PlaybackRecording:
      // Recorded from the speaker, not a microphone: stream.capture.sink=true makes the recorder
      // take what is played to that sink.
      Run(Recorder,
          {QStringLiteral("--target=mv-speaker"), Named,
           QStringLiteral("{ node.name=mv-contract-speaker-recording stream.capture.sink=true }"),
           QStringLiteral("/dev/null")});
      return WaitFor([] { return NodeState("mv-contract-speaker-recording") == "running"; },
                     WaitLimitMs);
    case TMediaStream::VideoOffered:
      // A source nobody captures from, so it is enough that its node exists; waiting for "running"
      // would be waiting for a consumer.
      Run(Video, {QStringLiteral("source"), QStringLiteral("mv-contract-screen")});
      return WaitFor([] { return !NodeState("mv-contract-screen").isEmpty(); }, WaitLimitMs);
    }
    return false;
  }
  void StopStream(TMediaStream AStream) override {
    // Looked up with find, not [], so that stopping a stream that was not started adds no entry.
    const auto It = FStreams.find(AStream);
    if (It != FStreams.end()) {
      EndAll(It->second);
      FStreams.erase(It);
    }
  }

private:
  // The state pw-dump shows for the node named AName ("running", "idle", ...); empty without
  // one.
  static QString NodeState(const char* AName) {
    // If pw-dump fails, its output parses to an empty array and the result is an empty string, the
    // same as for a node that is not there. Callers poll, so both mean "not yet".
    const QJsonArray Objects =
        QJsonDocument::fromJson(RunTool(QStringLiteral("pw-dump"), {}).toUtf8()).array();
    for (const QJsonValue& Object : Objects) {
      const QJsonObject Info = Object[QStringLiteral("info")].toObject();
      if (Object[QStringLiteral("type")] == QStringLiteral("PipeWire:Interface:Node") &&
          Info[QStringLiteral("props")][QStringLiteral("node.name")].toString() ==
              QLatin1String(AName)) {
        return Info[QStringLiteral("state")].toString();
      }
    }
    return QString();
  }
  // Ends the programs, last started first, as a user closes them.
  static void EndAll(std::vector<std::unique_ptr<QProcess>>& APrograms) {
    // Backwards because later programs depend on earlier ones: a camera's capture ends before its
    // source. Each gets SIGTERM and ten seconds before it is killed.
    for (auto It = APrograms.rbegin(); It != APrograms.rend(); ++It) {
      (*It)->terminate();
      if (!(*It)->waitForFinished(10000)) {
        (*It)->kill();
        (*It)->waitForFinished();
      }
    }
    APrograms.clear();
  }
  void StopScreenSaver() {
    if (FSaver) {
      FSaver->kill();
      FSaver->waitForFinished();
      FSaver.reset();
      QDBusConnection Bus = QDBusConnection::sessionBus();
      // The bus drops the name a little after the process ends; StartScreenSaver relies on its
      // being free on return.
      WaitFor(
          [&] {
            return !Bus.interface()->isServiceRegistered(
                QStringLiteral("org.freedesktop.ScreenSaver"));
          },
          WaitLimitMs);
    }
  }
  // A call to the stand-in server's test interface, answered before it returns.
  static QDBusMessage CallStandIn(const QString& AMethod, const QVariantList& AArguments = {}) {
    QDBusMessage Call = QDBusMessage::createMethodCall(
        NotificationService, QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("test.NotificationStandIn"), AMethod);
    Call.setArguments(AArguments);
    // Blocks until the reply or an error comes. Without a server the result is an error message,
    // so a caller that reads values must check the type, as ServerNotice does.
    return QDBusConnection::sessionBus().call(Call);
  }
  std::unique_ptr<QProcess> FServer;
  std::unique_ptr<QProcess> FSaver;
  std::unique_ptr<QProcess> FFront;
  std::unique_ptr<QProcess> FMedia;
  std::map<TMediaStream, std::vector<std::unique_ptr<QProcess>>> FStreams;
  // The xterm's window id in decimal, as xdotool prints it, set when FFront is started.
  QString FFrontId;
  // PATH as it was when the harness was made, the base for SetViewerWorks and what the destructor
  // restores.
  QByteArray FPath;
  // Holds the test's own xdg-open; the folder is removed together with the harness.
  QTemporaryDir FBin;
  std::unique_ptr<QProcess> FOther;
  std::unique_ptr<QProcess> FTray;
};

// Run by StartOtherInstance as a second process: takes the name and holds it until killed.
TEST(ContractHelper, DISABLED_HoldInstanceName) {
  // Starts as true so that the check below passes only if CreateMutex itself reports the name as
  // new.
  bool Exists = true;
  ASSERT_TRUE(Platform().Instance->CreateMutex(qEnvironmentVariable("MV_CONTRACT_NAME"), Exists));
  ASSERT_FALSE(Exists);
  std::printf("held\n");
  // Standard output is a pipe here and therefore buffered; without the flush "held" would stay in
  // this process while StartOtherInstance waits for it.
  std::fflush(stdout);
  // Long enough for the parent's test, yet limited, so that a helper whose parent died ends by
  // itself after a minute.
  Spin(60000);
}

TContractHarness* MakeDesktopHarness() {
  return new TDesktopHarness;
}

} // namespace

MV_INSTANTIATE_PLATFORM_CONTRACTS(Desktop, &MakeDesktopHarness);
