/*
 * Checks that the main window's controls, the Options.ini file and the bold mark on the OK and
 * Apply buttons stay in step. A test that needs stored settings writes them first, because Create
 * both builds the window and loads the file; it then works the controls and reads the file back as
 * key lines. Loops over several files drop the old window before writing the next text, so that
 * each round is a new start. Failures and colour choices are scripted on the fake platform, which
 * also records the boxes shown.
 */
#include "ShellFixture.h"

#include "app/TRadioGroup.h"
#include "app/TRemindersPage.h"
#include "eyetest/TEyeTestPage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Read from the palette and not from painted pixels, so it works while the window is hidden.
QColor PanelColor(const QFrame* APanel) {
  return APanel->palette().color(QPalette::Window);
}

// The "key=value" lines of the file, in file order.
QStringList KeyLines(const QByteArray& AText) {
  // Skipping empty parts drops the piece after the final newline. Only the [Options] header is
  // removed: a [Reminders] header would stay in the list and upset an exact comparison.
  QStringList Lines = QString::fromUtf8(AText).split(u'\n', Qt::SkipEmptyParts);
  Lines.removeAll(QStringLiteral("[Options]"));
  return Lines;
}

} // namespace

// The two helpers are not opposites: with just one of the buttons bold, both return false. A test
// should therefore expect Marked or Unmarked to be true, as a false from either leaves the
// buttons' state open.
class SettingsTest : public ShellFixture {
protected:
  bool Marked() const {
    return Find<QPushButton>(*Form, "BtOk")->font().bold() &&
           Find<QPushButton>(*Form, "BtApply")->font().bold();
  }
  bool Unmarked() const {
    return !Find<QPushButton>(*Form, "BtOk")->font().bold() &&
           !Find<QPushButton>(*Form, "BtApply")->font().bold();
  }
};

// With no file present each control shows its default, and Apply saves although nothing is marked
// as changed. The exact list also proves that no [Reminders] line is written at this point.
// StartInterval=2 is a position in the list, not a time, and Color1=16777215 is 0xFFFFFF, white.
TEST_F(SettingsTest, FirstSaveWritesTheTwelveKeysInOrderWithTheirDefaults) {
  Create({QStringLiteral("/minimize")});
  EXPECT_TRUE(ReadOptions().isEmpty()); // loading writes nothing
  Find<QPushButton>(*Form, "BtApply")->click();
  EXPECT_EQ(KeyLines(ReadOptions()),
            QStringList({"Start with windows=1", "For all User=0", "Automation=1", "Manual=0",
                         "Priority=0", "StartInterval=2", "Default Color=1", "Color1=16777215",
                         "Color2=0", "Dificulty=0", "Test type=0", "Invert Color=0"}));
  EXPECT_TRUE(ReadOptions().startsWith("[Options]\n"));
}

// Every key of both sections, as stored and as the controls show it. The fixtures below give each
// key a pattern of values over the fixtures that no other key of its kind shares, so a key
// loaded into or saved from another key's control changes the file or the controls.
struct TStoredSettings {
  bool StartWithWindows, ForAllUsers, Automation, Manual;
  int Priority, Interval;
  bool DefaultColor;
  TColor Color1, Color2;
  int Difficulty, TestType;
  bool InvertColor;
  TReminderOptions Reminders;

  // Builds the text exactly as a save lays it out, so that one value serves as both input and
  // expected output. Each arg call fills the lowest-numbered markers still left, so the calls must
  // follow the order of the keys; a new key needs its marker and its arg at the same position.
  // Markers may have two digits, so %10 is the tenth and not %1 followed by a zero. Colours come
  // out in decimal.
  QByteArray File() const {
    const auto Flag = [](bool AValue) { return AValue ? "1" : "0"; };
    return QStringLiteral("[Options]\nStart with windows=%1\nFor all User=%2\nAutomation=%3\n"
                          "Manual=%4\nPriority=%5\nStartInterval=%6\nDefault Color=%7\n"
                          "Color1=%8\nColor2=%9\nDificulty=%10\nTest type=%11\nInvert Color=%12\n"
                          "[Reminders]\nNotice=%13\nPostpone=%14\nDefer=%15\nHint=%16\n")
        .arg(Flag(StartWithWindows), Flag(ForAllUsers), Flag(Automation), Flag(Manual))
        .arg(Priority)
        .arg(Interval)
        .arg(Flag(DefaultColor))
        .arg(Color1)
        .arg(Color2)
        .arg(Difficulty)
        .arg(TestType)
        .arg(Flag(InvertColor))
        .arg(Reminders.NoticeSeconds)
        .arg(Reminders.PostponeMinutes)
        .arg(Flag(Reminders.Defer), Flag(Reminders.Hint))
        .toUtf8();
  }
};

// Runs each fixture through a full round trip: file to controls, then controls to file. If the
// loads of the first two flags were swapped, the first fixture would show it at once, as it stores
// 1 for one and 0 for the other.
TEST_F(SettingsTest, EveryKeyLoadsIntoItsOwnControlAndSavesBackUnchanged) {
  // Over the four fixtures no two flags have the same column of values, nor any two numbers, and
  // every key takes more than one value (Automation and Manual are never both set: that loads
  // as manual mode alone).
  const TStoredSettings Fixtures[] = {
      {true,
       false,
       true,
       false,
       1,
       7,
       false,
       0x123456,
       0x654321,
       4,
       0,
       true,
       {60, 15, true, false}},
      {false,
       true,
       false,
       true,
       0,
       3,
       false,
       0xFFFFFF,
       0x0000FF,
       2,
       2,
       true,
       {10, 10, false, true}},
      {false, false, true, false, 1, 0, true, 0x00FF00, 0xFFFFFE, 9, 1, false, {30, 5, true, true}},
      {true, true, false, false, 0, 10, true, 0, 0x808080, 20, 2, false, {0, 10, true, false}},
  };
  for (const TStoredSettings& Stored : Fixtures) {
    const QByteArray Text = Stored.File();
    SCOPED_TRACE(Text.toStdString());
    // The old window goes before the file is replaced, so that it cannot touch the new text.
    Form.reset();
    WriteOptions(Text);
    Create({QStringLiteral("/minimize")});
    EXPECT_EQ(Find<QCheckBox>(*Form, "ChkBWindowsStartUp")->isChecked(), Stored.StartWithWindows);
    EXPECT_EQ(Find<QCheckBox>(*Form, "ChkBallUser")->isChecked(), Stored.ForAllUsers);
    EXPECT_EQ(Find<QRadioButton>(*Form, "RBAutomation")->isChecked(), Stored.Automation);
    EXPECT_EQ(Find<QRadioButton>(*Form, "RBManual")->isChecked(), Stored.Manual);
    EXPECT_EQ(Find<TRadioGroup>(*Form, "RGPriority")->ItemIndex(), Stored.Priority);
    EXPECT_EQ(Find<QComboBox>(*Form, "CBStartInterval")->currentIndex(), Stored.Interval);
    EXPECT_EQ(Find<QCheckBox>(*Form, "ChkBDefaultColor")->isChecked(), Stored.DefaultColor);
    EXPECT_EQ(SwatchColor("PlColor1"), Stored.Color1);
    EXPECT_EQ(SwatchColor("PlColor2"), Stored.Color2);
    // A TColor holds red in its lowest byte, while QColor takes red first. The stored 0x123456
    // must therefore show as red 0x56, green 0x34 and blue 0x12; swapped channels would show here.
    EXPECT_EQ(PanelColor(Find<QFrame>(*Form, "PlColor1")),
              QColor(GetRValue(Stored.Color1), GetGValue(Stored.Color1), GetBValue(Stored.Color1)));
    EXPECT_EQ(PanelColor(Find<QFrame>(*Form, "PlColor2")),
              QColor(GetRValue(Stored.Color2), GetGValue(Stored.Color2), GetBValue(Stored.Color2)));
    EXPECT_EQ(Form->EyeTestPage().CBDificult->currentIndex(), Stored.Difficulty);
    EXPECT_EQ(Form->EyeTestPage().CBTestType->currentIndex(), Stored.TestType);
    EXPECT_EQ(Form->EyeTestPage().ChBInvertColor->isChecked(), Stored.InvertColor);
    EXPECT_EQ(Form->RemindersPage().Options(), Stored.Reminders);
    // Filling the controls from the file must not count as a change by the user.
    EXPECT_TRUE(Unmarked());
    Find<QPushButton>(*Form, "BtApply")->click();
    // Compared byte for byte: a key moved, added, dropped or written in another form fails here.
    EXPECT_EQ(ReadOptions(), Text);
  }
}

// Both prefixes, 0x and $, are read as hexadecimal. 0x0000FF is red and is saved as 255; $FF0000
// is blue and is saved as 255 * 65536 = 16711680. The notation of the file is not kept.
TEST_F(SettingsTest, ColourInHexadecimalLoadsAndSavesBackInDecimal) {
  WriteOptions("[Options]\nColor1=0x0000FF\nColor2=$FF0000\n");
  Create();
  EXPECT_EQ(SwatchColor("PlColor1"), 0x0000FFu);
  EXPECT_EQ(PanelColor(Find<QFrame>(*Form, "PlColor1")), QColor(255, 0, 0));
  EXPECT_EQ(PanelColor(Find<QFrame>(*Form, "PlColor2")), QColor(0, 0, 255));
  Find<QPushButton>(*Form, "BtApply")->click();
  const QStringList Lines = KeyLines(ReadOptions());
  EXPECT_TRUE(Lines.contains("Color1=255"));
  EXPECT_TRUE(Lines.contains("Color2=16711680"));
}

// Manual wins when both keys are set, and the save then stores Automation=0. With both at 0
// neither button is checked, yet the start and stop controls are enabled as in manual mode,
// because they depend on automatic mode being off. Without the keys the mode is automatic.
// Manual=2 counts as set and is saved back as 1.
TEST_F(SettingsTest, ModeKeysSelectTheModeControlsAndMenu) {
  struct TCase {
    const char* File;
    bool Automatic, Manual;
  };
  const TCase Cases[] = {
      {"", true, false},
      {"Automation=1\nManual=1\n", false, true},
      {"Automation=0\nManual=0\n", false, false},
      {"Automation=0\nManual=1\n", false, true},
      {"Automation=junk\nManual=2\n", false, true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.File);
    Form.reset();
    WriteOptions(QByteArray("[Options]\n") + Case.File);
    Create();
    EXPECT_EQ(Find<QRadioButton>(*Form, "RBAutomation")->isChecked(), Case.Automatic);
    EXPECT_EQ(Find<QRadioButton>(*Form, "RBManual")->isChecked(), Case.Manual);
    EXPECT_EQ(Find<QAction>(*Form, "Automation1")->isChecked(), Case.Automatic);
    EXPECT_EQ(Find<QAction>(*Form, "Start1")->isEnabled(), !Case.Automatic);
    EXPECT_EQ(Find<QAction>(*Form, "Stop1")->isEnabled(), !Case.Automatic);
    EXPECT_EQ(Find<QComboBox>(*Form, "CBStartInterval")->isEnabled(), Case.Automatic);
    EXPECT_EQ(Find<TRadioGroup>(*Form, "RGPriority")->isEnabled(), Case.Automatic);
    EXPECT_EQ(Find<QPushButton>(*Form, "BtStartVisualization")->isEnabled(), !Case.Automatic);
    EXPECT_EQ(Find<QPushButton>(*Form, "BtStopVisualization")->isEnabled(), !Case.Automatic);
    EXPECT_TRUE(Unmarked());
    // Saving stores what the controls show.
    Find<QPushButton>(*Form, "BtApply")->click();
    const QStringList Lines = KeyLines(ReadOptions());
    EXPECT_TRUE(Lines.contains(QStringLiteral("Automation=%1").arg(Case.Automatic ? 1 : 0)));
    EXPECT_TRUE(Lines.contains(QStringLiteral("Manual=%1").arg(Case.Manual ? 1 : 0)));
  }
}

// The two lists treat a bad index differently. Priority is pulled to the nearest end, so -3 gives
// -1 (nothing chosen) and 5 gives 1, the last entry. An interval outside 0 to 10 gives -1 instead,
// so 11 does not become 10. Text that is no whole number, such as x or 4.5, gives the default, 0
// or 2, while 0x1 and $A are read as 1 and 10.
TEST_F(SettingsTest, ListIndexesOutOfRangeOrNotNumbers) {
  struct TCase {
    const char* File;
    int Priority, Interval;
  };
  const TCase Cases[] = {
      {"Priority=-3\nStartInterval=11\n", -1, -1}, {"Priority=5\nStartInterval=-1\n", 1, -1},
      {"Priority=1\nStartInterval=10\n", 1, 10},   {"Priority=x\nStartInterval=4.5\n", 0, 2},
      {"Priority=0x1\nStartInterval=$A\n", 1, 10},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.File);
    Form.reset();
    WriteOptions(QByteArray("[Options]\n") + Case.File);
    Create();
    EXPECT_EQ(Find<TRadioGroup>(*Form, "RGPriority")->ItemIndex(), Case.Priority);
    EXPECT_EQ(Find<QComboBox>(*Form, "CBStartInterval")->currentIndex(), Case.Interval);
    Find<QPushButton>(*Form, "BtApply")->click();
    const QStringList Lines = KeyLines(ReadOptions());
    // The save stores the corrected index, so a bad value in the file is replaced, for example 11
    // by -1.
    EXPECT_TRUE(Lines.contains(QStringLiteral("Priority=%1").arg(Case.Priority)));
    EXPECT_TRUE(Lines.contains(QStringLiteral("StartInterval=%1").arg(Case.Interval)));
  }
}

// Follows the mark through clicks, saves and loads in one window; each part relies on the state
// the part before it left.
TEST_F(SettingsTest, ChangesMarkOkAndApplyBoldAndSavingOrLoadingClearsIt) {
  Create();
  EXPECT_TRUE(Unmarked());
  QTest::mouseClick(Find<QRadioButton>(*Form, "RBManual"), Qt::LeftButton);
  EXPECT_TRUE(Find<QRadioButton>(*Form, "RBManual")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>(*Form, "RBAutomation")->isChecked());
  EXPECT_TRUE(Marked());
  EXPECT_FALSE(Find<QComboBox>(*Form, "CBStartInterval")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(*Form, "BtStartVisualization")->isEnabled());
  Find<QPushButton>(*Form, "BtApply")->click();
  EXPECT_TRUE(Unmarked());
  EXPECT_TRUE(Find<QAction>(*Form, "Start1")->isEnabled());
  EXPECT_FALSE(Find<QAction>(*Form, "Automation1")->isChecked());

  // Interval, priority and colours are stored by the next save but set no mark.
  Find<QRadioButton>(*Form, "RBAutomation")->click();
  // Clears the mark set by the mode click, as the check below would otherwise fail for the wrong
  // reason.
  Find<QPushButton>(*Form, "BtApply")->click();
  Find<QComboBox>(*Form, "CBStartInterval")->setCurrentIndex(5);
  Find<TRadioGroup>(*Form, "RGPriority")->SetItemIndex(1);
  EXPECT_TRUE(Unmarked());
  QTest::mouseClick(Find<QCheckBox>(*Form, "ChkBWindowsStartUp"), Qt::LeftButton);
  EXPECT_TRUE(Marked());
  // Loading again throws the unsaved click away: the box returns to the checked state that the
  // earlier saves stored.
  Form->LoadSettings();
  EXPECT_TRUE(Unmarked());
  EXPECT_TRUE(Find<QCheckBox>(*Form, "ChkBWindowsStartUp")->isChecked());

  // The eye-examination page's controls mark a change too.
  Form->EyeTestPage().ChBInvertColor->click();
  EXPECT_TRUE(Marked());
  Find<QPushButton>(*Form, "BtApply")->click();
  EXPECT_TRUE(KeyLines(ReadOptions()).contains("Invert Color=1"));
  // The load after a save must bring back the saved value, not the default of 0.
  Form->LoadSettings();
  EXPECT_TRUE(Form->EyeTestPage().ChBInvertColor->isChecked());
}

TEST_F(SettingsTest, EyeExaminationKeysLoadIntoItsControls) {
  {
    TEyeTestPage Probe;
    ASSERT_GE(Probe.CBTestType->count(), 2);
    ASSERT_GE(Probe.CBDificult->count(), 2);
  }
  // Different values, so that each key must reach its own list.
  WriteOptions("[Options]\nDificulty=1\nTest type=2\nInvert Color=1\n");
  // None of the three values is the default 0, so a key that was never read would show as well.
  Create();
  EXPECT_EQ(Form->EyeTestPage().CBDificult->currentIndex(), 1);
  EXPECT_EQ(Form->EyeTestPage().CBTestType->currentIndex(), 2);
  EXPECT_TRUE(Form->EyeTestPage().ChBInvertColor->isChecked());
  EXPECT_TRUE(Unmarked());
}

// Cancel clears the mark and hides the window but does not reload the settings. Afterwards the
// controls and the file disagree: the window shows manual mode when it comes back, while the file
// still holds Automation=1.
TEST_F(SettingsTest, CancelHidesKeepsTheEditsAndLeavesTheFileAlone) {
  WriteOptions("[Options]\nAutomation=1\nManual=0\n");
  Create();
  Form->show();
  const QByteArray Before = ReadOptions();
  QTest::mouseClick(Find<QRadioButton>(*Form, "RBManual"), Qt::LeftButton);
  ASSERT_TRUE(Marked());
  QTest::mouseClick(Find<QPushButton>(*Form, "BtCancel"), Qt::LeftButton);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(Unmarked());
  EXPECT_EQ(ReadOptions(), Before);
  Form->ShowMainWindow1Click();
  EXPECT_TRUE(Find<QRadioButton>(*Form, "RBManual")->isChecked());
}

TEST_F(SettingsTest, OkSavesAndHides) {
  Create();
  Form->show();
  QTest::mouseClick(Find<QRadioButton>(*Form, "RBManual"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>(*Form, "BtOk"), Qt::LeftButton);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(KeyLines(ReadOptions()).contains("Manual=1"));
}

// A plain QComboBox searches its entries by the characters typed, so a 1 could jump to an entry
// that begins with 1. Here typing must leave the default entry, index 2 with the text 40, alone.
TEST_F(SettingsTest, TheIntervalBoxDropsTypingButStepsWithTheListKeys) {
  Create();
  Form->show();
  // The window has to be shown first for the box to take the focus.
  Find<QComboBox>(*Form, "CBStartInterval")->setFocus();
  QTest::keyClicks(Find<QComboBox>(*Form, "CBStartInterval"), "1590");
  EXPECT_EQ(Find<QComboBox>(*Form, "CBStartInterval")->currentIndex(), 2);
  EXPECT_EQ(Find<QComboBox>(*Form, "CBStartInterval")->currentText(), "40");
  EXPECT_TRUE(Unmarked()) << "typed characters change nothing";
  const int Last = Find<QComboBox>(*Form, "CBStartInterval")->count() - 1;
  // Each step starts where the last one ended: 2, 3, 2, the last entry, 0, 0, 1, 0. The second Up
  // proves that the first entry is a stop and does not wrap round; a page key moves by one entry.
  const struct {
    Qt::Key Key;
    int Index;
  } Steps[] = {{Qt::Key_Down, 3}, {Qt::Key_Up, 2},       {Qt::Key_End, Last}, {Qt::Key_Home, 0},
               {Qt::Key_Up, 0},   {Qt::Key_PageDown, 1}, {Qt::Key_PageUp, 0}};
  for (const auto& Step : Steps) {
    QTest::keyClick(Find<QComboBox>(*Form, "CBStartInterval"), Step.Key);
    EXPECT_EQ(Find<QComboBox>(*Form, "CBStartInterval")->currentIndex(), Step.Index) << Step.Key;
  }
}

// Saving writes the file before it does anything else, so a failed write stops the rest. A later
// step moved ahead of the write would leave the program half changed, and the checks below would
// catch it.
TEST_F(SettingsTest, AnUnwritableFileGivesTheErrorAndLosesNothing) {
  WriteOptions("[Options]\nAutomation=1\nManual=0\nColor1=255\n");
  Create();
  Form->show();
  const QByteArray Before = ReadOptions();
  QTest::mouseClick(Find<QRadioButton>(*Form, "RBManual"), Qt::LeftButton);
  // Set after the window has loaded, so that the failure meets the save made by OK.
  Fake.Profiles.FailWrites = true;
  QTest::mouseClick(Find<QPushButton>(*Form, "BtOk"), Qt::LeftButton);
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Error, "Unable to write to " + OptionsFile()), 1);
  // Together with the count above: one error box, and no second one with another text.
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Error), 1);
  EXPECT_EQ(ReadOptions(), Before);
  // The later steps did not run: no autostart entry, the mark and the window stay.
  EXPECT_TRUE(Fake.Registry.Data.empty() || Fake.Registry.Data[THive::CurrentUser].empty());
  EXPECT_TRUE(Marked());
  EXPECT_TRUE(Form->isVisible());
  EXPECT_TRUE(Find<QRadioButton>(*Form, "RBManual")->isChecked());
  EXPECT_TRUE(
      Find<QAction>(*Form, "Automation1")->isChecked()); // the menu still shows the stored mode

  // The same click succeeds once writing works, using the edits still held in the controls.
  Fake.Profiles.FailWrites = false;
  QTest::mouseClick(Find<QPushButton>(*Form, "BtOk"), Qt::LeftButton);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(KeyLines(ReadOptions()).contains("Manual=1"));
}

// Both colour buttons share one remembered colour, which starts as black and not as the swatch's
// own colour: the first dialog opens with 0x000000 although Color1 is white by default. The
// buttons are disabled until the default-colour box is unticked.
TEST_F(SettingsTest, ColourDialogStartsWithTheColourLastChosen) {
  Create();
  EXPECT_FALSE(Find<QPushButton>(*Form, "BtColor1")->isEnabled());
  QTest::mouseClick(Find<QCheckBox>(*Form, "ChkBDefaultColor"), Qt::LeftButton);
  EXPECT_TRUE(Find<QPushButton>(*Form, "BtColor1")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(*Form, "BtColor2")->isEnabled());
  EXPECT_TRUE(Marked());

  // Each pair says whether the dialog was accepted and which colour it returned. The second is
  // cancelled, so its 0x00FF00 must reach neither the swatch nor the memory: the third dialog
  // opens with 0x0000FF again.
  Fake.Dialogs.ColorAnswers = {{true, 0x0000FF}, {false, 0x00FF00}, {true, 0xFF0000}};
  QTest::mouseClick(Find<QPushButton>(*Form, "BtColor1"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>(*Form, "BtColor2"), Qt::LeftButton); // cancelled
  QTest::mouseClick(Find<QPushButton>(*Form, "BtColor2"), Qt::LeftButton);
  EXPECT_EQ(Fake.Dialogs.ColorDialogStarts, (std::vector<TColor>{0x000000, 0x0000FF, 0x0000FF}));
  EXPECT_EQ(PanelColor(Find<QFrame>(*Form, "PlColor1")), QColor(255, 0, 0));
  EXPECT_EQ(PanelColor(Find<QFrame>(*Form, "PlColor2")), QColor(0, 0, 255));
  Find<QPushButton>(*Form, "BtApply")->click();
  const QStringList Lines = KeyLines(ReadOptions());
  EXPECT_TRUE(Lines.contains("Color1=255"));
  EXPECT_TRUE(Lines.contains("Color2=16711680"));
  EXPECT_TRUE(Lines.contains("Default Color=0"));
}

// The menu entry toggles the mode and saves at once: Manual=1 is in the file without a click on
// Apply. The second trigger leads back to automatic mode, which disables the stop controls.
TEST_F(SettingsTest, ModeSetFromThePopupMenuUpdatesTheControls) {
  Create();
  Find<QAction>(*Form, "Automation1")->trigger();
  EXPECT_TRUE(Find<QRadioButton>(*Form, "RBManual")->isChecked());
  EXPECT_FALSE(Find<QComboBox>(*Form, "CBStartInterval")->isEnabled());
  EXPECT_FALSE(Find<TRadioGroup>(*Form, "RGPriority")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(*Form, "BtStartVisualization")->isEnabled());
  EXPECT_TRUE(Find<QAction>(*Form, "Start1")->isEnabled());
  EXPECT_TRUE(KeyLines(ReadOptions()).contains("Manual=1"));
  Find<QAction>(*Form, "Automation1")->trigger();
  EXPECT_TRUE(Find<QRadioButton>(*Form, "RBAutomation")->isChecked());
  EXPECT_TRUE(Find<QComboBox>(*Form, "CBStartInterval")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(*Form, "BtStopVisualization")->isEnabled());
  EXPECT_FALSE(Find<QAction>(*Form, "Stop1")->isEnabled());
}
