// The loader: scaling from the design screen, the sections into figures, the colour rule, the
// picture folder, and scripts that are broken in every way we could think of.
#include "script/ScriptLoader.h"
#include "figures/TDrawGrid.h"
#include "figures/TDrawImage.h"
#include "figures/TDrawIntro.h"
#include "figures/TDrawPlane.h"
#include "figures/TDrawPolygon.h"
#include "figures/TDrawRectangle.h"
#include "platform/Random.h"
#include "platform/fake/TFakePlatform.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Each test writes script text into a temporary folder, runs LoadScript on it and checks the
// figures, settings and dialogs that come out; the scaling tests call ScaleRect and ScaleCenter
// directly. Load goes through Write and LoadFile, and LoadFile keeps the result in Figures, Types
// and Settings, replacing what the previous load left there. The fake platform supplies the screen
// size that coordinates are scaled to and records the dialogs, so a test sets ScreenSize before it
// loads. Options.ini does not exist until a test writes it.
class ScriptLoaderTest : public ::testing::Test {
protected:
  // Options is built from Dir, so Dir has to stay declared before it; members are initialised in
  // declaration order, whatever the order written here.
  ScriptLoaderTest() : Options(Dir.filePath("Options.ini")) {}

  // Returns the full path of the written file. An existing file of that name is replaced, so a
  // test can load several scripts in turn under one name.
  QString Write(const QString& AName, const QByteArray& AText) {
    QFile File(Dir.filePath(AName));
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a QString.
    EXPECT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(AText);
    // File is closed, and its buffer flushed, when it is destroyed on return, so the caller finds
    // the whole text on disk.
    return File.fileName();
  }
  void Load(const QByteArray& AText) { LoadFile(Write("Script.ini", AText)); }
  void LoadFile(const QString& APath) {
    TLoadedScript Loaded = LoadScript(APath, ImageDir, &Options);
    // Moved, since the entries own their figures through unique pointers. The figures of the
    // previous load are destroyed here, and pointers got from Figure<T>() before it dangle.
    Figures = std::move(Loaded.Figures);
    Settings = Loaded.Settings;
    Types.clear();
    for (const TFigureEntry& Entry : Figures) {
      // Kept as decimal text of the enum value, so a whole list compares with literals such as
      // {"5", "1"}.
      Types.push_back(QString::number(int(Entry.Type)));
    }
  }
  // Null when the figure at AIndex is of another class, which the type checks rely on; an index
  // past the end throws from at(). The figure stays owned by Figures.
  template <class T> T* Figure(std::size_t AIndex) {
    return dynamic_cast<T*>(Figures.at(AIndex).Figure.get());
  }

  // Declared first so that it is destroyed last, after the figures that were made while it was in
  // place.
  TFakePlatform Fake;
  QTemporaryDir Dir;
  TIniFile Options;
  // Ends in a slash because file names are appended to it directly, both by the loader and in the
  // expected paths below.
  const QString ImageDir = Dir.filePath("Image") + u'/';
  TFigureList Figures;
  std::vector<QString> Types;
  std::optional<TScriptSettings> Settings;
};

// On 1280x1024 the horizontal factor is 1280/1024 = 1.25 and the vertical one 1024/768 = 4/3. So
// Left 5 gives 6.25 and becomes 6, Top 5 gives 6.67 and becomes 7, and Bottom 500 gives 666.67 and
// becomes 667.
TEST_F(ScriptLoaderTest, ScalesFromTheDesignScreenHalvesToEven) {
  Fake.Desktop.ScreenSize = {1280, 1024};
  int Left = 5, Top = 5, Right = 1024, Bottom = 500;
  ScaleRect(Left, Top, Right, Bottom);
  EXPECT_EQ((std::array{Left, Top, Right, Bottom}), (std::array{6, 7, 1280, 667}));

  // Each input lands exactly on a half: 2 gives 2.5 and goes to 2, 6 gives 7.5 and goes to 8, 10
  // gives 12.5 and goes to 12. The negative values mirror this, so neither rounding away from zero
  // nor rounding down would pass.
  for (auto [In, Out] : {std::pair{2, 2}, {6, 8}, {10, 12}, {-2, -2}, {-6, -8}}) {
    int X = In, Y = 0, R = 0, B = 0;
    ScaleRect(X, Y, R, B);
    EXPECT_EQ(X, Out) << "Left " << In;
  }

  TPoint Center{512, 384};
  int Width = 100, Height = 99;
  // The size is scaled by the same factors as the centre: 100 * 1.25 = 125 across and 99 * 4/3 =
  // 132 down.
  ScaleCenter(Center, Width, Height);
  EXPECT_EQ(Center, (TPoint{640, 512}));
  EXPECT_EQ(Width, 125);
  EXPECT_EQ(Height, 132);
}

// With both factors at 1 even the extreme int values must come back unchanged, as must a negative
// edge.
TEST_F(ScriptLoaderTest, DesignScreenUsesEveryValueAsWritten) {
  Fake.Desktop.ScreenSize = {1024, 768};
  int Left = -7, Top = 3, Right = INT_MAX, Bottom = INT_MIN;
  ScaleRect(Left, Top, Right, Bottom);
  EXPECT_EQ((std::array{Left, Top, Right, Bottom}), (std::array{-7, 3, INT_MAX, INT_MIN}));
  TPoint Center{1, 2};
  int Width = 3, Height = 4;
  ScaleCenter(Center, Width, Height);
  EXPECT_EQ(Center, (TPoint{1, 2}));
  EXPECT_EQ((std::array{Width, Height}), (std::array{3, 4}));
}

// Both factors are above 1 here (1.875 and 1.40625), so the scaled extremes no longer fit an int.
// They must stop at the nearest limit and keep their sign instead of wrapping round.
TEST_F(ScriptLoaderTest, HugeCoordinatesStayInRange) {
  Fake.Desktop.ScreenSize = {1920, 1080};
  int Left = INT_MAX, Top = INT_MIN, Right = INT_MIN, Bottom = INT_MAX;
  ScaleRect(Left, Top, Right, Bottom);
  EXPECT_EQ((std::array{Left, Top, Right, Bottom}),
            (std::array{INT_MAX, INT_MIN, INT_MIN, INT_MAX}));
}

TEST_F(ScriptLoaderTest, SectionsBecomeFiguresInFileOrder) {
  // Types 0, 8 and -1, a missing type and a type that is not a number give no figure, and the
  // sections after them still load. Type 7 fills Settings instead of the figure list; its key is
  // in lower case to show that case does not matter, and the $ marks a hexadecimal number.
  Load("[A]\nObjectType=5\n"
       "[Skipped0]\nObjectType=0\n[Skipped8]\nObjectType=8\n[SkippedNeg]\nObjectType=-1\n"
       "[NoType]\nLeft=5\n[Words]\nObjectType=five\n"
       "[Settings]\nobjecttype=7\nSmallPause=1500\nBackColor=$203040\n"
       "[C]\nObjectType=1\n");
  ASSERT_EQ(Figures.size(), 2u);
  EXPECT_NE(Figure<TDrawRectangle>(0), nullptr);
  EXPECT_NE(Figure<TDrawGrid>(1), nullptr);
  EXPECT_EQ(Figures[0].Name, "ObjectA");
  EXPECT_EQ(Figures[1].Name, "ObjectC");
  EXPECT_EQ(Types, (std::vector<QString>{"5", "1"}));
  ASSERT_TRUE(Settings);
  EXPECT_EQ(Settings->SmallPause, 1500);
  EXPECT_EQ(Settings->BackColor, 0x203040u);
}

// S2 replaces S1 as a whole: it has no BackColor, and the result is 0, not the 1 of S1. The second
// load shows that Settings without a type 7 section is empty, not a set of default values.
TEST_F(ScriptLoaderTest, LastSettingsSectionWinsAndNoneMeansNoBackdrop) {
  Load("[S1]\nObjectType=7\nSmallPause=100\nBackColor=1\n"
       "[S2]\nObjectType=7\nSmallPause=200\n");
  EXPECT_TRUE(Figures.empty());
  ASSERT_TRUE(Settings);
  EXPECT_EQ(Settings->SmallPause, 200);
  EXPECT_EQ(Settings->BackColor, 0u);

  Load("[A]\nObjectType=2\n");
  EXPECT_FALSE(Settings);
}

// The numbers in Types follow the order of the sections, so index N holds the figure of type N +
// 1.
TEST_F(ScriptLoaderTest, EveryFigureTypeIsCreated) {
  Load("[G]\nObjectType=1\n[I]\nObjectType=2\n[P]\nObjectType=3\n[Y]\nObjectType=4\n"
       "[R]\nObjectType=5\n[M]\nObjectType=6\n");
  EXPECT_EQ(Types, (std::vector<QString>{"1", "2", "3", "4", "5", "6"}));
  EXPECT_NE(Figure<TDrawGrid>(0), nullptr);
  EXPECT_NE(Figure<TDrawIntro>(1), nullptr);
  EXPECT_NE(Figure<TDrawPolygon>(3), nullptr);
  EXPECT_NE(Figure<TDrawRectangle>(4), nullptr);
  EXPECT_NE(Figure<TDrawImage>(5), nullptr);
}

// Every key of a figure type lands in its own field: each number key gets a value no other key
// has, and each Boolean key is set alone, so two keys read into each other's place fail here.
TEST_F(ScriptLoaderTest, EveryKeyReachesItsOwnField) {
  // The loaded figure's fields, named by the script key that feeds each.
  using TFields = std::map<std::string, long double>;
  // One row for each figure type: its number keys, its Boolean keys, and a function that reads the
  // same names back from the loaded figure. A new script key needs its name in one of the lists
  // and its field in Fields, or the maps differ. Key names are matched as spelled: types 2 and 4
  // use CounMove, type 3 uses CountMove.
  struct TCase {
    const char* Type;
    std::vector<std::string> Numbers;
    std::vector<std::string> Flags;
    TFields (*Fields)(TFigure&);
  } Cases[] = {
      {"1",
       {"Color", "SecondColor", "ColumnCount", "ColumnWidth", "TmSizeStep"},
       {"Horizontal", "Invertion", "Repeating"},
       [](TFigure& AFigure) {
         // The cast to a reference throws when the loader made another class, so a wrong type
         // fails the test instead of reading foreign memory.
         const auto& F = dynamic_cast<TDrawGrid&>(AFigure);
         return TFields{{"Color", F.Color1},
                        {"SecondColor", F.Color2},
                        {"ColumnCount", F.ColumnCount},
                        {"ColumnWidth", F.ColumnWidth},
                        {"TmSizeStep", F.TmSizeStep},
                        {"Horizontal", F.Horizontal},
                        {"Invertion", F.Invertion},
                        {"Repeating", F.Repeating}};
       }},
      {"2",
       {"Color", "SecondColor", "IntroRectSize", "IntroRectWidth", "TmSizeStep", "SizeStep",
        "TmColorSizeStep", "ColorSizeStep", "Mode", "CounMove", "Angle"},
       {"Repeating", "RepeatingColor", "InvertDirect", "Invert"},
       [](TFigure& AFigure) {
         const auto& F = dynamic_cast<TDrawIntro&>(AFigure);
         return TFields{{"Color", F.Color1},
                        {"SecondColor", F.Color2},
                        {"IntroRectSize", F.IntroRectSize},
                        {"IntroRectWidth", F.IntroRectWidth},
                        {"TmSizeStep", F.TmSizeStep},
                        {"SizeStep", F.SizeStep},
                        {"TmColorSizeStep", F.TmColorSizeStep},
                        {"ColorSizeStep", F.ColorSizeStep},
                        {"Mode", F.Mode},
                        {"CounMove", F.CounMove},
                        {"Angle", F.Angle},
                        {"Repeating", F.Repeating},
                        {"RepeatingColor", F.RepeatingColor},
                        {"InvertDirect", F.InvertDirect},
                        {"Invert", F.Invert}};
       }},
      {"3",
       {"Color", "SecondColor", "RectMinWidth", "RectMaxWidth", "TmSizeStep", "SizeStep",
        "CountMove"},
       {"Repeating"},
       [](TFigure& AFigure) {
         const auto& F = dynamic_cast<TDrawPlane&>(AFigure);
         return TFields{{"Color", F.Color1},
                        {"SecondColor", F.Color2},
                        {"RectMinWidth", F.RectMinWidth},
                        {"RectMaxWidth", F.RectMaxWidth},
                        {"TmSizeStep", F.TmSizeStep},
                        {"SizeStep", F.SizeStep},
                        {"CountMove", F.CountMove},
                        {"Repeating", F.Repeating}};
       }},
      {"4",
       {"Color", "SecondColor", "PolygonMinWidth", "PolygonMaxWidth", "TmSizeStep", "SizeStep",
        "TmColorSizeStep", "ColorSizeStep", "Mode", "CounMove"},
       {"Repeating", "RepeatingColor", "Invert"},
       [](TFigure& AFigure) {
         const auto& F = dynamic_cast<TDrawPolygon&>(AFigure);
         return TFields{{"Color", F.Color1},
                        {"SecondColor", F.Color2},
                        {"PolygonMinWidth", F.PolygonMinWidth},
                        {"PolygonMaxWidth", F.PolygonMaxWidth},
                        {"TmSizeStep", F.TmSizeStep},
                        {"SizeStep", F.SizeStep},
                        {"TmColorSizeStep", F.TmColorSizeStep},
                        {"ColorSizeStep", F.ColorSizeStep},
                        {"Mode", F.Mode},
                        {"CounMove", F.CounMove},
                        {"Repeating", F.Repeating},
                        {"RepeatingColor", F.RepeatingColor},
                        {"Invert", F.Invert}};
       }},
      {"5",
       {"Color", "SecondColor", "Direction", "TmSizeStep", "SizeStep", "Mode"},
       {"Repeating"},
       [](TFigure& AFigure) {
         const auto& F = dynamic_cast<TDrawRectangle&>(AFigure);
         return TFields{{"Color", F.Color},         {"SecondColor", F.SecondColor},
                        {"Direction", F.Direction}, {"TmSizeStep", F.TmSizeStep},
                        {"SizeStep", F.SizeStep},   {"Mode", F.Mode},
                        {"Repeating", F.Repeating}};
       }},
      {"6",
       {"TmInterval"},
       {"Repeating"},
       [](TFigure& AFigure) {
         const auto& F = dynamic_cast<TDrawImage&>(AFigure);
         return TFields{{"TmInterval", F.TmInterval}, {"Repeating", F.Repeating}};
       }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string("ObjectType ") + Case.Type);
    QByteArray Section = QByteArray("[S]\nObjectType=") + Case.Type + "\n";
    TFields Expected;
    // Counting up from 101 gives every number key its own value, far from the 0 and 1 of the
    // flags. For type 1, Color is 101, SecondColor 102 and so on to TmSizeStep at 105.
    int Value = 101;
    for (const std::string& Key : Case.Numbers) {
      Section += QByteArray::fromStdString(Key) + "=" + QByteArray::number(Value) + "\n";
      Expected[Key] = Value++;
    }
    // The first load leaves the flags out of the script, so this also checks that an absent flag
    // reads as false.
    for (const std::string& Key : Case.Flags) {
      Expected[Key] = 0;
    }
    Load(Section);
    ASSERT_EQ(Figures.size(), 1u);
    EXPECT_EQ(Case.Fields(*Figures[0].Figure), Expected);
    for (const std::string& Flag : Case.Flags) {
      SCOPED_TRACE(Flag);
      // The flag is added to a temporary copy of the text. Section itself keeps only the numbers,
      // so flags do not pile up from one pass to the next.
      Load(Section + QByteArray::fromStdString(Flag) + "=1\n");
      ASSERT_EQ(Figures.size(), 1u);
      TFields WithFlag = Expected;
      WithFlag[Flag] = 1;
      EXPECT_EQ(Case.Fields(*Figures[0].Figure), WithFlag);
    }
  }
}

TEST_F(ScriptLoaderTest, PlacementIsScaledInBothForms) {
  Fake.Desktop.ScreenSize = {1280, 1024};
  // The second section has both forms of placement. With CoordType=1 the centre and size count and
  // its four edges are ignored, or the picture would end up in the top left corner.
  Load("[Edges]\nObjectType=6\nLeft=5\nTop=5\nRight=1024\nBottom=500\n"
       "[Centre]\nObjectType=6\nCoordType=1\nCenter.X=512\nCenter.Y=384\nWidth=200\nHeight=150\n"
       "Left=1\nTop=1\nRight=2\nBottom=2\n");
  const TDrawImage* Edges = Figure<TDrawImage>(0);
  EXPECT_EQ((std::array{Edges->Left, Edges->Top, Edges->Right, Edges->Bottom}),
            (std::array{6, 7, 1280, 667}));
  const TDrawImage* Centre = Figure<TDrawImage>(1);
  // Width 200 becomes 250 and height 150 becomes 200, and half of each is laid to either side of
  // the scaled centre (640, 512).
  EXPECT_EQ((std::array{Centre->Left, Centre->Top, Centre->Right, Centre->Bottom}),
            (std::array{640 - 125, 512 - 100, 640 + 125, 512 + 100}));
}

// The script's own colours hold unless Options.ini has Default Color=0; then Color1 and Color2
// from there replace them in every figure, with white and black when they are missing. With
// Default Color=1 the stored Color1=7 is ignored. A colour the script leaves out, such as the
// polygon's second, is 0.
TEST_F(ScriptLoaderTest, ColourRule) {
  const QByteArray Script = "[I]\nObjectType=2\nColor=255\nSecondColor=$FF00\n"
                            "[Y]\nObjectType=4\nColor=0x123456\n";
  struct TCase {
    const char* Options;
    TColor Intro1, Intro2, Polygon1, Polygon2;
  } Cases[] = {
      {"", 255, 0xFF00, 0x123456, 0},
      {"[Options]\nDefault Color=1\nColor1=7\n", 255, 0xFF00, 0x123456, 0},
      {"[Options]\nDefault Color=0\n", 0xFFFFFF, 0, 0xFFFFFF, 0},
      {"[options]\ndefault color=0\nColor1=$80\nColor2=16711680\n", 0x80, 0xFF0000, 0x80, 0xFF0000},
  };
  for (const TCase& Case : Cases) {
    // The file changes under the one Options object of the fixture, so each case also depends on
    // the new text being seen without making that object again.
    Write("Options.ini", Case.Options);
    Load(Script);
    ASSERT_EQ(Figures.size(), 2u);
    EXPECT_EQ(Figure<TDrawIntro>(0)->Color1, Case.Intro1) << Case.Options;
    EXPECT_EQ(Figure<TDrawIntro>(0)->Color2, Case.Intro2) << Case.Options;
    EXPECT_EQ(Figure<TDrawPolygon>(1)->Color1, Case.Polygon1) << Case.Options;
    EXPECT_EQ(Figure<TDrawPolygon>(1)->Color2, Case.Polygon2) << Case.Options;
  }
}

TEST_F(ScriptLoaderTest, PicturesComeFromThePictureFolderOnly) {
  QDir().mkpath(ImageDir + "Sub");
  // A real picture outside the folder, and one inside.
  QImage Picture(8, 8, QImage::Format_RGB32);
  Picture.fill(Qt::gray);
  ASSERT_TRUE(Picture.save(Dir.filePath("Secret.jpg"), "JPEG"));
  ASSERT_TRUE(Picture.save(ImageDir + "Sea.jpg", "JPEG"));
  TBitmap Decoded;
  // Shows that decoding works here at all; otherwise the unchanged bitmap checked further down
  // would prove nothing.
  ASSERT_TRUE(Decoded.LoadJpeg(ImageDir + "Sea.jpg"));
  // Built from a QChar because a string literal would end at the zero character. In a script's
  // picture name, everything from that character on is dropped.
  const QString Nul(QChar(0));
  // What counts is where the path leads, not whether it contains "..": ../Image/Sea.jpg leaves the
  // folder and comes back. The file need not exist either, as Sub/Hill.jpg shows, and FileName
  // keeps the path as written, not tidied.
  const std::pair<QString, QString> Allowed[] = {
      {"Sea.jpg", "Sea.jpg"},
      {"Sub/Hill.jpg", "Sub/Hill.jpg"},
      {"Sub/../Sea.jpg", "Sub/../Sea.jpg"},
      {"../Image/Sea.jpg", "../Image/Sea.jpg"},
      {"Noch ein Bild.JPG", "Noch ein Bild.JPG"},
      {"Sea.jpg" + Nul + "/../../Secret.jpg", "Sea.jpg"},
  };
  for (const auto& [Root, Name] : Allowed) {
    Load("[M]\nObjectType=6\nImageRoot=" + Root.toUtf8() + "\n");
    EXPECT_EQ(Figure<TDrawImage>(0)->FileName, ImageDir + Name);
    EXPECT_FALSE(Figure<TDrawImage>(0)->OutsideFolder) << Root.toStdString();
  }
  // Without an ImageRoot key the picture is Black.JPG in the same folder.
  Load("[M]\nObjectType=6\n");
  EXPECT_EQ(Figure<TDrawImage>(0)->FileName, ImageDir + "Black.JPG");

  const QString Rejected[] = {"../Secret.jpg",
                              "Sub/../../Secret.jpg",
                              "/etc/passwd",
                              QDir::cleanPath(Dir.filePath("Secret.jpg")),
                              "..",
                              "../Secret.jpg" + Nul + "x"};
  // Refused, and reported by the name as written: the picture outside is never opened.
  ScreenBitmap = &Decoded;
  for (const QString& Root : Rejected) {
    Load("[M]\nObjectType=6\nImageRoot=" + Root.toUtf8() + "\nTmInterval=1000\n");
    auto* Image = Figure<TDrawImage>(0);
    // The expected path is the picture folder plus the name up to the zero character, even for an
    // absolute name.
    const QString Path = ImageDir + Root.section(Nul, 0, 0);
    EXPECT_EQ(Image->FileName, Path);
    EXPECT_TRUE(Image->OutsideFolder) << Path.toStdString();
    Fake.Dialogs.Shown.clear();
    // A marker size: the picture outside is 8x8, so a width still at 3 after StartAnimation means
    // nothing was decoded into the bitmap.
    Decoded.SetSize(3, 3);
    Image->StartAnimation(30);
    EXPECT_FALSE(Image->Active);
    EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Message, "Cannot open file: " + Path), 1)
        << Path.toStdString();
    EXPECT_EQ(Decoded.Width(), 3) << "the picture outside was read";
  }
  // Decoded is local to this test, so the global pointer must be cleared before it goes out of
  // scope.
  ScreenBitmap = nullptr;
}

TEST_F(ScriptLoaderTest, MissingScriptGivesEmptyListsWithoutMessage) {
  LoadFile(Dir.filePath("NoSuchScript.ini"));
  EXPECT_TRUE(Figures.empty());
  EXPECT_FALSE(Settings);
  EXPECT_TRUE(Fake.Dialogs.Shown.empty());
}

TEST_F(ScriptLoaderTest, UnreadableScriptIsReported) {
  const QString Path = Dir.filePath("Folder.ini");
  // A folder under the script's name exists but cannot be opened as a file, which is how this
  // differs from the missing script above: one message instead of silence.
  QDir().mkpath(Path);
  LoadFile(Path);
  EXPECT_TRUE(Figures.empty());
  ASSERT_EQ(Fake.Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Fake.Dialogs.Shown[0].Kind, TDialogKind::Message);
  EXPECT_EQ(Fake.Dialogs.Shown[0].Text, "Cannot open file: " + Path);
}

// A script past a limit is refused as a whole, naming the line where it passes it; one just
// within both limits plays as written.
TEST_F(ScriptLoaderTest, ScriptsPastTheLimitsAreRefusedAtTheirLine) {
  // This local name hides the fixture's Figure<T>() helper within the test.
  const QByteArray Figure = "ObjectType=5\nRight=64\nBottom=64\n";
  const auto Sections = [&Figure](int ACount) {
    QByteArray Text;
    for (int I = 1; I <= ACount; ++I) {
      Text += "[F" + QByteArray::number(I) + "]\n" + Figure;
    }
    return Text;
  };
  // One figure and a comment line that brings the file to exactly MaxScriptBytes (line 5).
  const QByteArray Head = "[A]\n" + Figure;
  const QByteArray Full = Head + QByteArray(int(MaxScriptBytes - Head.size() - 1), ';') + '\n';
  struct TCase {
    const char* Name;
    QByteArray Text;
    std::size_t Figures;
    int RefusedAt; // 0: not refused
  };
  const TCase Cases[] = {
      {"as many sections as allowed", Sections(MaxScriptSections), std::size_t(MaxScriptSections),
       0},
      {"one section more", Sections(MaxScriptSections + 1), 0, 4 * MaxScriptSections + 1},
      {"as many bytes as allowed", Full, 1, 0},
      {"one byte more", Full + ';', 0, 6},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Fake.Dialogs.Shown.clear();
    const QString Path = Write("Script.ini", Case.Text);
    LoadFile(Path);
    EXPECT_EQ(Figures.size(), Case.Figures);
    if (Case.RefusedAt == 0) {
      EXPECT_TRUE(Fake.Dialogs.Shown.empty());
      continue;
    }
    ASSERT_EQ(Fake.Dialogs.Shown.size(), 1u);
    EXPECT_TRUE(Fake.Dialogs.Shown[0].Text.startsWith(
        QStringLiteral("%1:%2: ").arg(Path).arg(Case.RefusedAt)))
        << Fake.Dialogs.Shown[0].Text.toStdString();
  }
}

TEST_F(ScriptLoaderTest, ListsAreClearedBeforeLoading) {
  Load("[A]\nObjectType=5\n[B]\nObjectType=5\n");
  Load("[C]\nObjectType=3\n");
  ASSERT_EQ(Figures.size(), 1u);
  EXPECT_EQ(Figures[0].Name, "ObjectC");
}

TEST_F(ScriptLoaderTest, BrokenScriptsLoadWithoutHarm) {
  QByteArray Garbage(64 * 1024, '\0');
  // A fixed seed makes the garbage the same on every run, so a failure can be repeated.
  Randomize(7);
  for (char& Byte : Garbage) {
    Byte = char(Random(256));
  }
  // Sections of every object type and both placements, as many as a script may have.
  QByteArray Thousands;
  std::size_t ThousandsFigures = 0;
  for (int I = 0; I < MaxScriptSections; ++I) {
    // Of every nine sections in a row six become figures: remainders 1 to 6 do, while 0 and 8 are
    // skipped and 7 is a settings section. Since 9 is odd, the alternating CoordType meets each
    // type in both forms.
    ThousandsFigures += (I % 9 >= 1 && I % 9 <= 6) ? 1 : 0;
    Thousands += "[S" + QByteArray::number(I) + "]\nObjectType=" + QByteArray::number(I % 9) +
                 "\nCoordType=" + QByteArray::number(I % 2) + "\n";
  }
  // As long as a script may be, less the few keys around it.
  const QByteArray Megabyte(int(MaxScriptBytes) - 64, 'x');
  // Figures is the count expected after loading. With duplicate names it is 3 although the last
  // section says type 0: a repeated section is looked up by name and takes its type from an
  // earlier one. In the unterminated case [A is no header, so only B counts, and its last line is
  // read without a newline.
  struct TCase {
    const char* Name;
    QByteArray Text;
    std::size_t Figures;
  } Cases[] = {
      {"empty", "", 0},
      {"garbage", Garbage, 0},
      {"garbage with a figure", Garbage + "\n[A]\nObjectType=5\n", 1},
      {"1000 sections", Thousands, ThousandsFigures},
      {"duplicate names", "[A]\nObjectType=5\n[a]\nObjectType=1\n[A]\nObjectType=0\n", 3},
      {"huge and negative numbers",
       "[A]\nObjectType=5\nLeft=99999999999999999999\nTop=-2147483648\nRight=2147483647\n"
       "Bottom=-1\nTmSizeStep=-30\nSizeStep=2147483647\nMode=-5\nDirection=4000000000\n"
       "[B]\nObjectType=2\nCoordType=1\nCenter.X=-2147483648\nWidth=-2147483648\n"
       "Angle=1e4000\nIntroRectSize=-1\nCounMove=2147483647\n"
       "[C]\nObjectType=6\nTmInterval=-1\n[D]\nObjectType=1\nColumnCount=-3\nColumnWidth=0\n"
       "[E]\nObjectType=3\nRectMinWidth=5000\nRectMaxWidth=-5000\nCountMove=-1\n"
       "[F]\nObjectType=4\nPolygonMinWidth=2147483647\nColorSizeStep=-2147483648\n",
       6},
      {"megabyte line", "[A]\nObjectType=5\nColor=" + Megabyte + "\n", 1},
      {"megabyte section name", "[" + Megabyte + "]\nObjectType=3\n", 1},
      {"megabyte picture name", "[A]\nObjectType=6\nImageRoot=" + Megabyte + "\n", 1},
      {"megabyte without a newline", Megabyte, 0},
      {"unterminated section", "[A\nObjectType=5\n[B]\nObjectType=5", 1},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Load(Case.Text);
    EXPECT_EQ(Figures.size(), Case.Figures);
    // Settings and skipped sections must not slip into the list, whatever the text was.
    for (const QString& Type : Types) {
      const int Number = Type.toInt();
      EXPECT_TRUE(Number >= 1 && Number <= 6) << Type.toStdString();
    }
    for (const TFigureEntry& Entry : Figures) {
      EXPECT_NE(Entry.Figure, nullptr);
    }
  }
  // The dialogs are not cleared between the cases, so this one check covers them all: broken
  // content is passed over in silence.
  EXPECT_TRUE(Fake.Dialogs.Shown.empty());
}

} // namespace
