// Saving the settings onto a full disk, and the clean-up of an earlier killed save at start-up.
#include "ShellFixture.h"
#include "support/SmallDisk.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class SettingsDiskTest : public ShellFixture {
protected:
  // The base class has already pointed both paths at its own temporary directory; this moves them
  // to the small disk. It must happen before Create, since the window takes its folder from the
  // executable's path. AppDir keeps its trailing slash because OptionsFile appends the bare file
  // name.
  SettingsDiskTest() {
    Fake.Desktop.Executable = Disk.FilePath(QStringLiteral("mirovale"));
    AppDir = Disk.Path() + u'/';
  }
  TSmallDisk Disk;
};

TEST_F(SettingsDiskTest, ApplyOnAFullDiskKeepsTheFileAndTheControlsAndSaysSo) {
  const QByteArray Before = "[Options]\nColor1=255\nStartInterval=5\n";
  WriteOptions(Before);
  Create();
  Form->show();
  QTest::mouseClick(Find<QRadioButton>(*Form, "RBManual"), Qt::LeftButton);
  QTest::mouseClick(Find<QCheckBox>(*Form, "ChkBWindowsStartUp"), Qt::LeftButton);
  // Filled after start-up, so that the save alone runs out of room, and freed again before the
  // checks.
  Disk.Fill();
  Find<QPushButton>(*Form, "BtApply")->click();
  Disk.Unfill();

  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Error, "Unable to write to " + OptionsFile()), 1);
  EXPECT_EQ(ReadOptions(), Before);
  // A save that failed half-way may leave no partial file beside the settings.
  EXPECT_EQ(Disk.Names(), QStringList{QStringLiteral("Options.ini")});
  EXPECT_TRUE(Find<QRadioButton>(*Form, "RBManual")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(*Form, "ChkBWindowsStartUp")->isChecked());
  EXPECT_TRUE(Find<QPushButton>(*Form, "BtApply")->font().bold()); // still unsaved
  EXPECT_TRUE(Fake.Registry.Data.empty() || Fake.Registry.Data[THive::CurrentUser].empty());

  // With room again, the same values are saved in one go.
  Find<QPushButton>(*Form, "BtApply")->click();
  // Still one error in total: the second save raised none.
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Error), 1);
  const QByteArray After = ReadOptions();
  // Keys already in the file keep their places; a missing one is added after them.
  EXPECT_TRUE(After.startsWith("[Options]\nColor1=255\nStartInterval=5\nStart with windows=0\n"))
      << After.constData();
  EXPECT_TRUE(After.contains("\nManual=1\n"));
  EXPECT_FALSE(Find<QPushButton>(*Form, "BtApply")->font().bold());
}

TEST_F(SettingsDiskTest, StartUpRemovesWhatAKilledSaveLeftBesideTheSettings) {
  WriteOptions("[Options]\nColor1=255\n");
  for (const char* Name : {"Options.ini.saving-k1LLed", "Options.ini.keep"}) {
    QFile File(AppDir + QString::fromLatin1(Name));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  }
  Create();
  // The .saving- leftover goes, while .keep, which shares the Options.ini prefix, must stay.
  EXPECT_EQ(Disk.Names(), QStringList({"Options.ini", "Options.ini.keep"}));
  EXPECT_EQ(SwatchColor("PlColor1"), 0x0000FFu);
}

} // namespace
