// The value rules of settings and scripts, read and written through the profile-file service.
#include "platform/TIniFile.h"
#include "platform/fake/TFakePlatform.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct IniTest : ::testing::Test {
  TFakePlatform Fake;
  QTemporaryDir Dir;
  QString Path = Dir.filePath(QStringLiteral("Options.ini"));
  void Write(const QByteArray& AText) {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(AText);
  }
  QByteArray Read() {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
  }
};

TEST_F(IniTest, IntegersInDecimalAndHexadecimalOtherwiseTheDefault) {
  Write("[Options]\na=12\nb=-7\nc=0x0000FF\nd=0XfF\ne=$10\nf=abc\ng=\nh=12x\n"
        "i=99999999999\nj=0xFFFFFFFF\nk= 5 \n");
  TIniFile Ini(Path);
  const std::vector<std::pair<const char*, int>> Cases = {
      {"a", 12}, {"b", -7}, {"c", 255}, {"d", 255}, {"e", 16}, {"f", -1},
      {"g", -1}, {"h", -1}, {"i", -1},  {"j", -1},  {"k", 5},  {"missing", -1}};
  for (const auto& [Key, Expected] : Cases) {
    EXPECT_EQ(Ini.ReadInteger(QStringLiteral("options"), QString::fromLatin1(Key), -1), Expected)
        << Key;
  }
  EXPECT_TRUE(Ini.ReadBool(QStringLiteral("OPTIONS"), QStringLiteral("a"), false));
  EXPECT_TRUE(Ini.ReadBool(QStringLiteral("Options"), QStringLiteral("f"), true));
}

TEST_F(IniTest, FloatsAcceptEitherDecimalSeparator) {
  Write("[S]\nA=3.14159\nB=2,5\nC=x\n");
  TIniFile Ini(Path);
  EXPECT_EQ(Ini.ReadFloat(QStringLiteral("s"), QStringLiteral("a"), 0), 3.14159L);
  EXPECT_EQ(Ini.ReadFloat(QStringLiteral("s"), QStringLiteral("b"), 0), 2.5L);
  EXPECT_EQ(Ini.ReadFloat(QStringLiteral("s"), QStringLiteral("c"), 7), 7.0L);
}

TEST_F(IniTest, SectionsInFileOrderAndFirstOccurrenceWins) {
  Write("; comment\n[B]\nx=1\nx=2\n[a]\n[B]\nx=3\n");
  TIniFile Ini(Path);
  EXPECT_EQ(Ini.ReadSections(), (QStringList{"B", "a", "B"}));
  EXPECT_EQ(Ini.ReadInteger(QStringLiteral("b"), QStringLiteral("X"), 0), 1);
}

TEST_F(IniTest, WritesKeepKeyOrderAndOtherLinesAndReadsSeeHandEdits) {
  TIniFile Ini(Path);
  ASSERT_TRUE(Ini.WriteBool(QStringLiteral("Options"), QStringLiteral("First"), true));
  ASSERT_TRUE(Ini.WriteInteger(QStringLiteral("Options"), QStringLiteral("Second"), -1));
  ASSERT_TRUE(Ini.WriteInteger(QStringLiteral("options"), QStringLiteral("FIRST"), 0));
  EXPECT_EQ(Read(), QByteArray("[Options]\nFIRST=0\nSecond=-1\n"));
  Write("[Options]\nSecond=42\n");
  EXPECT_EQ(Ini.ReadInteger(QStringLiteral("Options"), QStringLiteral("Second"), 0), 42);
}

TEST_F(IniTest, AFailedWriteLeavesTheOldFileAndReportsFailure) {
  Write("[Options]\nA=1\n");
  Fake.Profiles.FailWrites = true;
  TIniFile Ini(Path);
  EXPECT_FALSE(Ini.WriteInteger(QStringLiteral("Options"), QStringLiteral("A"), 2));
  EXPECT_EQ(Read(), QByteArray("[Options]\nA=1\n"));
  Fake.Profiles.FailWrites = false;
  // A directory where the file should be: the real store fails too, and the directory stays.
  TIniFile Blocked(Dir.path());
  EXPECT_FALSE(Blocked.WriteInteger(QStringLiteral("Options"), QStringLiteral("A"), 2));
  EXPECT_FALSE(Blocked.CanOpen());
  EXPECT_TRUE(TIniFile(Dir.filePath(QStringLiteral("missing.ini"))).CanOpen());
}

TEST_F(IniTest, GarbageAndHugeLinesReadSafely) {
  QByteArray Garbage(4096, '\0');
  for (int I = 0; I < Garbage.size(); ++I) {
    Garbage[I] = char((I * 131) & 0xFF);
  }
  Write(Garbage + "\n[S]\nK=" + QByteArray(1 << 20, '7') + "\n");
  TIniFile Ini(Path);
  EXPECT_EQ(Ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), -3), -3);
  EXPECT_EQ(Ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QString()).size(), 1 << 20);
}

} // namespace
