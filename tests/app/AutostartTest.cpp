/*
 * Checks the autostart entry that the main window writes under the Run key, against a fake
 * registry with a per-user and a machine-wide hive. Settings and the program path are put in place
 * before Create(); a button press or a direct UpdateAutostart() call then does the write, and the
 * tests read the values back from the fake. The table-driven test reuses one set of fakes for all
 * its rows, so each row resets them first.
 */
#include "ShellFixture.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
const QString RunKey = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Run");
}

using AutostartTest = ShellFixture;

TEST_F(AutostartTest, SaveKeepsTheEntryInOneHiveAtMost) {
  struct TCase {
    const char* Name;
    bool Start, ForAllUsers;
    bool UserFails, MachineFails;
    // Consulted just for a hive that opens. A refused hive must still hold "old" whatever its flag
    // says, so InMachine in the last row decides nothing.
    bool InUser, InMachine; // expected after the save
  };
  const TCase Cases[] = {
      {"per user", true, false, false, false, true, false},
      {"machine-wide", true, true, false, false, false, true},
      {"off", false, false, false, false, false, false},
      {"off, for all users", false, true, false, false, false, false},
      {"machine hive refused", true, true, false, true, false, false},
      {"user hive refused", true, false, true, false, false, false},
      {"off, machine hive refused", false, false, false, true, false, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // The previous row's form goes before the fake is emptied, so nothing it does on closing can
    // reach this row's starting state.
    Form.reset();
    Fake.Registry.Data.clear();
    // A refusal left from the previous row would otherwise make the OpenKey() below fail.
    Fake.Registry.OpenFails.clear();
    // Both hives start with an old entry.
    for (THive Hive : {THive::CurrentUser, THive::LocalMachine}) {
      ASSERT_TRUE(Fake.Registry.OpenKey(Hive, RunKey, true));
      Fake.Registry.WriteString("Mirovale", "old");
      Fake.Registry.CloseKey();
    }
    WriteOptions(QStringLiteral("[Options]\nStart with windows=%1\nFor all User=%2\n")
                     .arg(Case.Start ? 1 : 0)
                     .arg(Case.ForAllUsers ? 1 : 0)
                     .toUtf8());
    Create();
    // Refusals start after the old entries are in and the form exists, so the save is the step
    // that meets them.
    Fake.Registry.OpenFails[THive::CurrentUser] = Case.UserFails;
    Fake.Registry.OpenFails[THive::LocalMachine] = Case.MachineFails;
    Find<QPushButton>(*Form, "BtApply")->click();
    const QString Expected = '"' + Fake.Desktop.Executable + "\" /minimize";
    const auto Holds = [&](THive AHive, bool AFails, bool AExpected) {
      if (AFails) {
        EXPECT_EQ(Fake.Registry.Value(AHive, RunKey, "Mirovale"), "old");
      } else if (AExpected) {
        EXPECT_EQ(Fake.Registry.Value(AHive, RunKey, "Mirovale"), Expected);
      } else {
        EXPECT_FALSE(Fake.Registry.HasValue(AHive, RunKey, "Mirovale"));
      }
    };
    Holds(THive::CurrentUser, Case.UserFails, Case.InUser);
    Holds(THive::LocalMachine, Case.MachineFails, Case.InMachine);
    // A refused hive is passed over without an error box, in these rows too.
    EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Error), 0);
  }
}

// Starts with no options written by the test: the box is ticked, yet the registry stays empty
// until Apply. Unticking it and pressing OK then removes the entry.
TEST_F(AutostartTest, NoEntryUntilTheFirstSaveAndTheCheckBoxDecides) {
  Create();
  EXPECT_TRUE(Find<QCheckBox>(*Form, "ChkBWindowsStartUp")->isChecked());
  EXPECT_FALSE(Fake.Registry.HasValue(THive::CurrentUser, RunKey, "Mirovale"));
  Find<QPushButton>(*Form, "BtApply")->click();
  EXPECT_TRUE(Fake.Registry.HasValue(THive::CurrentUser, RunKey, "Mirovale"));
  Find<QCheckBox>(*Form, "ChkBWindowsStartUp")->click();
  Find<QPushButton>(*Form, "BtOk")->click();
  EXPECT_FALSE(Fake.Registry.HasValue(THive::CurrentUser, RunKey, "Mirovale"));
}

TEST_F(AutostartTest, TheProgramPathGoesInQuotedAsItIs) {
  // The apostrophe and the inner double quotes must come through unescaped; one pair of quotes is
  // put round the whole path, before " /minimize".
  Fake.Desktop.Executable = AppDir + "it's \"here\"/mirovale";
  Create();
  Form->UpdateAutostart(true, false);
  EXPECT_EQ(Fake.Registry.Value(THive::CurrentUser, RunKey, "Mirovale"),
            "\"" + AppDir + "it's \"here\"/mirovale\" /minimize");
}
