// Writes of settings on a real file system that refuses them: the old file stays byte for byte,
// the write reports failure, and nothing is left beside the file.
#include "platform/TIniFile.h"
#include "platform/fake/TFakePlatform.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/file.h>

namespace {

// Each test builds real files, lets TIniFile work on them and then compares both the bytes and the
// folder's listing. The first provokes a refused save in four ways, in a fixed order: write the
// old file, read it once, set up the fault, save, lift the size limit, check. The other two plant
// files named like leftovers and look at which of them RemoveLeftovers deletes.
const QByteArray OldText = "; hand-written\r\n[Options]\r\nColor1=255\r\nStartInterval=5\r\n";

QByteArray ReadFile(const QString& APath) {
  QFile File(APath);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// A failed ASSERT returns from this helper only, so the calling test records the failure and goes
// on. The bytes are flushed when File closes at the end of the scope.
void WriteFile(const QString& APath, const QByteArray& AText) {
  QFile File(APath);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(File.write(AText), AText.size());
}

// One Commit has to store Key0=1000 up to Key11=1011. None of these keys is in OldText, so the
// save cannot succeed by finding nothing to change.
bool SaveTwelveKeys(TIniFile& AIni) {
  TIniFile::TUpdate Update(AIni);
  for (int I = 0; I < 12; ++I) {
    Update.WriteInteger(QStringLiteral("Options"), QStringLiteral("Key%1").arg(I), 1000 + I);
  }
  return Update.Commit();
}

TEST(IniDiskTest, ARefusedSaveLeavesTheOldFileWholeAndNoTemporaryFile) {
  TFakePlatform Fake;
  enum class TFault { FullDisk, FileSizeLimit, ReadOnlyFolder, FolderInTheWay };
  const std::vector<std::pair<TFault, const char*>> Cases = {
      {TFault::FullDisk, "full disk"},
      {TFault::FileSizeLimit, "file size limit"},
      {TFault::ReadOnlyFolder, "read-only folder"},
      {TFault::FolderInTheWay, "a folder named Options.ini"}};
  for (const auto& [Fault, Name] : Cases) {
    TSmallDisk Disk;
    const QString Path = Disk.FilePath(QStringLiteral("Options.ini"));
    if (Fault == TFault::FolderInTheWay) {
      ASSERT_TRUE(QDir().mkdir(Path));
      WriteFile(Path + QStringLiteral("/inside"), OldText);
    } else {
      WriteFile(Path, OldText);
    }
    TIniFile Ini(Path);
    // Read before the fault is in place: 255 shows that the file was really parsed, while a folder
    // gives the default 0.
    EXPECT_EQ(Ini.ReadInteger(QStringLiteral("Options"), QStringLiteral("Color1"), 0),
              Fault == TFault::FolderInTheWay ? 0 : 255);
    if (Fault == TFault::ReadOnlyFolder && !Disk.MakeReadOnly()) {
      continue; // needs a mount
    }
    if (Fault == TFault::FullDisk) {
      // Filled only now, since writing OldText needed the space.
      Disk.Fill();
    }
    // The limit covers every file the process writes, even test output sent to a file, so it is
    // put back straight after the save and before any check can print.
    rlimit Old{};
    ::getrlimit(RLIMIT_FSIZE, &Old);
    if (Fault == TFault::FileSizeLimit) {
      // Room on the disk, but the new file may not grow past a few bytes.
      rlimit Limit = Old;
      // Only the soft limit drops; raising it again up to the unchanged hard limit needs no
      // privilege.
      Limit.rlim_cur = 16;
      // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit fails with
      // an error that the save can report.
      std::signal(SIGXFSZ, SIG_IGN);
      ::setrlimit(RLIMIT_FSIZE, &Limit);
    }
    const bool Saved = SaveTwelveKeys(Ini);
    ::setrlimit(RLIMIT_FSIZE, &Old);
    EXPECT_FALSE(Saved) << Name;
    if (Fault == TFault::FolderInTheWay) {
      EXPECT_TRUE(QFileInfo(Path).isDir()) << Name;
      EXPECT_EQ(ReadFile(Path + QStringLiteral("/inside")), OldText) << Name;
    } else {
      EXPECT_EQ(ReadFile(Path), OldText) << Name;
      // The same object must not serve the 1000 that never reached the disk.
      EXPECT_EQ(Ini.ReadInteger(QStringLiteral("Options"), QStringLiteral("Key0"), -1), -1) << Name;
    }
    EXPECT_EQ(Disk.Names(), QStringList{QStringLiteral("Options.ini")}) << Name;
    // Single-key writes have the same guarantee.
    if (Fault != TFault::FileSizeLimit) {
      // The size limit is already lifted, so that case would succeed here and is left out.
      EXPECT_FALSE(Ini.WriteInteger(QStringLiteral("Options"), QStringLiteral("Color1"), 1))
          << Name;
      EXPECT_EQ(Disk.Names(), QStringList{QStringLiteral("Options.ini")}) << Name;
    }
  }
}

TEST(IniDiskTest, LeftoversOfInterruptedSavesAreRemovedAndNothingElse) {
  TFakePlatform Fake;
  QTemporaryDir Dir;
  const auto Make = [&](const QString& AName) { WriteFile(Dir.filePath(AName), "x"); };
  const QStringList Removed = {"Options.ini.saving-Ab3xY9", "Options.ini.saving-000000"};
  const QStringList Kept = {"Options.ini",
                            "Options.ini.saving-Ab3xY", // not the pattern's length
                            "Options.ini.saving-Ab3xY9~",
                            "Options.ini.backup",
                            "Options.ini.Ab3xY9",        // another program's pattern
                            "Script1.ini.saving-Ab3xY9", // another file's
                            "Options.ini.saving-HeldXX"};
  for (const QString& Name : Removed + Kept) {
    Make(Name);
  }
  QDir(Dir.path()).mkdir(QStringLiteral("sub"));
  // A matching name one level down shows that the clean-up does not descend into subfolders.
  WriteFile(Dir.filePath(QStringLiteral("sub/Options.ini.saving-Ab3xY9")), "x");
  // A save in progress (another session sharing the folder) holds its file locked.
  QFile Held(Dir.filePath(QStringLiteral("Options.ini.saving-HeldXX")));
  ASSERT_TRUE(Held.open(QIODevice::ReadOnly));
  // A flock belongs to the open file, not to the process, so a second open here meets the lock as
  // another session would. Held must stay open until the clean-up is done, because closing it
  // drops the lock.
  ASSERT_EQ(::flock(Held.handle(), LOCK_EX), 0);

  TIniFile(Dir.filePath(QStringLiteral("Options.ini"))).RemoveLeftovers();
  QStringList Expected = Kept;
  Expected << QStringLiteral("sub");
  Expected.sort();
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
            Expected);
  EXPECT_TRUE(QFile::exists(Dir.filePath(QStringLiteral("sub/Options.ini.saving-Ab3xY9"))));
}

TEST(IniDiskTest, LeftoverCleanUpStaysInTheSettingsFolderWhenTheFileIsALink) {
  TFakePlatform Fake;
  QTemporaryDir Dir;
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("own")));
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("elsewhere")));
  const QString Own = Dir.filePath(QStringLiteral("own/"));
  const QString Elsewhere = Dir.filePath(QStringLiteral("elsewhere/"));
  WriteFile(Elsewhere + "settings.ini", OldText);
  ASSERT_TRUE(QFile::link(Elsewhere + "settings.ini", Own + "Options.ini"));
  // Files of the target's folder that only look like leftovers of its name or of ours.
  const QStringList Foreign = {"settings.ini.saving-Ab3xY9", "Options.ini.saving-Ab3xY9"};
  for (const QString& Name : Foreign) {
    WriteFile(Elsewhere + Name, "someone else's");
  }
  // The one real leftover, beside the link. Its removal proves that the clean-up ran; otherwise
  // the survival of the foreign files would show nothing.
  WriteFile(Own + "Options.ini.saving-Zz9yX8", "x");

  TIniFile(Own + "Options.ini").RemoveLeftovers();
  for (const QString& Name : Foreign) {
    EXPECT_TRUE(QFile::exists(Elsewhere + Name)) << Name.toStdString();
  }
  EXPECT_FALSE(QFile::exists(Own + "Options.ini.saving-Zz9yX8"));
  EXPECT_EQ(ReadFile(Elsewhere + "settings.ini"), OldText);
}

} // namespace
