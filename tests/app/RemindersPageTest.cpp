// The page "提醒" and its section "Reminders" of the settings file: read with fallbacks, saved
// with the other pages under the same OK/Apply/Cancel and changed-mark rules, and absent from a
// file whose user never changed them.
#include "ShellFixture.h"

#include "app/TRemindersPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// Gives the tests two views of the same options: Page() for what the controls show and Stored()
// for what the settings file holds. They differ while edits are unsaved. The helpers dereference
// Form, so Create() must come first.
class RemindersPageTest : public ShellFixture {
protected:
  // Both buttons must be bold; one alone does not count as marked.
  bool Marked() const {
    return Find<QPushButton>(*Form, "BtOk")->font().bold() &&
           Find<QPushButton>(*Form, "BtApply")->font().bold();
  }
  TRemindersPage& Page() const { return Form->RemindersPage(); }
  TReminderOptions Stored() const { return TReminderOptions::Read(*Form->OptionsIni()); }
};

TEST_F(RemindersPageTest, StoredValuesLoadAndUnknownOrOutOfRangeOnesFallBackToTheDefaults) {
  // Key names match in any case and numbers may be hexadecimal: 0x3C gives 60 and $A gives 10. A
  // well-formed number can still be refused, as Notice=20 falls back to 0. Each key falls back by
  // itself.
  const struct {
    const char* Section;
    // In order: notice, postpone, defer, hint, defer in a call. The last takes its default where
    // it is left out.
    TReminderOptions Expected;
  } Cases[] = {
      {"", TReminderOptions{0, 5, false, false}},
      {"Notice=30\nPostpone=15\nDefer=1\nHint=1\n", TReminderOptions{30, 15, true, true}},
      {"DeferInCall=1\n", TReminderOptions{0, 5, false, false, true}},
      {"DeferInCall=2\nDefer=0\n", TReminderOptions{0, 5, false, false, false}},
      {"notice=0x3C\nPOSTPONE=$A\n", TReminderOptions{60, 10, false, false}},
      {"Notice=20\nPostpone=0\nDefer=2\nHint=-1\n", TReminderOptions{0, 5, false, false}},
      {"Notice=ten\nPostpone=\nDefer=yes\nHint=1x\n", TReminderOptions{0, 5, false, false}},
      {"Notice=-10\nPostpone=99999999999\n", TReminderOptions{0, 5, false, false}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Section);
    // The old form goes before the file is rewritten, so the next Create() starts from this row's
    // text.
    Form.reset();
    WriteOptions(QByteArray("[Options]\nStartInterval=2\n[Reminders]\n") + Case.Section);
    Create({QStringLiteral("/minimize")});
    EXPECT_EQ(Stored(), Case.Expected);
    EXPECT_EQ(Page().Options(), Case.Expected) << "the page shows what is stored";
  }
}

TEST_F(RemindersPageTest, SavingTheDefaultsAddsNoSectionAndAChoiceIsStoredAndKept) {
  Create({QStringLiteral("/minimize")});
  Find<QPushButton>(*Form, "BtApply")->click();
  EXPECT_FALSE(ReadOptions().contains("[Reminders]")) << ReadOptions().toStdString();

  // Index 0 is no notice, 1 is 10 seconds and 2 is 30, which is why the file gets Notice=30 below.
  // Postpone and Defer keep their defaults and so get no key.
  Page().CBNotice->setCurrentIndex(2);
  Page().ChkBHint->setChecked(true);
  Page().ChkBDeferCall->setChecked(true);
  Form->BtOkClick();
  EXPECT_TRUE(ReadOptions().endsWith("[Reminders]\nNotice=30\nDeferInCall=1\nHint=1\n"))
      << ReadOptions().toStdString();

  // Back to the defaults: the keys the file holds now are written with them, not dropped.
  Page().Load(TReminderOptions());
  Form->BtApplyClick();
  EXPECT_TRUE(ReadOptions().endsWith("[Reminders]\nNotice=0\nDeferInCall=0\nHint=0\n"))
      << ReadOptions().toStdString();
  EXPECT_EQ(Stored(), TReminderOptions());
}

TEST_F(RemindersPageTest, EachControlMarksAChangeAndCancelKeepsTheEditsUnsaved) {
  Create();
  // The page has to be in front, or its controls could not take the focus and the clicks.
  Find<QTabWidget>(*Form, "PgCtrlMain")->setCurrentWidget(&Page());
  const std::function<void()> Edits[] = {
      [&] {
        Page().CBNotice->setFocus();
        QTest::keyClick(Page().CBNotice, Qt::Key_Down);
      },
      [&] {
        Page().CBPostpone->setFocus();
        QTest::keyClick(Page().CBPostpone, Qt::Key_Down);
      },
      [&] { QTest::mouseClick(Page().ChkBDefer, Qt::LeftButton); },
      [&] { QTest::mouseClick(Page().ChkBHint, Qt::LeftButton); },
      [&] { QTest::mouseClick(Page().ChkBDeferCall, Qt::LeftButton); },
  };
  for (const auto& Edit : Edits) {
    // Clears the mark left by the edit before, so each control has to set it on its own.
    Form->MarkChanged(false);
    Edit();
    EXPECT_TRUE(Marked());
  }
  const TReminderOptions Edited = Page().Options();
  // One Down key moves each list a single step from its default, notice from 0 to 10 and postpone
  // from 5 to 10, and each click ticks a box.
  EXPECT_EQ(Edited, (TReminderOptions{10, 10, true, true, true}));

  QTest::mouseClick(Find<QPushButton>(*Form, "BtCancel"), Qt::LeftButton);
  EXPECT_FALSE(Marked());
  EXPECT_FALSE(Form->MainWindowVisible());
  EXPECT_EQ(Page().Options(), Edited) << "the page keeps the unsaved values";
  EXPECT_EQ(Stored(), TReminderOptions()) << "the file is left alone";

  // Loading replaces them with the stored ones.
  Form->LoadSettings();
  EXPECT_EQ(Page().Options(), TReminderOptions());
  EXPECT_FALSE(Marked());
}

TEST_F(RemindersPageTest, AFailedSaveWritesNoneOfTheKeys) {
  Create();
  Page().CBNotice->setCurrentIndex(1);
  // Set after Create(), so the save is what runs into the failure. It must report false and leave
  // the file empty, while the page keeps the user's choice.
  Fake.Profiles.FailWrites = true;
  EXPECT_FALSE(Form->SaveSettings());
  EXPECT_EQ(ReadOptions(), QByteArray());
  EXPECT_EQ(Page().Options().NoticeSeconds, 10);
}

} // namespace
