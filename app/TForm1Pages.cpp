// The pages of the main window, built at its first show: a program started in the tray builds
// none and measures no text until then. They load what the settings file held at the last
// LoadSettings; a save needs them, and builds them first.
#include "TForm1.h"

#include "TOptionsPage.h"
#include "TRemindersPage.h"
#include "eyetest/TEyeTestPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

// An index that names no item leaves the list without a selection.
void SetComboIndex(QComboBox* ACombo, int AIndex) {
  ACombo->setCurrentIndex(AIndex >= 0 && AIndex < ACombo->count() ? AIndex : -1);
}

} // namespace

void TForm1::setVisible(bool AVisible) {
  if (AVisible) {
    BuildPages();
  }
  QWidget::setVisible(AVisible);
}

TEyeTestPage& TForm1::EyeTestPage() {
  BuildPages();
  return *TbShEyesExamination;
}

TRemindersPage& TForm1::RemindersPage() {
  BuildPages();
  return *TbShReminders;
}

void TForm1::BuildPages() {
  if (TbShOptions) {
    return;
  }
  // The pages are made inside the window, so that their group boxes have the form's look from
  // the start.
  TbShOptions = new TOptionsPage(PgCtrlMain);
  TbShOptions->setObjectName(QStringLiteral("TbShOptions"));
  TbShEyesExamination = new TEyeTestPage(PgCtrlMain);
  TbShEyesExamination->setObjectName(QStringLiteral("TbShEyesExamination"));
  PgCtrlMain->addTab(TbShOptions, FImgLIcons[0], tr("选项"));
  PgCtrlMain->addTab(TbShEyesExamination, FImgLIcons[1], tr("视力测验"));
  TbShReminders = new TRemindersPage(PgCtrlMain);
  TbShReminders->setObjectName(QStringLiteral("TbShReminders"));
  PgCtrlMain->addTab(TbShReminders, FImgLIcons[2], tr("提醒"));
  TbShOptions->OnChanged = [this] { MarkChanged(true); };
  TbShOptions->OnStartVisualization = [this] { BtStartVisualizationClick(); };
  TbShOptions->OnStopVisualization = [this] { BtStopVisualizationClick(); };
  TbShReminders->OnChanged = [this] { MarkChanged(true); };
  TbShEyesExamination->OnSettingsChanged = [this] { MarkChanged(true); };
  TbShEyesExamination->OnShowHistory = [this] { History1Click(); };
  TbShEyesExamination->OnTestEnded = [this](const TEyeTestRecord& ARecord) {
    EyeTestEnded(ARecord);
    EyeBreakHoldMayHaveEnded();
  };
  DescribePages();
  // Made after the buttons, the pages' controls would come after them on Tab: the buttons go
  // back to the end, in their order.
  QWidget* Previous = previousInFocusChain();
  for (QWidget* Button : {BtOk, BtApply, BtCancel, BtHelp, BtAbout, BtQuit}) {
    setTabOrder(Previous, Button);
    Previous = Button;
  }
  if (FCreated && !FDestroyed) {
    TbShEyesExamination->CreatePanelCanvases();
  }
  TbShOptions->SetNextVisualizationText(FNextVisualizationText);
  // What the settings held at their last load: the pages show it as if loaded then.
  LoadPages();
  MarkChanged(false);
}

bool TForm1::AutomaticMode() const {
  // As the radio buttons take the keys: both modes set is manual mode, neither is none.
  return TbShOptions ? TbShOptions->Automatic()
                     : FLoadedOptions.Automation && !FLoadedOptions.Manual;
}

bool TForm1::ManualMode() const {
  return TbShOptions ? TbShOptions->Manual() : FLoadedOptions.Manual;
}

void TForm1::LoadPages() {
  TbShOptions->Load(FLoadedOptions);
  SetComboIndex(TbShEyesExamination->CBDificult, FLoadedOptions.Difficulty);
  SetComboIndex(TbShEyesExamination->CBTestType, FLoadedOptions.TestType);
  TbShEyesExamination->ChBInvertColor->setChecked(FLoadedOptions.InvertColor);
  TbShReminders->Load(FLoadedReminders);
  TbShReminders->LoadEyeBreaks(FLoadedEyeBreaks);
}
