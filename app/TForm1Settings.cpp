#include "TForm1.h"

#include "TOptions.h"
#include "TRadioGroup.h"
#include "TReminderOptions.h"
#include "TRemindersPage.h"
#include "eyetest/TEyeTestPage.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString RunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString RunValue = QStringLiteral("Mirovale");

// An index that names no item leaves the list without a selection.
void SetComboIndex(QComboBox* ACombo, int AIndex) {
  ACombo->setCurrentIndex(AIndex >= 0 && AIndex < ACombo->count() ? AIndex : -1);
}

// Auto-exclusive radio buttons cannot be cleared directly.
void SetRadio(QRadioButton* AButton, bool AChecked) {
  AButton->setAutoExclusive(false);
  AButton->setChecked(AChecked);
  AButton->setAutoExclusive(true);
}

void SetBold(QPushButton* AButton, bool ABold) {
  QFont Font = AButton->font();
  Font.setBold(ABold);
  AButton->setFont(Font);
}

} // namespace

void TForm1::SetPanelColor(QFrame* APanel, TColor AColor) {
  QPalette Palette = APanel->palette();
  Palette.setColor(QPalette::Window,
                   QColor(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor)));
  APanel->setPalette(Palette);
  DescribeColors();
}

void TForm1::LoadSettings() {
  const TOptions Options = TOptions::Read(*FOptionsIni);
  ChkBWindowsStartUp->setChecked(Options.StartWithWindows);
  ChkBallUser->setChecked(Options.ForAllUsers);

  // Selecting one mode clears the other, clearing one selects nothing: both set is manual mode,
  // neither set leaves no mode selected.
  SetRadio(RBAutomation, Options.Automation && !Options.Manual);
  SetRadio(RBManual, Options.Manual);

  RGPriority->SetItemIndex(Options.Priority);
  SetComboIndex(CBStartInterval, Options.StartInterval);

  ChkBDefaultColor->setChecked(Options.DefaultColor);
  FColor1 = Options.Color1;
  FColor2 = Options.Color2;
  SetPanelColor(PlColor1, FColor1);
  SetPanelColor(PlColor2, FColor2);

  UpdateControlStates();
  MarkChanged(false);

  SetComboIndex(TbShEyesExamination->CBDificult, Options.Difficulty);
  SetComboIndex(TbShEyesExamination->CBTestType, Options.TestType);
  TbShEyesExamination->ChBInvertColor->setChecked(Options.InvertColor);
  TbShReminders->Load(TReminderOptions::Read(*FOptionsIni));
  // Whatever change events the controls raised while being set, loading is no change.
  MarkChanged(false);

  Automation1->setChecked(RBAutomation->isChecked());
  Start1->setEnabled(!RBAutomation->isChecked());
  Stop1->setEnabled(!RBAutomation->isChecked());
}

bool TForm1::SaveSettings() {
  TOptions Options;
  Options.StartWithWindows = ChkBWindowsStartUp->isChecked();
  Options.ForAllUsers = ChkBallUser->isChecked();
  Options.Automation = RBAutomation->isChecked();
  Options.Manual = RBManual->isChecked();
  Options.Priority = RGPriority->ItemIndex();
  Options.StartInterval = CBStartInterval->currentIndex();
  Options.DefaultColor = ChkBDefaultColor->isChecked();
  Options.Color1 = FColor1;
  Options.Color2 = FColor2;
  Options.Difficulty = TbShEyesExamination->CBDificult->currentIndex();
  Options.TestType = TbShEyesExamination->CBTestType->currentIndex();
  Options.InvertColor = TbShEyesExamination->ChBInvertColor->isChecked();
  // The twelve keys and the section "Reminders" land in one replace of the file, or none does: a
  // failed save leaves the file as it was and the controls as the user set them, and skips the
  // steps that follow.
  TIniFile::TUpdate Update(*FOptionsIni);
  Options.Write(Update);
  TbShReminders->Options().Write(*FOptionsIni, Update);
  if (!Update.Commit()) {
    Platform().Dialogs->ShowError(tr("Unable to write to %1").arg(FOptionsIni->FileName()));
    return false;
  }

  UpdateAutostart(ChkBWindowsStartUp->isChecked(), ChkBallUser->isChecked());
  SetIntervalTimer(RBAutomation->isChecked());
  WatchCalls();
  MarkChanged(false);

  Automation1->setChecked(RBAutomation->isChecked());
  Start1->setEnabled(!RBAutomation->isChecked());
  Stop1->setEnabled(!RBAutomation->isChecked());
  return true;
}

void TForm1::UpdateAutostart(bool AStart, bool AForAllUsers) {
  IRegistry& Registry = *Platform().Registry;
  Registry.CloseKey();

  const THive Chosen = AForAllUsers ? THive::LocalMachine : THive::CurrentUser;
  const THive Other = AForAllUsers ? THive::CurrentUser : THive::LocalMachine;
  if (Registry.OpenKey(Chosen, RunKey, true)) {
    if (AStart) {
      // The path goes in as it is, even with quotes inside: the entry's reader takes the
      // program up to the last quote.
      Registry.WriteString(RunValue, u'"' + Platform().Desktop->ExecutablePath() +
                                         QStringLiteral("\" /minimize"));
    } else if (Registry.ValueExists(RunValue)) {
      Registry.DeleteValue(RunValue);
    }
    Registry.CloseKey();
  }
  // At most one hive holds the entry; a hive that cannot be opened is skipped.
  if (Registry.OpenKey(Other, RunKey, true)) {
    if (Registry.ValueExists(RunValue)) {
      Registry.DeleteValue(RunValue);
    }
    Registry.CloseKey();
  }
}

void TForm1::UpdateControlStates() {
  const bool Automatic = RBAutomation->isChecked();
  CBStartInterval->setEnabled(Automatic);
  RGPriority->setEnabled(Automatic);
  BtStartVisualization->setEnabled(!Automatic);
  BtStopVisualization->setEnabled(!Automatic);
  BtColor1->setEnabled(!ChkBDefaultColor->isChecked());
  BtColor2->setEnabled(!ChkBDefaultColor->isChecked());
}

void TForm1::MarkChanged(bool AChanged) {
  SetBold(BtOk, AChanged);
  SetBold(BtApply, AChanged);
}

void TForm1::BtOkClick() {
  // A failed save keeps the window up with the unsaved values, next to its error box.
  if (SaveSettings()) {
    HideMainWindow();
  }
}

void TForm1::BtApplyClick() {
  SaveSettings();
}

void TForm1::BtCancelClick() {
  HideMainWindow();
  MarkChanged(false);
}

void TForm1::RBAutomationClick() {
  UpdateControlStates();
  MarkChanged(true);
}

void TForm1::RBManualClick() {
  UpdateControlStates();
  MarkChanged(true);
}

void TForm1::ChkBWindowsStartUpClick() {
  MarkChanged(true);
}

void TForm1::ChkBDefaultColorClick() {
  BtColor1->setEnabled(!ChkBDefaultColor->isChecked());
  BtColor2->setEnabled(!ChkBDefaultColor->isChecked());
  MarkChanged(true);
}

void TForm1::BtColor1Click() {
  TColor Color = FLastDialogColor;
  if (Platform().Dialogs->ChooseColor(Color)) {
    FLastDialogColor = Color;
    FColor1 = Color;
    SetPanelColor(PlColor1, FColor1);
  }
}

void TForm1::BtColor2Click() {
  TColor Color = FLastDialogColor;
  if (Platform().Dialogs->ChooseColor(Color)) {
    FLastDialogColor = Color;
    FColor2 = Color;
    SetPanelColor(PlColor2, FColor2);
  }
}

bool TForm1::CBStartIntervalKeyPress(QKeyEvent* AKey) {
  // Every typed character is dropped; the arrow and page keys step through the list as in any
  // drop-down list, and Enter and Esc still reach the window's buttons.
  return !AKey->text().isEmpty() && AKey->text().at(0).isPrint();
}
