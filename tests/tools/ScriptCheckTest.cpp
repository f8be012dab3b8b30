// The script check for authors: broken scripts against the exact lines it reports (in English,
// and a few in Chinese, the program's own language), the course it tells, and scripts that would
// play for ever checked in bounded time.
#include "base/TTranslations.h"
#include "platform/fake/TFakePlatform.h"
#include "tools/TScriptCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

#ifndef MV_TRANSLATIONS_DIR
#error "MV_TRANSLATIONS_DIR: the built translations folder, set by the build"
#endif

namespace {

// Built from this source file's own path, two folders up, so the tests find the data folder of the
// source tree without a setting from the build.
const QString DataDir = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath("../../data");

// Each test gets its own temporary folder with a picture folder in it. A test may run several
// checks; each run overwrites Script.ini and Check, so assertions on Check belong right after the
// run they are about.
class ScriptCheckTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal assertion here keeps the test body from running. Without the picture folder and
    // Sea.jpg, figures that should play cleanly would report a missing file and hide the real
    // cause.
    ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("Image")));
    ASSERT_TRUE(QFile::copy(DataDir + QStringLiteral("/Image/Sea.jpg"), ImageDir + "Sea.jpg"));
  }
  // Checks AText as Script.ini; the report's lines.
  QStringList Report(const QByteArray& AText, std::int64_t ALimit = CheckPlayLimit) {
    const QString Path = Dir.filePath(QStringLiteral("Script.ini"));
    QFile File(Path);
    // Truncate matters when one test checks several scripts: a shorter text would otherwise keep
    // the tail of the longer one before it.
    EXPECT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(AText);
    // Closed before the check, so that buffered bytes are on disk when CheckScript opens the same
    // path.
    File.close();
    Check = CheckScript(Fake, Path, Screen, ImageDir, ALimit);
    // The bare name goes into the report instead of the full path, so the expected lines do not
    // depend on where the temporary folder lies.
    return CheckReport(QStringLiteral("Script.ini"), Screen, Check);
  }
  // The problem lines only, without the summary.
  QStringList Problems(const QByteArray& AText, std::int64_t ALimit = CheckPlayLimit) {
    // Relies on the report giving one line per problem, ahead of the summary. Report has finished
    // before Check.Problems.size() is read, since C++17 evaluates the object expression of a call
    // before its arguments; the count therefore belongs to this run.
    return Report(AText, ALimit).mid(0, qsizetype(Check.Problems.size()));
  }

  TFakePlatform Fake;
  // The report as an English reader gets it, unless a case asks for another language.
  std::optional<TTranslations> Language{std::in_place, QStringLiteral(MV_TRANSLATIONS_DIR),
                                        QStringList{"en-US", "en"}};
  // Must stay declared before ImageDir, whose initialiser calls it: members are built in order of
  // declaration.
  QTemporaryDir Dir;
  // Ends in a slash because picture names are appended to it directly.
  QString ImageDir = Dir.filePath(QStringLiteral("Image")) + u'/';
  TPoint Screen{1024, 768};
  TScriptCheck Check;
};

// A figure that plays cleanly: a picture for 300 ms over the whole design screen.
const QByteArray Picture = "ObjectType=6\nLeft=0\nTop=0\nRight=1024\nBottom=768\n"
                           "ImageRoot=Sea.jpg\nTmInterval=300\n";
// A grid with stripes well above the 2 px minimum: 1000 / 5 / 10 = 20 px. It is ten lines long and
// Picture is seven; the line numbers expected below are counted from that, so adding or removing a
// line in either one shifts them.
const QByteArray Grid = "ObjectType=1\nLeft=0\nTop=0\nRight=1000\nBottom=768\nColor=255\n"
                        "SecondColor=0\nColumnCount=5\nColumnWidth=10\nTmSizeStep=20\n";

// One row of the table: a script and the complete list of problem lines it must give, with the
// picture folder written as IMAGES/.
struct TBroken {
  const char* Name;
  QByteArray Text;
  QStringList Lines;
};

// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from
// ::testing::Test and a second copy of that base would be ambiguous.
class BrokenScriptTest : public ScriptCheckTest, public ::testing::WithParamInterface<TBroken> {};

TEST_P(BrokenScriptTest, ReportsEachProblemAtItsLine) {
  const TBroken& Row = GetParam();
  QStringList Lines = Problems(Row.Text);
  // The temporary folder has another name on each run, so its path is replaced before the
  // comparison with fixed text.
  Lines.replaceInStrings(ImageDir, QStringLiteral("IMAGES/"));
  // Compares whole lists, so a surplus problem or a changed order fails as well as a missing one.
  EXPECT_EQ(Lines, Row.Lines);
}

// A misspelt key is answered with the known key nearest to it when the two are at most a third
// of the key's length apart, at least one and at most three edits: rows on both sides of each
// step of that third and of both bounds.
TEST_F(ScriptCheckTest, AMisspeltKeyGetsTheNearestKnownOneWithinAThirdOfItsLength) {
  const struct {
    const char* Key;
    const char* Suggestion; // none when empty
  } Cases[] = {
      {"To", "Top"},              // 2 letters: still one edit
      {"Rigt", "Right"},          // 4: one edit
      {"Rgt", ""},                // 3: two edits are too many
      {"Bottx", ""},              // 5: two edits are too many
      {"Bottxx", "Bottom"},       // 6: two edits
      {"Ixxrtion", ""},           // 8: three edits are too many
      {"Ixxxrtion", "Invertion"}, // 9: three edits
      {"SxcxndCxlorY", ""},       // 12: never more than three edits
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Key);
    const QString Expected =
        QStringLiteral("Script.ini:12: [G] %1: unknown key, not read by a Grid section")
            .arg(QLatin1String(Case.Key)) +
        (*Case.Suggestion ? QStringLiteral("; did you mean %1?").arg(QLatin1String(Case.Suggestion))
                          : QString());
    EXPECT_EQ(Problems("[G]\n" + Grid + Case.Key + "=1\n"), QStringList{Expected});
  }
}

const TBroken BrokenScripts[] = {
    {"Keys",
     "[G]\n" + Grid + "ColumWidth=3\nAngle=4\nCenter.X=5\nTmsizestep=7\n[P]\n" + Picture +
         "Color=5\n",
     {"Script.ini:12: [G] ColumWidth: unknown key, not read by a Grid section; did you mean "
      "ColumnWidth?",
      "Script.ini:13: [G] Angle: unknown key, not read by a Grid section",
      "Script.ini:14: [G] Center.X: not read: the figure is placed by its edges (CoordType=0)",
      "Script.ini:15: [G] Tmsizestep: duplicate key (first at line 11): the first value \"20\" is "
      "used, not \"7\"",
      "Script.ini:24: [P] Color: unknown key, not read by a Image section"}},
    {"Values",
     "[S]\nObjectType=7\nBackColor=#F00\nSmallPause=1.5\n[G]\n" + Grid +
         "Horizontal=yes\nInvertion=\n[P]\n" + Picture +
         "CoordType=1\nCenter.X=512\n"
         "Center.Y=384\nWidth=1024\nHeight=768\n[I]\nObjectType=2\nAngle=1/2\nColor=$1000000\n",
     {"Script.ini:3: [S] BackColor: not a colour: \"#F00\" (a whole number blue*65536 + "
      "green*256 + red, hexadecimal $BBGGRR or 0xBBGGRR, or #RRGGBB); read as 0 (black)",
      "Script.ini:4: [S] SmallPause: not a whole number: \"1.5\" (decimal, or hexadecimal after 0x "
      "or $); read as 0",
      "Script.ini:16: [G] Horizontal: not a number: \"yes\" (0 for no, 1 for yes); read as 0 (no)",
      "Script.ini:17: [G] Invertion: no value; read as 0",
      "Script.ini:20: [P] Left: not read: the figure is placed by its centre (CoordType=1)",
      "Script.ini:21: [P] Top: not read: the figure is placed by its centre (CoordType=1)",
      "Script.ini:22: [P] Right: not read: the figure is placed by its centre (CoordType=1)",
      "Script.ini:23: [P] Bottom: not read: the figure is placed by its centre (CoordType=1)",
      "Script.ini:31: [I]: still playing after 600.000 s: the figure does not end on its own (the "
      "check stops there)",
      "Script.ini:33: [I] Angle: not a number: \"1/2\" (decimal, with . or , before the fraction); "
      "read as 0",
      "Script.ini:34: [I] Color: not a colour: \"$1000000\" is outside 0 to 16777215 ($FFFFFF)"}},
    {"Sections",
     "Loose=1\n[A]\nLeft=1\n[B]\nObjectType=12\n[C]\nObjectType=one\n[S1]\nObjectType=7\n"
     "SmallPause=-1\n[P]\n" +
         Picture + "[p]\n" + Picture + "[S2]\nObjectType=7\n",
     {"Script.ini:1: Loose: before the first section: never read",
      "Script.ini:2: [A]: no ObjectType: the section is skipped",
      "Script.ini:5: [B] ObjectType: unknown object type 12 (1 Grid, 2 Intro, 3 Plane, 4 Polygon, "
      "5 Rectangle, 6 Image, 7 Settings): the section is skipped",
      "Script.ini:7: [C] ObjectType: not a whole number: \"one\": the section is skipped",
      "Script.ini:8: [S1]: not used: the settings section at line 27 comes later and wins",
      "Script.ini:10: [S1] SmallPause: below 0: no pause between the figures",
      "Script.ini:19: [p]: duplicate section (first at line 11): its keys are not read; the figure "
      "of line 11 plays once more here"}},
    {"Pictures",
     "[Out]\nObjectType=6\nRight=10\nBottom=10\nImageRoot=../Sea.jpg\nTmInterval=100\n"
     "[Missing]\nObjectType=6\nRight=10\nBottom=10\nImageRoot=Sub/None.jpg\nTmInterval=100\n"
     "[Default]\nObjectType=6\nRight=10\nBottom=10\nTmInterval=100\n"
     "[Still]\nObjectType=6\nRight=10\nBottom=10\nImageRoot=Sea.jpg\n",
     {"Script.ini:5: [Out] ImageRoot: leaves the picture folder: the picture is never opened and "
      "the figure shows \"Cannot open file\"",
      "Script.ini:11: [Missing] ImageRoot: the figure shows \"Cannot open file: "
      "IMAGES/Sub/None.jpg\"",
      "Script.ini:13: [Default]: the figure shows \"Cannot open file: IMAGES/Black.JPG\"",
      "Script.ini:18: [Still]: ends at once (plays 30 ms): nothing is seen"}},
    {"Refusal",
     "[Narrow]\nObjectType=1\nRight=100\nBottom=768\nColumnCount=10\nColumnWidth=6\n"
     "TmSizeStep=20\n[Flat]\nObjectType=1\nHorizontal=1\nRight=1024\nBottom=30\n"
     "ColumnCount=2\nColumnWidth=8\nTmSizeStep=20\n",
     {"Script.ini:1: [Narrow]: the figure shows \"Error width or height\" (stripes 1 px wide: "
      "width 100 / ColumnCount 10 / ColumnWidth 6 must come to 2 or more)",
      "Script.ini:8: [Flat]: the figure shows \"Error width or height\" (stripes 1 px wide: height "
      "30 / ColumnCount 2 / ColumnWidth 8 must come to 2 or more)"}},
    {"ByteOrderMarkAndCrLf",
     "\xEF\xBB\xBF; comment\r\n[P]\r\n" + QByteArray(Picture).replace("\n", "\r\n") + "Colr=1\r\n",
     {"Script.ini:10: [P] Colr: unknown key, not read by a Image section"}},
    {"Empty", "; nothing but a comment\n", {"Script.ini: no figure to play"}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, BrokenScriptTest, ::testing::ValuesIn(BrokenScripts),
                         [](const ::testing::TestParamInfo<TBroken>& AInfo) {
                           // Names the case after its row, as in
                           // Scripts/BrokenScriptTest.ReportsEachProblemAtItsLine/Keys. Googletest
                           // accepts only letters, digits and underscores here, and each name must
                           // be unique.
                           return std::string(AInfo.param.Name);
                         });

// The same problems in the user's language: Chinese without a translation (a Chinese or C
// locale), English with the English one; names, keys, values and the figures' own messages as
// written.
// #RRGGBB, red first, is a colour beside the whole number: no problem, and the summary's
// backdrop is the colour written.
TEST_F(ScriptCheckTest, HashColoursAreColours) {
  const QStringList Lines =
      Report("[S]\nObjectType=7\nBackColor=#FF8000\n[R]\nObjectType=5\nRight=100\n"
             "Bottom=100\nColor=#00ff00\nSecondColor= #0000FF \nTmSizeStep=20\n");
  for (const QString& Line : Lines) {
    EXPECT_FALSE(Line.contains(QStringLiteral("Color:"))) << Line.toStdString();
  }
  EXPECT_TRUE(Lines.contains(QStringLiteral("  backdrop #FF8000, no pause between the figures")))
      << Lines.join(u'\n').toStdString();
}

TEST_F(ScriptCheckTest, TheReportIsInTheUsersLanguage) {
  const QByteArray Text = "[S]\nObjectType=7\nBackColor=#F00\n[G]\n" + Grid +
                          "ColumWidth=3\n[Flat]\nObjectType=1\nHorizontal=1\nRight=1024\n"
                          "Bottom=30\nColumnCount=2\nColumnWidth=8\nTmSizeStep=20\n";
  struct TCase {
    QStringList UiLanguages;
    QStringList Lines; // the problems and the summary's first two lines
  };
  const TCase Cases[] = {
      {{"zh-CN", "zh"},
       {"Script.ini:3: [S] BackColor: 不是颜色: \"#F00\" (整数 蓝*65536 + 绿*256 + "
        "红，十六进制 $BBGGRR 或 0xBBGGRR，或 #RRGGBB)；按 0 (黑色) 读取",
        "Script.ini:15: [G] ColumWidth: 未知的键，Grid 节不读取它；是不是 ColumnWidth？",
        "Script.ini:16: [Flat]: 图形显示 \"Error width or height\" (条纹宽 1 像素: 高度 30 / "
        "ColumnCount 2 / ColumnWidth 8 应不小于 2)",
        "Script.ini: 2 个图形，屏幕 1024x768", "  背景 #000000，图形之间没有停顿"}},
      {{"en-US", "en"},
       {"Script.ini:3: [S] BackColor: not a colour: \"#F00\" (a whole number blue*65536 + "
        "green*256 + red, hexadecimal $BBGGRR or 0xBBGGRR, or #RRGGBB); read as 0 (black)",
        "Script.ini:15: [G] ColumWidth: unknown key, not read by a Grid section; did you mean "
        "ColumnWidth?",
        "Script.ini:16: [Flat]: the figure shows \"Error width or height\" (stripes 1 px wide: "
        "height 30 / ColumnCount 2 / ColumnWidth 8 must come to 2 or more)",
        "Script.ini: 2 figures at 1024x768", "  backdrop #000000, no pause between the figures"}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.UiLanguages.join(u',').toStdString());
    Language.reset();
    Language.emplace(QStringLiteral(MV_TRANSLATIONS_DIR), Case.UiLanguages);
    EXPECT_EQ(Report(Text).mid(0, Case.Lines.size()), Case.Lines);
  }
}

TEST_F(ScriptCheckTest, FilesThatCannotBeRead) {
  // Calls CheckScript directly, since Report would create the file first. The whole report must be
  // this single line, with no summary after it.
  Check = CheckScript(Fake, Dir.filePath(QStringLiteral("None.ini")), Screen, ImageDir);
  EXPECT_EQ(CheckReport(QStringLiteral("None.ini"), Screen, Check),
            QStringList({"None.ini: no such file"}));
  // A folder exists but cannot be opened as a file, which tells the unreadable case from the
  // missing one.
  Check = CheckScript(Fake, ImageDir, Screen, ImageDir);
  EXPECT_EQ(CheckReport(QStringLiteral("Image"), Screen, Check),
            QStringList({"Image: cannot be read: the program shows \"Cannot open file\""}));
}

TEST_F(ScriptCheckTest, SummaryTellsTheCourseOnTheVirtualClock) {
  // BackColor is written blue, green, red, so $FF8000 has blue FF, green 80 and red 00; the report
  // gives it in the usual red-first order as #0080FF.
  const QStringList Lines = Report("[S]\nObjectType=7\nBackColor=$FF8000\nSmallPause=200\n[One]\n" +
                                   Picture + "[Two]\n" + Grid);
  EXPECT_TRUE(Check.Problems.empty()) << Lines.join(u'\n').toStdString();
  // The first tick starts the picture, whose 300 ms end falls on a tick that also removes it;
  // the pause starts there and the next figure starts at the first tick after it.
  EXPECT_EQ(Lines,
            QStringList(
                {"Script.ini: 2 figures at 1024x768",
                 "  backdrop #0080FF, pause 200 ms after each figure", "     0.000 s  wait 0.030 s",
                 "     0.030 s  [One] Image, 0.300 s", "     0.330 s  wait 0.230 s",
                 "     0.560 s  [Two] Grid, " +
                     QStringLiteral("%1 s").arg(
                         double(Check.Figures[1].End - Check.Figures[1].Start) / 1000, 0, 'f', 3),
                 QStringLiteral("  total %1 s").arg(double(Check.Total) / 1000, 0, 'f', 3)}));
  EXPECT_TRUE(Check.Ended);
  // The pause follows the last figure too. As between the figures, it takes 230 ms: the 200 ms of
  // SmallPause and the 30 ms also seen before the first figure, just as 330 + 200 + 30 = 560
  // starts [Two].
  EXPECT_EQ(Check.Total, Check.Figures[1].End + 230);
}

TEST_F(ScriptCheckTest, AScriptThatWouldPlayForHoursIsCutAtTheLimit) {
  // 20 s instead of the default limit, in virtual milliseconds. The picture below asks for
  // 36000000 ms, which is ten hours.
  const std::int64_t Limit = 20000;
  EXPECT_EQ(
      Problems("[Long]\n" + QByteArray(Picture).replace("TmInterval=300", "TmInterval=36000000"),
               Limit),
      QStringList({"Script.ini:1: [Long]: still playing after 20.000 s: the figure does not "
                   "end on its own (the check stops there)"}));
  EXPECT_FALSE(Check.Ended);
  EXPECT_EQ(Check.Total, Limit);
  // Bounds the virtual time really played, which Check.Total alone would not show. It is read
  // before the next run, which uses the same Fake.
  EXPECT_LE(Fake.Clock.Now(), 2 * Limit) << "played on after the limit";

  EXPECT_EQ(
      Problems("[S]\nObjectType=7\nSmallPause=2000000000\n[A]\n" + Picture + "[B]\n" + Picture,
               Limit),
      QStringList({"Script.ini:3: [S] SmallPause: the pause after a figure does not end "
                   "within 20.000 s"}));
  // Figures leaves out the settings section, so index 1 is [B], which the cut pause keeps from
  // starting.
  EXPECT_FALSE(Check.Figures[1].Started);
}

TEST_F(ScriptCheckTest, TheScreenSizeScalesThePlacementAsThePlayerDoes) {
  // 100 px of the design screen at 1024 are 50 px at 512: too narrow for stripes of 2 px.
  const QByteArray Text = "[G]\nObjectType=1\nRight=200\nBottom=768\nColumnCount=10\n"
                          "ColumnWidth=10\nTmSizeStep=20\nColor=255\nSecondColor=0\n";
  // At the design size the stripes are exactly at the minimum, 200 / 10 / 10 = 2 px, so nothing is
  // reported.
  EXPECT_TRUE(Problems(Text).isEmpty());
  // Halving the width gives 100 / 10 / 10 = 1 px. The message quotes the scaled width 100, not the
  // 200 written in the script.
  Screen = {512, 384};
  EXPECT_EQ(Problems(Text),
            QStringList({"Script.ini:1: [G]: the figure shows \"Error width or height\" (stripes 1 "
                         "px wide: width 100 / ColumnCount 10 / ColumnWidth 10 must come to 2 or "
                         "more)"}));
}

} // namespace
