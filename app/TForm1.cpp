#include "TForm1.h"

#include <QWindow>

#include "THelpWindow.h"
#include "TOptionsPage.h"
#include "TRemindersPage.h"
#include "TabPictures.h"
#include "base/SystemLayout.h"
#include "breaks/TEyeBreaks.h"
#include "eyetest/TEyeTestPage.h"
#include "history/THistoryRecorder.h"
#include "history/THistoryWindow.h"
#include "platform/Fonts.h"
#include "platform/FormStyle.h"
#include "platform/Platform.h"
#include "platform/Random.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace {

constexpr int ClientWidth = 504;
constexpr int ClientHeight = 438;

QPushButton* MakeButton(QWidget* AParent, const QString& ACaption, int ALeft, int ATop,
                        int AWidth = 75, int AHeight = 25) {
  auto* Button = new QPushButton(ACaption, AParent);
  // Having the focus does not make a button the default one; which button Enter presses is decided
  // in keyPressEvent.
  Button->setAutoDefault(false);
  Button->setGeometry(ALeft, ATop, AWidth, AHeight);
  return Button;
}

// A tab bar that measures its captions once it shows: measuring loads the fonts, which the
// main window of a program started in the tray need not pay for until it opens.
class TTabBar : public QTabBar {
public:
  using QTabBar::QTabBar;

protected:
  // Before the first show each tab counts as 0 by 0 and the base class, which measures the text,
  // is not asked.
  QSize tabSizeHint(int AIndex) const override {
    return FShown ? QTabBar::tabSizeHint(AIndex) : QSize(0, 0);
  }
  void showEvent(QShowEvent* AEvent) override {
    if (!FShown) {
      // Set before the layout is marked stale, or the new layout would be given the zero sizes
      // again. It is not reset, so later shows skip this step.
      FShown = true;
      // Marks the layout stale, so that the tabs are laid out afresh at their real sizes.
      setIconSize(iconSize());
    }
    QTabBar::showEvent(AEvent);
  }

private:
  bool FShown = false;
};

class TTabWidget : public QTabWidget {
public:
  // QTabWidget::setTabBar() is protected, hence the subclass, and it has to be called before the
  // first page is added.
  explicit TTabWidget(QWidget* AParent) : QTabWidget(AParent) { setTabBar(new TTabBar(this)); }
};

} // namespace

TForm1::TForm1(const QStringList& AArguments, int AMsPerMinute)
    : FArguments(AArguments), FScheduler(*this, AMsPerMinute) {
  ApplyFormStyle(this);
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Mirovale"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(ClientWidth, ClientHeight);
  setFont(SongFont(12));

  FImgLIcons = {OptionsPicture(), EyePicture(), BellPicture()};
  PgCtrlMain = new TTabWidget(this);
  PgCtrlMain->setObjectName(QStringLiteral("PgCtrlMain"));
  PgCtrlMain->setGeometry(8, 8, 409, 417);
  PgCtrlMain->setUsesScrollButtons(false);
  BuildButtons();
  FTrayMenu = std::make_unique<TTrayMenu>(static_cast<TTrayMenu::IOwner&>(*this), this, FImgLIcons);
  DescribeControls();

  TmSnapSettle.SetInterval(500);
  TmSnapSettle.OnTimer = [this] {
    TmSnapSettle.SetEnabled(false);
    FSnapReady = true;
  };

  // The number is the same as the one the program entry obtained before any window existed.
  FShowFormMessage = Platform().Messages->RegisterWindowMessage(QStringLiteral("MyShowForm_EX"));
  FActivity = std::make_unique<TActivityMonitor>(AMsPerMinute, [this] { ScheduleChanged(); });
  FActivity->OnUserBack = [this] { EyeBreakHoldMayHaveEnded(); };
  FHandle =
      Platform().Messages->RegisterWindow(this, [this](const TMessage& AMsg) { WindowProc(AMsg); });

  if (const QScreen* Screen = QGuiApplication::primaryScreen()) {
    const QRect Area = Screen->availableGeometry();
    move(Area.center() - QPoint(ClientWidth / 2, ClientHeight / 2));
  }
}

TForm1::~TForm1() {
  if (FCreated && !FDestroyed) {
    FormDestroy();
  }
  // The filter calls into this window.
  Platform().Messages->SetMessageFilter({});
  Platform().Messages->UnregisterWindow(FHandle);
  TmSnapSettle.SetEnabled(false);
}

void TForm1::BuildButtons() {
  BtOk = MakeButton(this, tr("确定"), 424, 32);
  BtOk->setDefault(true);
  BtApply = MakeButton(this, tr("应用"), 424, 64);
  BtCancel = MakeButton(this, tr("取消"), 424, 96);
  BtHelp = MakeButton(this, tr("帮助"), 424, 336);
  BtAbout = MakeButton(this, tr("关于"), 424, 368);
  BtQuit = MakeButton(this, tr("离开"), 424, 400);
  const std::pair<QPushButton*, const char*> Names[] = {
      {BtOk, "BtOk"},     {BtApply, "BtApply"}, {BtCancel, "BtCancel"},
      {BtHelp, "BtHelp"}, {BtAbout, "BtAbout"}, {BtQuit, "BtQuit"}};
  for (const auto& [Button, Name] : Names) {
    Button->setObjectName(QLatin1String(Name));
  }
  connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
  connect(BtApply, &QPushButton::clicked, this, [this] { BtApplyClick(); });
  connect(BtCancel, &QPushButton::clicked, this, [this] { BtCancelClick(); });
  connect(BtHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
  connect(BtAbout, &QPushButton::clicked, this, [this] { BtAboutClick(); });
  connect(BtQuit, &QPushButton::clicked, this, [this] { BtQuitClick(); });
}

void TForm1::FormCreate() {
  FShowOnStart = false;
  // Before any box can open: an end signal (a logout, kill) that comes while a start-up box waits
  // for its OK ends the program with the box still open.
  Platform().Messages->SetMessageFilter(
      [this](TMessage& AMsg, bool& AHandled) { ApEv1Message(AMsg, AHandled); });

  bool AlreadyExists = false;
  FInstanceMutex = Platform().Instance->CreateMutex(QStringLiteral("Mirovale"), AlreadyExists);
  if (AlreadyExists) {
    FInstanceMutex = false;
    FSecondInstance = true;
    Platform().Dialogs->ShowMessage(tr("已经运行"));
    if (!FTerminated) {
      Platform().Instance->BroadcastSystemMessage(FShowFormMessage, 0, 0);
    }
    Terminate();
    return;
  }
  if (!FInstanceMutex && !Platform().Instance->Obstacle().isEmpty()) {
    // The program runs on, but a second start could not tell that it runs.
    Platform().Dialogs->ShowError(tr("%1 挡住了程序的单实例锁, 程序可能会运行两次。请把它移走。")
                                      .arg(Platform().Instance->Obstacle()));
    if (FTerminated) {
      return;
    }
  }
  FCreated = true;

  FShowOnStart = FArguments.isEmpty() || FArguments.first() != QStringLiteral("/minimize");

  if (TbShEyesExamination) {
    TbShEyesExamination->CreatePanelCanvases();
  }

  const TAppLayout Layout =
      SystemLayout(Platform().Desktop->ExecutablePath(), Platform().Desktop->UserConfigFolder(),
                   Platform().Desktop->UserDataFolder());
  // An installed program's settings folder is the user's; the first save needs it to exist.
  if (Layout.Installed) {
    QDir().mkpath(QFileInfo(Layout.SettingsFile).absolutePath());
  }
  UseProgramFolder(Layout.AppDir, Layout.SettingsFile);
  FSequencer->UseUserScriptDir(Layout.UserScriptDir);
  FOptionsIni->RemoveLeftovers();
  UseHistoryFile(Layout.HistoryFile);

  AddTrayIcon();
  if (FTerminated) {
    return;
  }

  if (!FActivity->Hook(Layout.HookLibrary, FHandle)) {
    Platform().Dialogs->ShowMessage(tr("Cannot open file: ") + Layout.HookLibrary);
    if (FTerminated) {
      return;
    }
  }

  if (FOptionsIni->OverSizeLimit()) {
    Platform().Dialogs->ShowError(FOptionsIni->OverSizeLimitMessage());
    if (FTerminated) {
      return;
    }
  }

  LoadSettings();
  FScheduler.SetIntervalTimer(AutomaticMode());
  FScheduler.RestoreRemindersPause();
  FScheduler.WatchCalls();
  ApplyEyeBreaks();
  RandomizeFromSystem();
}

void TForm1::UseProgramFolder(const QString& AAppDir, const QString& ASettingsFile) {
  FAppDir = AAppDir;
  FImageDir = FAppDir + QStringLiteral("Image/");
  FScriptDir = FAppDir + QStringLiteral("Script/");
  FSequencer.reset();
  FOptionsIni = std::make_unique<TIniFile>(ASettingsFile, TIniFile::MaxSettingsBytes);
  FSequencer = std::make_unique<TSequencer>(FScriptDir, FImageDir, FOptionsIni.get());
  FScheduler.UseSettings(FOptionsIni.get(), FAppDir + QStringLiteral("Icon.ico"));
  FSequencer->OnEnded = [this](const TVisualizationRecord& ARecord) {
    if (FHistory) {
      FHistory->Record(ARecord);
    }
    EyeBreakHoldMayHaveEnded();
  };
}

void TForm1::AddTrayIcon() {
  const QIcon Icon = FTrayMenu->Add(FHandle, FAppDir + QStringLiteral("Icon.ico"));
  if (!Icon.isNull()) {
    setWindowIcon(Icon);
  }
}

void TForm1::FormDestroy() {
  if (FDestroyed) {
    return;
  }
  FDestroyed = true;
  FScheduler.CancelNotice();
  // A test or a visualization cut short by the quit is recorded as such.
  if (TbShEyesExamination) {
    if (TbShEyesExamination->TestRunning) {
      TbShEyesExamination->BtStopTestClick();
    }
    TbShEyesExamination->ReleasePanelCanvases();
  }
  FTrayMenu->Delete();
  Platform().Call->SetOnChange(nullptr);
  FActivity->UnHook();
  FSequencer.reset();
  FHistoryWindow.reset();
  FHelpWindow.reset();
  FEyeBreaks.reset(); // a break showing is recorded as ended by the quit
  FHistory.reset();
  FScheduler.UseSettings(nullptr, QString());
  FOptionsIni.reset();
  if (FInstanceMutex) {
    Platform().Instance->ReleaseMutex();
    FInstanceMutex = false;
  }
}

void TForm1::Terminate() {
  FTerminated = true;
  // exit(), not quit(): quit() first asks every window to close, and the main window refuses.
  QCoreApplication::exit(0);
}

// The menu, the quit button and Escape in the window all end here, so each of them asks before the
// program stops.
void TForm1::Exit2Click() {
  if (Platform().Dialogs->Confirm(tr("你确实要退出程序吗?"))) {
    Terminate();
  }
}

void TForm1::BtQuitClick() {
  Exit2Click();
}

void TForm1::WindowProc(const TMessage& AMsg) {
  if (AMsg.Msg == TTrayMenu::CallbackMessage) {
    FTrayMenu->TrayCallback(AMsg.LParam);
  } else if (AMsg.Msg == WM_SYSCOMMAND && AMsg.WParam == SC_MINIMIZE) {
    HideMainWindow();
  }
  // WM_DISPLAYCHANGE and the rest need nothing of this window.
}

void TForm1::paintEvent(QPaintEvent* AEvent) {
  QWidget::paintEvent(AEvent);
  if (FRefusingFocusUntilExposed) {
    FRefusingFocusUntilExposed = false;
    if (QWindow* Native = windowHandle()) {
      Native->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    }
  }
  if (TbShEyesExamination) {
    TbShEyesExamination->FormPaint();
  }
}

void TForm1::showEvent(QShowEvent* AEvent) {
  QWidget::showEvent(AEvent);
  FSnapReady = false;
  TmSnapSettle.SetEnabled(true);
}

void TForm1::hideEvent(QHideEvent* AEvent) {
  QWidget::hideEvent(AEvent);
  FSnapReady = false;
  // Stopped so that the timer cannot set FSnapReady while the window is hidden.
  TmSnapSettle.SetEnabled(false);
}
