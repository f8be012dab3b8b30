#pragma once
// The main window: the program's centre. It owns the scheduler, the sequencer, the settings
// file, the tray icon and the eye-examination page, and routes what each tells the others.
//
// Where each group is implemented:
//   TForm1.cpp           construction, layout, FormCreate, FormDestroy, quit, window procedure
//   TForm1Pages.cpp      the pages, built at the first show
//   TForm1Window.cpp     show and hide, close and minimise, the window's keys, edge snapping
//   TForm1Settings.cpp   LoadSettings, SaveSettings, autostart, the changed mark, OK/Apply/Cancel
//   TForm1Tray.cpp       the tray menu's items, help and About
//   TForm1Scheduler.cpp  the visualization's start and stop, what the scheduler is told and asks
//   TForm1Activity.cpp   the application message filter
//   TForm1History.cpp    the history file and its window
//   TForm1EyeBreaks.cpp  the eye breaks: when they wait, and their records
#include "TActivityMonitor.h"
#include "TReminderOptions.h"
#include "TScheduler.h"
#include "TTrayMenu.h"
#include "base/TOptions.h"
#include "breaks/TEyeBreakOptions.h"
#include "breaks/TEyeBreakTimer.h"
#include "platform/TIniFile.h"
#include "platform/TTimer.h"
#include "platform/Types.h"
#include "script/TSequencer.h"

#include <QIcon>
#include <QList>
#include <QWidget>
#include <memory>

class QAction;
class QKeyEvent;
class QMenu;
class QPushButton;
class QTabWidget;
class TEyeBreaks;
class TEyeTestPage;
struct TEyeTestRecord;
class TFmAbout;
class TOptionsPage;
class THistoryRecorder;
class THelpWindow;
class THistoryWindow;
class TRemindersPage;

class TForm1 : public QWidget, private TScheduler::IOwner, private TTrayMenu::IOwner {
  Q_OBJECT
public:
  // AArguments: the command line without the program's own name. AMsPerMinute: the length of
  // the scheduler's minute (tests shorten it).
  explicit TForm1(const QStringList& AArguments, int AMsPerMinute = 60000);
  ~TForm1() override;

  // --- start-up and shutdown ---
  void FormCreate();
  void FormDestroy();
  bool ShowOnStart() const { return FShowOnStart; }       // show when the loop starts
  bool SecondInstance() const { return FSecondInstance; } // the second-instance path was taken
  void Exit2Click() override;
  void BtQuitClick();
  bool Terminated() const { return FTerminated; } // the application was told to terminate
  void Terminate();

  const QStringList& Arguments() const { return FArguments; }
  const QString& AppDir() const { return FAppDir; }       // ending in '/'
  const QString& ImageDir() const { return FImageDir; }   // AppDir + "Image/"
  const QString& ScriptDir() const { return FScriptDir; } // AppDir + "Script/"
  bool InstanceMutex() const { return FInstanceMutex; }
  TWindowHandle Handle() const { return FHandle; } // this window as the message service knows it
  // The settings file; null until the program folder is known and after FormDestroy.
  TIniFile* OptionsIni() const { return FOptionsIni.get(); }
  // The About box the program made; the main window shows it and does not own it.
  void UseAboutBox(TFmAbout* AFmAbout) { FFmAbout = AFmAbout; }
  TFmAbout* FmAbout() const { return FFmAbout; }
  // The translation in use (TTranslations::Language), empty for Chinese: it picks the help page.
  void UseLanguage(const QString& ALanguage) { FLanguage = ALanguage; }

  // --- window ---
  void ShowMainWindow() override; // shows without changing the page
  void HideMainWindow() override;
  bool MainWindowVisible() const override;
  // Moves count as the user's, and snap to the screen edges, from here on: the window manager
  // has had its time to frame and place the shown window.
  bool SnapReady() const { return FSnapReady; }
  void WindowProc(const TMessage& AMsg);

  // --- controls (found by their object names) ---
  // The pages are built at the window's first show; whoever needs one before (a test) has them
  // built now.
  void BuildPages();
  TEyeTestPage& EyeTestPage();
  TRemindersPage& RemindersPage();
  void setVisible(bool AVisible) override;
  // 0 options, 1 eye examination, 2 reminders
  const QList<QIcon>& ImgLIcons() const { return FImgLIcons; }

  // --- settings ---
  void LoadSettings();
  bool SaveSettings(); // false when a write failed (the error box has been shown)
  void UpdateAutostart(bool AStart, bool AForAllUsers);
  void MarkChanged(bool AChanged);
  void BtOkClick();
  void BtApplyClick();
  void BtCancelClick();

  // --- tray, menu, help, About ---
  void ShowMainWindow1Click() override;
  void EyesExamination1Click() override;
  void About1Click() override;
  void BtAboutClick();
  void ShowHelp() override;
  // The help page shown by the program itself, where no viewer took it; null until then.
  THelpWindow* HelpWindow() const { return FHelpWindow.get(); }
  // Where no viewer took the page AHelpFile: the help window, or the message of a missing file.
  void ShowHelpWindow(const QString& AHelpFile);

  // --- scheduler ---
  // When automatic visualizations come; the window tells it of the settings saved.
  TScheduler& Scheduler() { return FScheduler; }
  const TScheduler& Scheduler() const { return FScheduler; }
  // AEnd: who asks, for the visualization's record.
  void RequestStop(TVisualizationEnd AEnd = TVisualizationEnd::Stop) const;
  void BtStartVisualizationClick();
  void BtStopVisualizationClick();
  void Start1Click() override;
  void Stop1Click() override;
  void Automation1Click() override;
  // Pauses a running visualization, or resumes a paused one (the tray double click, Space).
  void ToggleVisualizationPause() override;

  // --- rest now, and the reminders' pause ---
  void RestNow1Click() override;
  void PauseHour1Click() override;
  void PauseTomorrow1Click() override;
  void ResumeReminders1Click() override;

  // --- messages, and the activity monitor ---
  // The application's message filter: the keys every window of the program shares, the
  // second instance's message, the hook's reports and the end of the session.
  void ApEv1Message(TMessage& AMsg, bool& AHandled);
  unsigned ShowFormMessage() const { return FShowFormMessage; }
  // Whether the user is at work: the hook's reports and the once-a-minute sample.
  TActivityMonitor& Activity() { return *FActivity; }
  const TActivityMonitor& Activity() const { return *FActivity; }
  bool UserIdle() const override { return FActivity->UserIdle(); }
  // Shown by the second-instance message and not yet painted: the window refuses the focus.
  bool RefusingFocusUntilExposed() const { return FRefusingFocusUntilExposed; }

  // --- visualization (the sequencer's operations and flags) ---
  // The program folder AAppDir (ending in '/') and the settings file: sets the folders, opens
  // the settings and makes the sequencer. FormCreate calls it with the program's own.
  void UseProgramFolder(const QString& AAppDir, const QString& ASettingsFile);
  // Null until the program folder is known and again after FormDestroy.
  TSequencer* Sequencer() const { return FSequencer.get(); }
  // AStart: what starts it, for the visualization's record.
  void StartVisualization(TVisualizationStart AStart = TVisualizationStart::Manual) override;
  void ContinueVisualization(bool AContinue);
  bool VisualizationRunning() const override;
  bool VisualizationPaused() const;

  // --- history ---
  // Opens the history file AFile and records each eye test and visualization in it from now on.
  // FormCreate calls it with the program's own.
  void UseHistoryFile(const QString& AFile);
  // Null until the history file is known and again after FormDestroy.
  THistoryRecorder* History() const { return FHistory.get(); }
  // The menu item and the eye-test page's button: the history window, made at the first use.
  void History1Click() override;
  // Keeps a test that has ended in the history; a completed one whose kind's recent results have
  // just come to lie clearly below the earlier ones is told on the eye-test page.
  void EyeTestEnded(const TEyeTestRecord& ARecord);
  // Null until first shown.
  THistoryWindow* HistoryWindow() const { return FHistoryWindow.get(); }

  // --- eye breaks ---
  // The breaks count anew as the settings file's section "EyeBreaks" says; made at the first call.
  void ApplyEyeBreaks();
  // Null until ApplyEyeBreaks and again after FormDestroy.
  TEyeBreaks* EyeBreaks() const { return FEyeBreaks.get(); }
  // A due break waits while the user is idle, a visualization or an eye test runs, the reminders
  // are paused, or deferral holds an automatic start (full screen, a call).
  TEyeBreakHold EyeBreakHolds() const;

protected:
  void changeEvent(QEvent* AEvent) override;
  void closeEvent(QCloseEvent* AEvent) override;
  void paintEvent(QPaintEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void moveEvent(QMoveEvent* AEvent) override;
  void showEvent(QShowEvent* AEvent) override;
  void hideEvent(QHideEvent* AEvent) override;

private:
  QTabWidget* PgCtrlMain = nullptr;
  TOptionsPage* TbShOptions = nullptr; // the pages: null until built
  TEyeTestPage* TbShEyesExamination = nullptr;
  TRemindersPage* TbShReminders = nullptr;
  QPushButton* BtOk = nullptr;
  QPushButton* BtApply = nullptr;
  QPushButton* BtCancel = nullptr;
  QPushButton* BtHelp = nullptr;
  QPushButton* BtAbout = nullptr;
  QPushButton* BtQuit = nullptr;
  // The settings as last loaded, which pages built later show.
  TOptions FLoadedOptions;
  TReminderOptions FLoadedReminders;
  TEyeBreakOptions FLoadedEyeBreaks;
  void LoadPages();
  // The mode the radio buttons show, or would show once built.
  bool AutomaticMode() const;
  bool ManualMode() const;
  void BuildButtons();
  // Accessible names and descriptions (TForm1Access.cpp): the buttons', and the pages' once built.
  void DescribeControls();
  void DescribePages();
  void AddTrayIcon();
  // The schedule's text on the Options page and in the tray tip, and the pause's menu item; a
  // held eye break looks again, as the pause or a call may have ended.
  void ScheduleChanged() override;
  // Something that holds a due eye break may have ended.
  void EyeBreakHoldMayHaveEnded();
  bool FShowOnStart = false;
  bool FSecondInstance = false;
  bool FTerminated = false;
  QStringList FArguments;
  QString FAppDir;
  QString FLanguage;
  QString FImageDir;
  QString FScriptDir;
  bool FInstanceMutex = false;
  TWindowHandle FHandle = 0;
  std::unique_ptr<TIniFile> FOptionsIni;
  TFmAbout* FFmAbout = nullptr;
  QList<QIcon> FImgLIcons;
  unsigned FShowFormMessage = 0;
  // The window refuses focus from being shown by the second-instance message until it is on
  // screen, so the window manager leaves the user's window in front.
  bool FRefusingFocusUntilExposed = false;
  QString FNextVisualizationText; // as the tray tip and the Options page last said it
  std::unique_ptr<TSequencer> FSequencer;
  std::unique_ptr<THistoryRecorder> FHistory;
  std::unique_ptr<THistoryWindow> FHistoryWindow;
  std::unique_ptr<TEyeBreaks> FEyeBreaks; // after the history: a break's last record goes there
  std::unique_ptr<THelpWindow> FHelpWindow;
  bool FCreated = false;   // FormCreate ran as a first instance
  bool FDestroyed = false; // FormDestroy ran
  bool FSnapping = false;  // a snap move is under way
  // Snapping waits until the window manager has framed and placed the shown window: the moves
  // it reports meanwhile are not the user's.
  bool FSnapReady = false;
  TTimer TmSnapSettle;
  TScheduler FScheduler;
  std::unique_ptr<TTrayMenu> FTrayMenu;
  std::unique_ptr<TActivityMonitor> FActivity;
};
