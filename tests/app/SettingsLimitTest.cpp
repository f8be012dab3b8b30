// A settings file past its size limit: the start names it in a box, the program runs on the
// default settings, and 应用 fails as for a file that cannot be read, leaving the file whole.
#include "ShellFixture.h"
#include "platform/TIniFile.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using SettingsLimitTest = ShellFixture;

TEST_F(SettingsLimitTest, AFilePastTheLimitIsNamedAtStartNeverWrittenAndTheDefaultsRule) {
  QByteArray Text = "[Options]\nAutomation=0\nManual=1\nStartInterval=5\n";
  Text += QByteArray(TIniFile::MaxSettingsBytes + 1 - Text.size(), ';');
  WriteOptions(Text);
  Create();
  ASSERT_EQ(Fake.Dialogs.CountOf(TDialogKind::Error), 1);
  const QString Box = Fake.Dialogs.Shown.back().Text;
  EXPECT_TRUE(Box.contains(OptionsFile())) << qPrintable(Box);
  EXPECT_TRUE(Box.contains(QString::number(TIniFile::MaxSettingsBytes))) << qPrintable(Box);
  EXPECT_TRUE(Find<QRadioButton>(*Form, "RBAutomation")->isChecked()) << "the default mode";

  Form->show();
  QTest::mouseClick(Find<QRadioButton>(*Form, "RBManual"), Qt::LeftButton);
  Find<QPushButton>(*Form, "BtApply")->click();
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Error, "Unable to write to " + OptionsFile()), 1);
  EXPECT_TRUE(ReadOptions() == Text) << "the file was changed";
  EXPECT_TRUE(Find<QPushButton>(*Form, "BtApply")->font().bold()); // still unsaved
}

} // namespace
