// A settings file of millions of small sections, as a runaway generator or a damaged disk leaves
// it: reading it and saving into it cost about the file's own bytes, not hundreds of bytes for
// every section passed on the way. The program's own settings file has a size limit: past it
// nothing is read, whatever the size, and nothing is written over it.
#include "platform/TIniFile.h"
#include "platform/fake/TFakePlatform.h"
#include "support/ProcessMemory.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(IniMemory, FourMillionSectionsCostLittleBesideTheFilesBytes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: the bound is for the program";
#endif
  TFakePlatform Fake;
  QTemporaryDir Dir;
  const QString Path = Dir.filePath(QStringLiteral("Options.ini"));
  constexpr int Sections = 4'000'000;
  QByteArray Text = "[Options]\nRunVisualization=0\n";
  {
    Text.reserve(qsizetype(Sections) * 20);
    for (int I = 1; I <= Sections; ++I) {
      Text += "[S" + QByteArray::number(I) + "]\nK=1\n";
    }
    Text += "[Last]\nKey=end\n";
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    ASSERT_EQ(File.write(Text), Text.size());
  }
  const qint64 FileBytes = Text.size();
  // The file's bytes are kept for the writer; beside them a few bytes a section, where the
  // sections took 270 bytes each before.
  const qint64 BoundKb = (FileBytes + qint64(Sections) * 24) / 1024 + (8 << 10);

  ASSERT_TRUE(ResetPeak());
  const qint64 Before = StatusKb("VmRSS:");
  TIniFile Ini(Path);
  // As at start: [Options] first, then sections the file does not have, then one at its end.
  EXPECT_EQ(Ini.ReadInteger(QStringLiteral("Options"), QStringLiteral("RunVisualization"), 1), 0);
  EXPECT_EQ(Ini.ReadString(QStringLiteral("Reminders"), QStringLiteral("Key"), QStringLiteral("d")),
            QStringLiteral("d"));
  EXPECT_EQ(Ini.ReadString(QStringLiteral("Calls"), QStringLiteral("Key"), QStringLiteral("d")),
            QStringLiteral("d"));
  EXPECT_EQ(Ini.ReadString(QStringLiteral("last"), QStringLiteral("KEY"), QString()),
            QStringLiteral("end"));
  EXPECT_EQ(Ini.ReadString(QStringLiteral("S3999999"), QStringLiteral("k"), QString()),
            QStringLiteral("1"));
  const qint64 ReadPeak = StatusKb("VmHWM:") - Before;
  EXPECT_LT(ReadPeak, BoundKb) << "reading held " << ReadPeak << " kB for a file of "
                               << FileBytes / 1024 << " kB";

  // A save changes its own lines and adds the new section at the end, the rest byte for byte;
  // the new text is one more copy of the file while it is written.
  ASSERT_TRUE(ResetPeak());
  const qint64 SaveBefore = StatusKb("VmRSS:");
  TIniFile::TUpdate Update(Ini);
  Update.WriteInteger(QStringLiteral("Options"), QStringLiteral("RunVisualization"), 1);
  Update.WriteBool(QStringLiteral("Reminders"), QStringLiteral("Key"), true);
  ASSERT_TRUE(Update.Commit());
  EXPECT_EQ(Ini.ReadString(QStringLiteral("Reminders"), QStringLiteral("Key"), QString()),
            QStringLiteral("1"));
  const qint64 SavePeak = StatusKb("VmHWM:") - SaveBefore;
  EXPECT_LT(SavePeak, BoundKb + FileBytes / 1024)
      << "saving held " << SavePeak << " kB for a file of " << FileBytes / 1024 << " kB";
  QFile File(Path);
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  Text.replace(0, 29, "[Options]\nRunVisualization=1\n");
  EXPECT_TRUE(File.readAll() == Text + "\n[Reminders]\nKey=1\n");
}

// Up to the limit the file is read; one byte more and it is not read at all, nor replaced by a
// save, at 1 MiB + 1 as at 100 MB (a sparse file: its size costs the disk nothing).
TEST(IniSizeLimit, TheSettingsFileIsReadUpToItsLimitAndPastItNeitherReadNorWritten) {
  TFakePlatform Fake;
  QTemporaryDir Dir;
  const QString Path = Dir.filePath(QStringLiteral("Options.ini"));
  const QByteArray Head = "[Options]\nAutomation=0\n";
  constexpr qint64 Limit = TIniFile::MaxSettingsBytes;
  struct TCase {
    qint64 Size;
    bool Read;
  };
  for (const TCase Case : {TCase{Head.size(), true}, TCase{Limit, true}, TCase{Limit + 1, false},
                           TCase{qint64(100) << 20, false}}) {
    SCOPED_TRACE(Case.Size);
    {
      QFile File(Path);
      ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_EQ(File.write(Head), Head.size());
      ASSERT_TRUE(File.resize(Case.Size));
    }
    ASSERT_TRUE(ResetPeak());
    const qint64 Before = StatusKb("VmRSS:");
    TIniFile Ini(Path, Limit);
    EXPECT_EQ(Ini.ReadBool(QStringLiteral("Options"), QStringLiteral("Automation"), true),
              !Case.Read);
    EXPECT_EQ(Ini.OverSizeLimit(), !Case.Read);
    if (Case.Read) {
      continue;
    }
    EXPECT_LT(StatusKb("VmHWM:") - Before, 1024) << "kB held for a file that is not read";
    EXPECT_TRUE(Ini.OverSizeLimitMessage().contains(Path));
    EXPECT_TRUE(Ini.OverSizeLimitMessage().contains(QString::number(Limit)));
    TIniFile::TUpdate Update(Ini);
    Update.WriteBool(QStringLiteral("Options"), QStringLiteral("Automation"), true);
    EXPECT_FALSE(Update.Commit());
    EXPECT_FALSE(Ini.WriteString(QStringLiteral("Reminders"), QStringLiteral("Key"), {}));
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_EQ(File.size(), Case.Size);
    EXPECT_EQ(File.read(Head.size()), Head);
  }
}

} // namespace
