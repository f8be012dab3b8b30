#include "TForm1.h"

#include "TFmAbout.h"
#include "THelpWindow.h"
#include "TOptionsPage.h"
#include "eyetest/TEyeTestPage.h"
#include "platform/Platform.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

void TForm1::TrayCallback(std::intptr_t AMouseEvent) {
  if (AMouseEvent == WM_LBUTTONDBLCLK) {
    if (!VisualizationRunning()) {
      if (MainWindowVisible()) {
        HideMainWindow();
      } else {
        ShowMainWindow();
      }
      Platform().Desktop->SetForegroundWindow(FHandle);
    }
    // During a visualization the double click pauses it and the next one resumes it.
    ToggleVisualizationPause();
  } else if (AMouseEvent == NIN_SELECT) {
    // A host that sends a click for each click (a double click is two of them) shows the window
    // on one, as the panels of such hosts do for every program; a second click leaves it shown.
    if (!VisualizationRunning()) {
      ShowMainWindow();
      Platform().Desktop->SetForegroundWindow(FHandle);
    }
    ToggleVisualizationPause();
  } else if (AMouseEvent == WM_RBUTTONDOWN) {
    Platform().Desktop->SetForegroundWindow(FHandle);
    TPoint Cursor;
    Platform().Desktop->GetCursorPos(Cursor);
    Platform().Dialogs->PopupMenu(PpMnMain, Cursor);
    Platform().Messages->PostMessage(FHandle, WM_NULL, 0, 0);
  }
}

void TForm1::ShowMainWindow1Click() {
  ShowMainWindow();
  PgCtrlMain->setCurrentWidget(TbShOptions);
}

void TForm1::EyesExamination1Click() {
  ShowMainWindow();
  PgCtrlMain->setCurrentWidget(TbShEyesExamination);
}

void TForm1::About1Click() {
  if (VisualizationRunning() || !FFmAbout) {
    return;
  }
  Platform().Dialogs->ShowModal(FFmAbout);
}

void TForm1::BtAboutClick() {
  About1Click();
}

void TForm1::ShowHelp() {
  // A translated program opens the help page of its language, "Help_<language>.html", when
  // there is one. When no viewer takes it, the program shows it itself; a page that is not
  // there is reported as any file that cannot be opened.
  QString HelpFile = FAppDir + QStringLiteral("Help_") + FLanguage + QStringLiteral(".html");
  if (FLanguage.isEmpty() || !QFileInfo(HelpFile).isFile()) {
    HelpFile = FAppDir + QStringLiteral("Help.html");
  }
  // The viewer's answer may come after the program has begun to end.
  Platform().Desktop->ShellOpen(HelpFile, [Self = QPointer<TForm1>(this), HelpFile] {
    if (!Self || Self->FDestroyed) {
      return;
    }
    Self->ShowHelpWindow(HelpFile);
  });
}

void TForm1::ShowHelpWindow(const QString& AHelpFile) {
  if (!QFileInfo(AHelpFile).isFile()) {
    Platform().Dialogs->ShowMessage(tr("Cannot open file: ") + AHelpFile);
    return;
  }
  if (!FHelpWindow) {
    FHelpWindow = std::make_unique<THelpWindow>();
    if (!windowIcon().isNull()) {
      FHelpWindow->setWindowIcon(windowIcon());
    }
  }
  FHelpWindow->ShowPage(AHelpFile);
}

void TForm1::BuildRestMenu() {
  PpMnMain->addSeparator(); // N3
  RestNow1 = PpMnMain->addAction(tr("现在休息"));
  PauseReminders1 = PpMnMain->addMenu(tr("暂停提醒"));
  PauseHour1 = PauseReminders1->addAction(tr("1 小时"));
  PauseTomorrow1 = PauseReminders1->addAction(tr("直到明天"));
  PauseReminders1->addSeparator();
  ResumeReminders1 = PauseReminders1->addAction(tr("恢复"));
  ResumeReminders1->setEnabled(false);
  connect(RestNow1, &QAction::triggered, this, [this] { RestNow1Click(); });
  connect(PauseHour1, &QAction::triggered, this, [this] { PauseHour1Click(); });
  connect(PauseTomorrow1, &QAction::triggered, this, [this] { PauseTomorrow1Click(); });
  connect(ResumeReminders1, &QAction::triggered, this, [this] { ResumeReminders1Click(); });
}

void TForm1::RestNow1Click() {
  FScheduler.RestNow();
}

void TForm1::PauseHour1Click() {
  FScheduler.PauseForAnHour();
}

void TForm1::PauseTomorrow1Click() {
  FScheduler.PauseUntilTomorrow();
}

void TForm1::ResumeReminders1Click() {
  FScheduler.ResumeReminders();
}
