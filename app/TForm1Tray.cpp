#include "TForm1.h"

#include "TFmAbout.h"
#include "THelpWindow.h"
#include "TOptionsPage.h"
#include "eyetest/TEyeTestPage.h"
#include "platform/Platform.h"

#include <QFileInfo>
#include <QPointer>
#include <QTabWidget>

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
