#include "TForm1.h"

#include "TOptionsPage.h"
#include "TReminderOptions.h"
#include "TRemindersPage.h"
#include "base/TOptions.h"
#include "eyetest/TEyeTestPage.h"
#include "platform/Platform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

const QString RunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString RunValue = QStringLiteral("Mirovale");

void SetBold(QPushButton* AButton, bool ABold) {
  QFont Font = AButton->font();
  Font.setBold(ABold);
  AButton->setFont(Font);
}

} // namespace

void TForm1::LoadSettings() {
  FLoadedOptions = TOptions::Read(*FOptionsIni);
  FLoadedReminders = TReminderOptions::Read(*FOptionsIni);
  FLoadedEyeBreaks = TEyeBreakOptions::Read(*FOptionsIni);
  if (TbShOptions) {
    LoadPages();
    // Whatever change events the controls raised while being set, loading is no change.
    MarkChanged(false);
  }
  FTrayMenu->SetMode(AutomaticMode());
}

bool TForm1::SaveSettings() {
  // The pages hold what is saved, as they load it.
  BuildPages();
  TOptions Options;
  TbShOptions->Store(Options);
  Options.Difficulty = TbShEyesExamination->CBDificult->currentIndex();
  Options.TestType = TbShEyesExamination->CBTestType->currentIndex();
  Options.InvertColor = TbShEyesExamination->ChBInvertColor->isChecked();
  // The twelve keys and the section "Reminders" land in one replace of the file, or none does: a
  // failed save leaves the file as it was and the controls as the user set them, and skips the
  // steps that follow.
  TIniFile::TUpdate Update(*FOptionsIni);
  Options.Write(Update);
  TbShReminders->Options().Write(*FOptionsIni, Update);
  TbShReminders->EyeBreakOptions().Write(*FOptionsIni, Update);
  if (!Update.Commit()) {
    Platform().Dialogs->ShowError(tr("Unable to write to %1").arg(FOptionsIni->FileName()));
    return false;
  }

  UpdateAutostart(Options.StartWithWindows, Options.ForAllUsers);
  FScheduler.SetIntervalTimer(Options.Automation);
  FScheduler.WatchCalls();
  ApplyEyeBreaks();
  MarkChanged(false);

  FTrayMenu->SetMode(Options.Automation);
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
