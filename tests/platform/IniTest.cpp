// The value rules of settings and scripts, read and written through the profile-file service.
#include "platform/TIniFile.h"
#include "platform/TIniText.h"
#include "platform/fake/TFakePlatform.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tuple>

namespace {

QByteArray Utf16Le(const char16_t* AText) {
  QByteArray Bytes;
  for (const char16_t* C = AText; *C; ++C) {
    Bytes.append(char(*C & 0xFF)).append(char(*C >> 8));
  }
  return Bytes;
}

QByteArray Utf16Be(const char16_t* AText) {
  QByteArray Bytes;
  for (const char16_t* C = AText; *C; ++C) {
    Bytes.append(char(*C >> 8)).append(char(*C & 0xFF));
  }
  return Bytes;
}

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

TEST(IniOutlineTest, EveryLineAsWrittenAndTheFirstOfEachAsValueReadsIt) {
  // A BOM, CRLF, comments, quotes, blanks around names, duplicates in either case,
  // a key before any section, a header with text after it, a name that is not UTF-8, no
  // line end at the end.
  const TIniText Text(QByteArray("\xEF\xBB\xBFloose=1\r\n; c=1\r\n[ A ] tail\r\n x = \"q\" \r\n"
                                 "#y=2\nX=3\n=4\nnoequals\n[b]\nk\xE9y=5\n[a]\nx=6\nlast=7"));
  const TIniText::TOutline Outline = Text.Outline();
  ASSERT_EQ(Outline.Loose.size(), 1u);
  EXPECT_EQ(Outline.Loose[0].Name, QStringLiteral("loose"));
  EXPECT_EQ(Outline.Loose[0].Line, 1);
  std::vector<std::tuple<QString, int, QString, QString, int>> Lines;
  for (const TIniText::TOutlineSection& Section : Outline.Sections) {
    for (const TIniText::TOutlineKey& Key : Section.Keys) {
      Lines.emplace_back(Section.Name, Section.Line, Key.Name, Key.Value, Key.Line);
    }
  }
  const std::vector<std::tuple<QString, int, QString, QString, int>> Expected = {
      {"A", 3, "x", "q", 4},
      {"A", 3, "X", "3", 6},
      {"b", 9, QString::fromLatin1("k\xE9y"), "5", 10},
      {"a", 11, "x", "6", 12},
      {"a", 11, "last", "7", 13}};
  EXPECT_EQ(Lines, Expected);
  // What the loader reads is the first line of each key in the first section of each name.
  QString Value;
  ASSERT_TRUE(Text.Value(QStringLiteral("a"), QStringLiteral("X"), Value));
  EXPECT_EQ(Value, QStringLiteral("q"));
  EXPECT_FALSE(Text.Value(QStringLiteral("a"), QStringLiteral("last"), Value));
  ASSERT_TRUE(Text.Value(QStringLiteral("B"), QString::fromLatin1("K\xC9Y"), Value));
  EXPECT_EQ(Value, QStringLiteral("5"));

  // A name ending in a no-break space (here not UTF-8, so Latin-1) is its own name when asked
  // for by the name the outline gives.
  const TIniText Spaced(QByteArray("[A]\nx=1\n[A\xA0]\nx=2\n"));
  const TIniText::TOutline Names = Spaced.Outline();
  ASSERT_EQ(Names.Sections.size(), 2u);
  ASSERT_TRUE(Spaced.Value(Names.Sections[1].Name, QStringLiteral("x"), Value));
  EXPECT_EQ(Value, QStringLiteral("2"));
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

// A hand-edited file in any encoding and line-end style: after a save, only the lines of the keys
// whose values changed differ, and new keys take the file's line ends.
TEST_F(IniTest, ASaveRewritesOnlyTheLinesOfChangedKeys) {
  // "; 眼睛训练设置", "[用户]" and "名字=张三" in GBK.
  const QByteArray GbkComment = "; \xD1\xDB\xBE\xA6\xD1\xB5\xC1\xB7\xC9\xE8\xD6\xC3";
  const QByteArray GbkSection = "[\xD3\xC3\xBB\xA7]";
  const QByteArray GbkKey = "\xC3\xFB\xD7\xD6=\xD5\xC5\xC8\xFD";
  const QByteArray Gbk = GbkComment + "\r\n" + GbkSection + "\r\n" + GbkKey + "\r\n\r\n";
  struct TCase {
    const char* Name;
    QByteArray Before;
    QByteArray After;
  };
  const std::vector<TCase> Cases = {
      {"GBK with CRLF", Gbk + "[Options]\r\nColor1=0x0000FF\r\nStartInterval=5\r\n",
       Gbk + "[Options]\r\nColor1=255\r\nStartInterval=5\r\nInvert Color=0\r\n"},
      {"GBK without the section, no final line end", GbkSection + "\r\n" + GbkKey,
       GbkSection + "\r\n" + GbkKey +
           "\r\n\r\n[Options]\r\nColor1=255\r\nStartInterval=5\r\nInvert Color=0\r\n"},
      {"UTF-8 with a BOM, comments, spacing, another section after",
       "\xEF\xBB\xBF; \xE9\xA2\x9C\xE8\x89\xB2\n[Options]\n  Color1 = 16777215 \n"
       "StartInterval = 5\n\n# end\n[Other]\nk=v",
       "\xEF\xBB\xBF; \xE9\xA2\x9C\xE8\x89\xB2\n[Options]\nColor1=255\n"
       "StartInterval = 5\nInvert Color=0\n\n# end\n[Other]\nk=v"},
      {"header as the unterminated last line", "[Options]",
       "[Options]\nColor1=255\nStartInterval=5\nInvert Color=0\n"},
      {"quotes, other case, duplicates: the first of each counts",
       "[options]\nCOLOR1=\"255\"\ncolor1=7\n[OPTIONS]\nStartInterval=1\n",
       "[options]\nCOLOR1=\"255\"\ncolor1=7\nStartInterval=5\nInvert Color=0\n[OPTIONS]\n"
       "StartInterval=1\n"},
      {"lone carriage returns stay inside their line", "[Options]\nColor1=1\r\r\n",
       "[Options]\nColor1=255\r\nStartInterval=5\nInvert Color=0\n"},
      {"empty file", "", "[Options]\nColor1=255\nStartInterval=5\nInvert Color=0\n"},
      {"UTF-16 little-endian with CRLF, as an editor saves it",
       Utf16Le(u"\uFEFF; 颜色\r\n[Options]\r\nColor1=0x0000FF\r\n"),
       Utf16Le(u"\uFEFF; 颜色\r\n[Options]\r\nColor1=255\r\nStartInterval=5\r\n"
               u"Invert Color=0\r\n")},
      {"UTF-16 big-endian", Utf16Be(u"\uFEFF[Options]\nColor1=1\n"),
       Utf16Be(u"\uFEFF[Options]\nColor1=255\nStartInterval=5\nInvert Color=0\n")},
  };
  for (const TCase& Case : Cases) {
    Write(Case.Before);
    TIniFile Ini(Path);
    TIniFile::TUpdate Update(Ini);
    Update.WriteInteger(QStringLiteral("Options"), QStringLiteral("Color1"), 255);
    Update.WriteInteger(QStringLiteral("Options"), QStringLiteral("StartInterval"), 5);
    Update.WriteBool(QStringLiteral("Options"), QStringLiteral("Invert Color"), false);
    ASSERT_TRUE(Update.Commit()) << Case.Name;
    EXPECT_EQ(Read(), Case.After) << Case.Name;
    EXPECT_EQ(Ini.ReadInteger(QStringLiteral("Options"), QStringLiteral("Color1"), 0), 255)
        << Case.Name;
    EXPECT_EQ(Ini.ReadInteger(QStringLiteral("Options"), QStringLiteral("StartInterval"), 0), 5)
        << Case.Name;
  }
}

TEST_F(IniTest, NamesThatAreNotUtf8StayDistinctAndReadable) {
  // Two GBK section names of one length; decoded as UTF-8 both would be the same run of U+FFFD.
  Write("[\xD3\xC3\xBB\xA7]\nk=1\n[\xC3\xFB\xD7\xD6]\nk=2\n");
  TIniFile Ini(Path);
  const QStringList Sections = Ini.ReadSections();
  ASSERT_EQ(Sections.size(), 2);
  EXPECT_NE(Sections[0], Sections[1]);
  EXPECT_EQ(Ini.ReadInteger(Sections[0], QStringLiteral("k"), 0), 1);
  EXPECT_EQ(Ini.ReadInteger(Sections[1], QStringLiteral("k"), 0), 2);
}

TEST_F(IniTest, ASaveOfUnchangedValuesLeavesTheFileAlone) {
  Write("[Options]\nA=1\n");
  // A replace would give the path a new inode.
  const auto Inode = [this] {
    struct stat Info {};
    ::stat(QFile::encodeName(Path).constData(), &Info);
    return Info.st_ino;
  };
  const auto Before = Inode();
  TIniFile Ini(Path);
  ASSERT_TRUE(Ini.WriteInteger(QStringLiteral("Options"), QStringLiteral("a"), 1));
  EXPECT_EQ(Inode(), Before);
  EXPECT_EQ(Read(), QByteArray("[Options]\nA=1\n"));
  ASSERT_TRUE(Ini.WriteInteger(QStringLiteral("Options"), QStringLiteral("a"), 2));
  EXPECT_NE(Inode(), Before);
}

TEST_F(IniTest, AFailedWriteLeavesTheOldFileAndReportsFailure) {
  Write("[Options]\nA=1\n");
  Fake.Profiles.FailWrites = true;
  TIniFile Ini(Path);
  EXPECT_FALSE(Ini.WriteInteger(QStringLiteral("Options"), QStringLiteral("A"), 2));
  EXPECT_EQ(Read(), QByteArray("[Options]\nA=1\n"));
  Fake.Profiles.FailWrites = false;
  // A UTF-16 file that does not decode (a lone surrogate, an odd byte) could not be written
  // back as it was: a save fails and the file stays.
  for (const QByteArray& Broken :
       {Utf16Le(u"\uFEFF[Options]\nA=1\n") + '\n', Utf16Le(u"\uFEFF[Options]\nA=\xD800\n")}) {
    Write(Broken);
    TIniFile Utf16(Path);
    EXPECT_FALSE(Utf16.WriteInteger(QStringLiteral("Options"), QStringLiteral("A"), 2));
    EXPECT_EQ(Read(), Broken);
  }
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
