// mirovale --render as a script author runs it: without a display, the frame or contact sheet
// written, every malformed request refused with a message and its exit code.
#include "tools/TScriptRender.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifndef MV_PROGRAM
#error "MV_PROGRAM: the built program, set by the build"
#endif

namespace {

// The path is built from this source file's own location at compile time, so the shipped scripts
// are found whatever folder the test runs in, as long as the source tree stays where it was built.
const QString ScriptDir =
    QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../../data/Script"));

// A result left at its defaults means the program did not finish in time or did not start. A crash
// also gives -1, but keeps what was written to the error stream. The tests expect only 0, 1 or 2,
// so -1 can never pass for an expected code.
struct TResult {
  int ExitCode = -1;
  QString Error;
};

// The program with AArguments after --render, with no display to open.
TResult Render(const QStringList& AArguments) {
  QProcess Program;
  // Starts from the full environment, so that the program still finds its libraries and paths, and
  // then takes out only what could give it a display or change its language.
  QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
  Environment.remove(QStringLiteral("DISPLAY"));
  Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  // A platform plugin named by the machine running the tests would otherwise reach the program and
  // hide whether it copes without a display by its own choice.
  Environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  // The messages in the program's own language, whatever the machine's.
  Environment.remove(QStringLiteral("LANGUAGE"));
  // LC_ALL outranks LANG and the other LC_ variables, so those can stay as they are. The Chinese
  // messages compared below depend on this.
  Environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  Program.setProcessEnvironment(Environment);
  Program.start(QStringLiteral(MV_PROGRAM), QStringList{QStringLiteral("--render")} + AArguments);
  // Waits up to five minutes. The call also returns false when the program could not be started;
  // the kill then has nothing to do and the default result is returned.
  if (!Program.waitForFinished(300000)) {
    Program.kill();
    // Waits once more after the kill, so that the QProcess is not destroyed while its program is
    // still running.
    Program.waitForFinished();
    return {};
  }
  // exitCode() means something only after a normal exit, so a crash is turned into -1.
  return {Program.exitStatus() == QProcess::NormalExit ? Program.exitCode() : -1,
          QString::fromUtf8(Program.readAllStandardError())};
}

// Puts a file into the test's temporary folder and returns its full path. QFile closes, and so
// flushes, when the function returns, which is before a caller can start the program on it. The
// opening is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
QString Write(const QTemporaryDir& ADir, const QString& AName, const QByteArray& AText) {
  const QString Path = ADir.filePath(AName);
  QFile File(Path);
  EXPECT_TRUE(File.open(QIODevice::WriteOnly));
  File.write(AText);
  return Path;
}

// A still disc on a backdrop, in the middle of the 1024 x 768 design screen.
const QByteArray Disc = "[Settings]\nObjectType=7\nBackColor=$102030\n"
                        "[Disc]\nObjectType=5\nLeft=412\nTop=284\nRight=612\nBottom=484\n"
                        "Color=$0000FF\nSecondColor=$00FF00\nDirection=0\nMode=1\n";

// One command line and the refusal it must get. The arguments are split at spaces, so a single
// argument that contains a space cannot be written in this table.
struct TBadRequest {
  const char* Arguments; // separated by spaces; "S" stands for a readable script
  const char* Message;   // part of what the message says
};

// Several rows sit just past a bound: 86400.001 is one millisecond over a day, 0x1000000 is one
// more than 24 bits hold, and 0.0001 s is less than a millisecond. The rows cover missing,
// repeated, conflicting and unknown options as well as bad values.
const TBadRequest BadRequests[] = {
    {"", "缺少脚本文件"},
    {"S", "需要 --at 和 --out，或 --sheet"},
    {"S --at 1", "缺少 --out"},
    {"S --out f.png", "缺少 --at"},
    {"S --at 1 --out f.png --sheet s.png", "不能同时使用"},
    {"S --at 1 --out f.png --every 1", "--every 只用于 --sheet"},
    {"S --at 1 --at 2 --out f.png", "--at 只能给一次"},
    {"S S --at 1 --out f.png", "多余的参数: S"},
    {"S --at 1 --out", "--out 后面缺少值"},
    {"S --frame 1", "未知选项: --frame"},
    {"S --at -1 --out f.png", "--at 应为"},
    {"S --at 1e3 --out f.png", "--at 应为"},
    {"S --at 1,5 --out f.png", "--at 应为"},
    {"S --at 86400.001 --out f.png", "--at 应为 0 到 86400 之间的秒数"},
    {"S --at 1 --out f.png --size 0x768", "屏幕尺寸应为"},
    {"S --at 1 --out f.png --size 1024", "屏幕尺寸应为"},
    {"S --at 1 --out f.png --size 9000x100", "屏幕尺寸应为"},
    {"S --sheet s.png --every 0", "--every 应为大于 0"},
    {"S --sheet s.png --every 0.0001", "--every 应为大于 0"},
    {"S --at 1 --out f.png --colors 255", "--colors 应为"},
    {"S --at 1 --out f.png --colors 255,0,0", "--colors 应为"},
    {"S --at 1 --out f.png --colors 0x1000000,0", "--colors 应为"},
    {"S --at 1 --out f.png --colors #12345,0", "--colors 应为"},
    {"S --at 1 --out f.png --colors red,blue", "--colors 应为"},
};

// Calls the parser directly instead of starting the program, so the whole table costs no process.
// The exit code that goes with such a refusal is checked in ExitCodesSayWhatHappened.
TEST(RenderCommand, MalformedRequestsAreRefusedWithWhatIsWrong) {
  for (const TBadRequest& Row : BadRequests) {
    // Skipping empty parts makes the row "" an empty list. Without it the list would hold one
    // empty string, which is an argument and not a missing one.
    QStringList Arguments = QString::fromUtf8(Row.Arguments).split(u' ', Qt::SkipEmptyParts);
    const auto Parsed = ParseRenderArguments(Arguments);
    // Has to stop the test on failure: the std::get below would throw if the parser had accepted
    // the request.
    ASSERT_TRUE(std::holds_alternative<QString>(Parsed)) << Row.Arguments;
    EXPECT_TRUE(std::get<QString>(Parsed).contains(QString::fromUtf8(Row.Message)))
        << Row.Arguments << ": " << std::get<QString>(Parsed).toStdString();
  }
}

// Covers both kinds of request: a frame with its options given out of any fixed order, then a
// sheet with nothing but the required ones, which shows the defaults.
TEST(RenderCommand, RequestsAreReadAsWritten) {
  const auto Frame = ParseRenderArguments(
      {QStringLiteral("a.ini"), QStringLiteral("--size"), QStringLiteral("1920x1080"),
       QStringLiteral("--at"), QStringLiteral("12.3456"), QStringLiteral("--out"),
       QStringLiteral("f.png"), QStringLiteral("--colors"), QStringLiteral("$FF0000, #00FF80"),
       QStringLiteral("--image-dir"), QStringLiteral("/pictures")});
  ASSERT_TRUE(std::holds_alternative<TRenderRequest>(Frame))
      << std::get<QString>(Frame).toStdString();
  const TRenderRequest& Request = std::get<TRenderRequest>(Frame);
  EXPECT_EQ(Request.Script, QStringLiteral("a.ini"));
  EXPECT_EQ(Request.Screen, (TPoint{1920, 1080}));
  // Times are held in whole milliseconds and rounded to the nearest: 12.3456 s is 12345.6 ms and
  // becomes 12346, where cutting off would give 12345.
  EXPECT_EQ(Request.At, 12346);
  EXPECT_EQ(Request.Out, QStringLiteral("f.png"));
  ASSERT_TRUE(Request.Colors);
  EXPECT_EQ(Request.Colors->Color1, 0xFF0000u); // the settings' order, 0x00BBGGRR: blue
  // The # form is written red first, the $ form blue first. So #00FF80 is red 0, green 0xFF, blue
  // 0x80, stored as 0x80FF00. The space after the comma in the argument is accepted too.
  EXPECT_EQ(Request.Colors->Color2, RGB(0, 0xFF, 0x80));
  EXPECT_EQ(Request.ImageDir, QStringLiteral("/pictures"));

  const auto Sheet = ParseRenderArguments(
      {QStringLiteral("a.ini"), QStringLiteral("--sheet"), QStringLiteral("s.png")});
  ASSERT_TRUE(std::holds_alternative<TRenderRequest>(Sheet));
  // Without --every a sheet takes a frame each 2000 ms. SheetRefusesMoreThan400Frames counts on
  // this default.
  EXPECT_EQ(std::get<TRenderRequest>(Sheet).Every, 2000);
  EXPECT_EQ(std::get<TRenderRequest>(Sheet).Screen, (TPoint{1024, 768}));
  // At stays empty for a sheet, which is how the request tells "no moment given" from a moment of
  // 0.
  EXPECT_FALSE(std::get<TRenderRequest>(Sheet).At);
}

// Exit code 2 stands for a request that is itself wrong, 1 for a well-formed request that could
// not be carried out.
TEST(RenderCommand, ExitCodesSayWhatHappened) {
  QTemporaryDir Dir;
  const QString Script = Write(Dir, QStringLiteral("Disc.ini"), Disc);
  const QString Frame = Dir.filePath(QStringLiteral("frame.png"));

  TResult Usage = Render({Script, QStringLiteral("--at"), QStringLiteral("soon")});
  EXPECT_EQ(Usage.ExitCode, 2);
  EXPECT_TRUE(Usage.Error.contains(QStringLiteral("用法: mirovale --render")))
      << Usage.Error.toStdString();

  TResult Missing = Render({Dir.filePath(QStringLiteral("None.ini")), QStringLiteral("--at"),
                            QStringLiteral("1"), QStringLiteral("--out"), Frame});
  EXPECT_EQ(Missing.ExitCode, 1);
  EXPECT_TRUE(Missing.Error.contains(QStringLiteral("无法读取脚本")))
      << Missing.Error.toStdString();

  TResult NoFolder =
      Render({Script, QStringLiteral("--at"), QStringLiteral("1"), QStringLiteral("--out"), Frame,
              QStringLiteral("--image-dir"), Dir.filePath(QStringLiteral("none"))});
  EXPECT_EQ(NoFolder.ExitCode, 1);
  EXPECT_TRUE(NoFolder.Error.contains(QStringLiteral("找不到图片文件夹")));

  // The folder "no" does not exist, and the program is expected to report that, not to create it.
  TResult Unwritable = Render({Script, QStringLiteral("--at"), QStringLiteral("1"),
                               QStringLiteral("--out"), Dir.filePath(QStringLiteral("no/f.png"))});
  EXPECT_EQ(Unwritable.ExitCode, 1);
  EXPECT_TRUE(Unwritable.Error.contains(QStringLiteral("无法写入文件")));
  // Frame was named as the output of the two requests that failed on their script or picture
  // folder, so this shows that neither left a file behind.
  EXPECT_FALSE(QFile::exists(Frame));
}

TEST(RenderCommand, FrameShowsTheScreenAtThatMoment) {
  QTemporaryDir Dir;
  const QString Script = Write(Dir, QStringLiteral("Disc.ini"), Disc);
  const QString Frame = Dir.filePath(QStringLiteral("frame.png"));
  // The still disc shows from its first frame on, 60 ms after the start: a tick to start it
  // and one to draw it.
  struct TRow {
    const char* At;
    const char* Colors;
    QRgb Centre;
    QRgb Corner;
  };
  // The first two rows are one millisecond apart, on either side of the first drawing.
  // BackColor=$102030 is blue first, hence qRgb(0x30, 0x20, 0x10). In the last row #0000FF is red
  // first, so it turns the red disc blue; the corner stays the same because --colors does not
  // touch the backdrop.
  const TRow Rows[] = {
      {"0.059", nullptr, qRgb(0x30, 0x20, 0x10), qRgb(0x30, 0x20, 0x10)},
      {"0.06", nullptr, qRgb(0xFF, 0, 0), qRgb(0x30, 0x20, 0x10)},
      {"5", "#0000FF,$0080FF", qRgb(0, 0, 0xFF), qRgb(0x30, 0x20, 0x10)},
  };
  for (const TRow& Row : Rows) {
    QStringList Arguments{Script,
                          QStringLiteral("--size"),
                          QStringLiteral("800x600"),
                          QStringLiteral("--at"),
                          QString::fromLatin1(Row.At),
                          QStringLiteral("--out"),
                          Frame};
    if (Row.Colors) {
      Arguments << QStringLiteral("--colors") << QString::fromLatin1(Row.Colors);
    }
    const TResult Result = Render(Arguments);
    // Every row writes to the same file, so the test must stop here on failure or it would go on
    // to examine the picture of the row before.
    ASSERT_EQ(Result.ExitCode, 0) << Result.Error.toStdString();
    EXPECT_TRUE(Result.Error.isEmpty()) << Result.Error.toStdString();
    // With one known format the pixels can be compared exactly. qRgb() has alpha 255, so the
    // comparisons below also require the pixels to be opaque.
    const QImage Image = QImage(Frame).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(Image.size(), QSize(800, 600)) << Row.At;
    // The disc's box runs from 412 to 612 and from 284 to 484, with its centre at (512, 384) of
    // 1024 x 768. At 800 x 600 everything is scaled by 0.78125, which puts the centre at (400,
    // 300).
    EXPECT_EQ(Image.pixel(400, 300), Row.Centre) << Row.At;
    EXPECT_EQ(Image.pixel(2, 2), Row.Corner) << Row.At;
  }
}

TEST(RenderCommand, WithoutBackdropTheDesktopStaysUncovered) {
  QTemporaryDir Dir;
  QByteArray Bare = Disc;
  // Only the settings section has type 7, so the disc's own section is left alone. With type 0 the
  // section no longer supplies a backdrop.
  Bare.replace("ObjectType=7", "ObjectType=0");
  const QString Script = Write(Dir, QStringLiteral("Bare.ini"), Bare);
  const QString Frame = Dir.filePath(QStringLiteral("frame.png"));
  const TResult Result =
      Render({Script, QStringLiteral("--at"), QStringLiteral("1"), QStringLiteral("--out"), Frame});
  ASSERT_EQ(Result.ExitCode, 0) << Result.Error.toStdString();
  const QImage Image = QImage(Frame).convertToFormat(QImage::Format_ARGB32);
  // Only the alpha is compared, since the colour of a fully transparent pixel has no meaning.
  EXPECT_EQ(qAlpha(Image.pixel(2, 2)), 0);
  EXPECT_EQ(Image.pixel(512, 384), qRgb(0xFF, 0, 0));
}

TEST(RenderCommand, PicturesComeFromTheFolderAsked) {
  QTemporaryDir Dir;
  QImage Picture(64, 48, QImage::Format_RGB32);
  Picture.fill(QColor(200, 40, 40));
  // JPEG loses a little even at quality 100, which is why the colours below are compared with a
  // tolerance of 3.
  ASSERT_TRUE(Picture.save(Dir.filePath(QStringLiteral("Own.jpg")), "JPEG", 100));
  const QString Script =
      Write(Dir, QStringLiteral("Picture.ini"),
            "[Settings]\nObjectType=7\n[P]\nObjectType=6\nLeft=0\nTop=0\nRight=1024\nBottom=768\n"
            "ImageRoot=Own.jpg\nTmInterval=5000\n");
  const QString Frame = Dir.filePath(QStringLiteral("frame.png"));
  const TResult Shown =
      Render({Script, QStringLiteral("--at"), QStringLiteral("1"), QStringLiteral("--out"), Frame,
              QStringLiteral("--image-dir"), Dir.path()});
  ASSERT_EQ(Shown.ExitCode, 0) << Shown.Error.toStdString();
  // The picture is stretched from 64 x 48 to the whole screen and stays for 5 s, so at 1 s the
  // centre must show its colour.
  const QColor Centre = QImage(Frame).pixelColor(512, 384);
  EXPECT_NEAR(Centre.red(), 200, 3);
  EXPECT_NEAR(Centre.green(), 40, 3);

  // The layout's own folder has no such picture: the box the program would show is reported.
  const TResult Missing =
      Render({Script, QStringLiteral("--at"), QStringLiteral("1"), QStringLiteral("--out"), Frame});
  // A missing picture does not fail the render: the frame is still made, and the message goes to
  // the error stream.
  EXPECT_EQ(Missing.ExitCode, 0);
  EXPECT_TRUE(Missing.Error.contains(QStringLiteral("程序在此显示消息框: Cannot open file: ")))
      << Missing.Error.toStdString();
  EXPECT_TRUE(Missing.Error.contains(QStringLiteral("Image/Own.jpg")));
}

// A large progressive picture shown in a small area leaves the drawing surface at the picture's
// own size: a square drawn after it, far outside that area, is on the frame.
TEST(RenderCommand, AFigureAfterASmallProgressivePictureIsDrawn) {
  QTemporaryDir Dir;
  // The picture is eight times as wide and as high as the 256 x 128 area it is shown in.
  QImage Picture(2048, 1024, QImage::Format_RGB32);
  Picture.fill(QColor(40, 40, 200));
  QImageWriter Writer(Dir.filePath(QStringLiteral("Wide.jpg")), "jpeg");
  Writer.setProgressiveScanWrite(true);
  ASSERT_TRUE(Writer.write(Picture));
  const QString Script =
      Write(Dir, QStringLiteral("Wide.ini"),
            "[Settings]\nObjectType=7\nBackColor=0\n"
            "[P]\nObjectType=6\nLeft=0\nTop=0\nRight=256\nBottom=128\nImageRoot=Wide.jpg\n"
            "TmInterval=100\n"
            "[Square]\nObjectType=5\nLeft=600\nTop=400\nRight=800\nBottom=600\nColor=$00FF00\n"
            "SecondColor=$0000FF\nDirection=0\nMode=0\n");
  const QString Frame = Dir.filePath(QStringLiteral("frame.png"));
  // The picture lasts 100 ms and the script sets no pause, so at 1 s the square has taken its
  // turn.
  const TResult Result =
      Render({Script, QStringLiteral("--at"), QStringLiteral("1"), QStringLiteral("--out"), Frame,
              QStringLiteral("--image-dir"), Dir.path()});
  ASSERT_EQ(Result.ExitCode, 0) << Result.Error.toStdString();
  EXPECT_TRUE(Result.Error.isEmpty()) << Result.Error.toStdString();
  const QImage Image = QImage(Frame).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(Image.pixel(700, 500), qRgb(0, 0xFF, 0)) << "the square's inside";
  // One pixel inside the box's corner, which a disc in the same box would leave uncovered.
  EXPECT_EQ(Image.pixel(601, 401), qRgb(0, 0xFF, 0)) << "near its corner";
  EXPECT_EQ(Image.pixel(900, 700), qRgb(0, 0, 0)) << "the backdrop beside it";
}

TEST(RenderCommand, AMomentAfterTheEndIsSaid) {
  QTemporaryDir Dir;
  // The square is 100 px wide and grows 10 px every 30 ms, so it is done within a second, long
  // before the 600 s asked for.
  const QString Script = Write(Dir, QStringLiteral("Short.ini"),
                               "[Settings]\nObjectType=7\n[R]\nObjectType=5\nRight=100\n"
                               "Bottom=100\nDirection=2\nSizeStep=10\nTmSizeStep=30\n");
  const QString Frame = Dir.filePath(QStringLiteral("frame.png"));
  const TResult Result = Render(
      {Script, QStringLiteral("--at"), QStringLiteral("600"), QStringLiteral("--out"), Frame});
  ASSERT_EQ(Result.ExitCode, 0) << Result.Error.toStdString();
  EXPECT_TRUE(Result.Error.contains(QStringLiteral("秒时已结束"))) << Result.Error.toStdString();
  // After the end even the backdrop is gone: a transparent pixel inside the square's former box
  // shows that the desktop is uncovered.
  EXPECT_EQ(qAlpha(QImage(Frame).convertToFormat(QImage::Format_ARGB32).pixel(50, 50)), 0);
}

// Scripts that play for hours: the moment asked is reached by playing up to it.
TEST(RenderCommand, AnHoursLongScriptIsRenderedAtTheMomentAsked) {
  QTemporaryDir Dir;
  QImage Picture(32, 32, QImage::Format_RGB32);
  Picture.fill(QColor(20, 200, 20));
  ASSERT_TRUE(Picture.save(Dir.filePath(QStringLiteral("Long.jpg")), "JPEG", 100));
  // The picture stays for 10,800,000 ms, three hours, so two hours in it must still be showing.
  // Render() gives up after five minutes, so the test also fails if the script is played in real
  // time.
  const QString Script = Write(Dir, QStringLiteral("Hours.ini"),
                               "[Settings]\nObjectType=7\n[P]\nObjectType=6\nRight=512\n"
                               "Bottom=384\nImageRoot=Long.jpg\nTmInterval=10800000\n");
  const QString Frame = Dir.filePath(QStringLiteral("frame.png"));
  const TResult Result =
      Render({Script, QStringLiteral("--at"), QStringLiteral("7200"), QStringLiteral("--out"),
              Frame, QStringLiteral("--image-dir"), Dir.path()});
  ASSERT_EQ(Result.ExitCode, 0) << Result.Error.toStdString();
  EXPECT_TRUE(Result.Error.isEmpty()) << Result.Error.toStdString();
  EXPECT_NEAR(QImage(Frame).pixelColor(100, 100).green(), 200, 3);

  // An hour of a disc growing over the whole screen, then a small one: the moment in the second.
  const QString Twice = Write(Dir, QStringLiteral("Twice.ini"),
                              "[Settings]\nObjectType=7\nSmallPause=1000\n"
                              "[Grow]\nObjectType=5\nRight=1024\nBottom=768\nColor=$00FF00\n"
                              "Direction=2\nSizeStep=1\nTmSizeStep=7000\nMode=1\n" +
                                  QByteArray(Disc).mid(Disc.indexOf("[Disc]")));
  // The growing disc takes a step of 1 px every 7 s. By 3600 s that would be 514 steps, just over
  // the 512 that make half the screen's width.
  const TResult Second = Render(
      {Twice, QStringLiteral("--at"), QStringLiteral("3600"), QStringLiteral("--out"), Frame});
  ASSERT_EQ(Second.ExitCode, 0) << Second.Error.toStdString();
  const QImage Image = QImage(Frame).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(Image.pixel(512, 384), qRgb(0xFF, 0, 0));
  // Black, because this script's settings give no BackColor: the text taken from Disc starts at
  // its [Disc] section and leaves its settings behind.
  EXPECT_EQ(Image.pixel(2, 2), qRgb(0, 0, 0));
}

TEST(RenderCommand, SheetOfAShippedScript) {
  QTemporaryDir Dir;
  const QString Sheet = Dir.filePath(QStringLiteral("sheet.png"));
  const TResult Result =
      Render({ScriptDir + QStringLiteral("/Script1.ini"), QStringLiteral("--sheet"), Sheet,
              QStringLiteral("--every"), QStringLiteral("5")});
  ASSERT_EQ(Result.ExitCode, 0) << Result.Error.toStdString();
  EXPECT_TRUE(Result.Error.isEmpty()) << Result.Error.toStdString();
  const QImage Image(Sheet);
  ASSERT_FALSE(Image.isNull());
  // About 73 s every 5 s: 15 frames, six to a row of 240 x 180 frames with their labels, three
  // rows, and the timeline under them.
  EXPECT_EQ(Image.width(), 2 * 12 + 6 * 240 + 5 * 10);
  // The height is held between bounds instead of fixed: 200 a row is a frame of 180 and some room
  // for its label, and three rows with the timeline must come to less than four such rows.
  EXPECT_GT(Image.height(), 3 * 200);
  EXPECT_LT(Image.height(), 4 * 200);
}

TEST(RenderCommand, SheetRefusesMoreThan400Frames) {
  QTemporaryDir Dir;
  // The picture lasts 1000 s, which at the default of one frame every 2 s would need about 500
  // frames, over the limit of 400.
  const QString Script = Write(Dir, QStringLiteral("Long.ini"),
                               "[Settings]\nObjectType=7\n[P]\nObjectType=6\nRight=512\n"
                               "Bottom=384\nTmInterval=1000000\n");
  const QString Sheet = Dir.filePath(QStringLiteral("sheet.png"));
  const TResult Refused = Render({Script, QStringLiteral("--sheet"), Sheet});
  // Counts as a wrong request, like a malformed option, although the number of frames also depends
  // on how long the script plays.
  EXPECT_EQ(Refused.ExitCode, 2);
  EXPECT_TRUE(Refused.Error.contains(QStringLiteral("联系表最多 400 帧")))
      << Refused.Error.toStdString();
  // Must come before the second run, which writes to the same path.
  EXPECT_FALSE(QFile::exists(Sheet));
  // Every 2500 s: one frame at the start, and the next would be after the end.
  const TResult Taken = Render({Script, QStringLiteral("--sheet"), Sheet, QStringLiteral("--every"),
                                QStringLiteral("2500")});
  EXPECT_EQ(Taken.ExitCode, 0) << Taken.Error.toStdString();
  EXPECT_TRUE(QFile::exists(Sheet));
}

} // namespace
