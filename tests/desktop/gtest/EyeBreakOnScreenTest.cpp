// The eye break on a real X screen with several monitors (breaks_monitors.sh makes them): its
// window shows on every monitor, near the top, with its colours, text and bar in the screenshot;
// the window the user types in keeps the keyboard, so text typed with xdotool goes on arriving
// there; a click on a break window ends the break, and so does Esc, also pressed in another
// program's window, which that window never gets, while after the break Esc is that window's
// again; with Esc held by another program the break still ends by its time. Shot in Chinese and
// in English.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "XKeyboard.h"
#include "breaks/TEyeBreaks.h"
#include "breaks/TFmEyeBreak.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

constexpr char Shots[] = "MV_SHOTS";

QString FocusedWindow() {
  return RunTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
}

class EyeBreakOnScreen : public ::testing::Test {
protected:
  void SetUp() override {
    Typing.setWindowTitle(QStringLiteral("EyeBreakOnScreen typing"));
    Typing.resize(300, 40);
    Typing.move(40, 700);
    Typing.show();
    ASSERT_TRUE(WaitManaged(Typing));
    const QString Id = QString::number(Typing.winId());
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), Id});
    ASSERT_TRUE(WaitFor([&] { return FocusedWindow() == Id; }, WaitLimitMs))
        << "the typing window did not get the keyboard";
    Breaks.OnRecord = [this](const TEyeBreakRecord& ARecord) { Records.push_back(ARecord); };
    TEyeBreakOptions Options;
    Options.Enabled = true;
    Options.IntervalMinutes = 10; // 1 s with a minute of 100 ms
    Options.Seconds = 10;
    Breaks.Apply(Options);
  }

  // Every break window shows its background, its bar begun and its text.
  bool Shows(const QImage& AShot) const {
    if (Breaks.Windows().empty()) {
      return false;
    }
    for (const auto& Window : Breaks.Windows()) {
      const QRect Bounds = XGeometry(Window->winId());
      const QRectF Track = Window->BarTrack();
      const int BarY = Bounds.top() + int(Track.center().y());
      int White = 0;
      for (int Y = Bounds.top() + Bounds.height() / 20; Y < Bounds.top() + Bounds.height() * 3 / 10;
           ++Y) {
        for (int X = Bounds.left(); X <= Bounds.right(); ++X) {
          White += AShot.pixel(X, Y) == 0xFFFFFFFF ? 1 : 0;
        }
      }
      if (AShot.pixel(Bounds.topLeft() + QPoint(3, 3)) != TFmEyeBreak::BackColor ||
          AShot.pixel(Bounds.left() + int(Track.left()) + 2, BarY) != TFmEyeBreak::BarColor ||
          AShot.pixel(Bounds.left() + int(Track.right()) - 3, BarY) != TFmEyeBreak::BarTrackColor ||
          White < 40) {
        return false;
      }
    }
    return true;
  }

  QLineEdit Typing;
  TEyeBreaks Breaks{100};
  std::vector<TEyeBreakRecord> Records;
};

TEST_F(EyeBreakOnScreen, DISABLED_OnEveryMonitorWithoutTheKeyboard) {
  const std::vector<QRect> Monitors = XMonitors();
  ASSERT_GE(Monitors.size(), 2u);
  ASSERT_TRUE(WaitFor([&] { return Breaks.Showing(); }, WaitLimitMs));
  const QImage Shot = ScreenshotWhen(Shots, QStringLiteral("eyebreak-zh"),
                                     [&](const QImage& A) { return Shows(A); });
  EXPECT_TRUE(Shows(Shot)) << "the break windows do not show";
  ASSERT_EQ(Breaks.Windows().size(), Monitors.size());
  for (std::size_t N = 0; N < Monitors.size(); ++N) {
    const QRect Bounds = XGeometry(Breaks.Windows()[N]->winId());
    EXPECT_TRUE(Monitors[N].contains(Bounds)) << N;
    EXPECT_LT(Bounds.bottom(), Monitors[N].top() + Monitors[N].height() / 3) << N;
    EXPECT_LT(Bounds.width() * Bounds.height(), Monitors[N].width() * Monitors[N].height() / 10)
        << "covers the user's work";
  }

  // The keyboard stays where it was: typed text arrives in the typing window.
  EXPECT_EQ(FocusedWindow(), QString::number(Typing.winId()));
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("look away")});
  EXPECT_TRUE(WaitFor([&] { return Typing.text() == QStringLiteral("look away"); }, WaitLimitMs))
      << "typed: " << Typing.text().toStdString();
  EXPECT_TRUE(Breaks.Showing());

  // A click on the second monitor's window ends the break there and everywhere.
  const QRect Second = XGeometry(Breaks.Windows()[1]->winId());
  RunTool(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove"), QStringLiteral("--sync"),
           QString::number(Second.center().x()), QString::number(Second.center().y()),
           QStringLiteral("click"), QStringLiteral("1")});
  ASSERT_TRUE(WaitFor([&] { return !Records.empty(); }, WaitLimitMs));
  EXPECT_EQ(Records[0].End, TEyeBreakEnd::Click);
  EXPECT_TRUE(Breaks.Windows().empty());

  // The next one in English. The typing window has the keyboard, so Esc comes to the program and
  // ends the break without reaching the typing window.
  QTranslator English;
  ASSERT_TRUE(English.load(TestAppDir() + QStringLiteral("translations/mirovale_en.qm")));
  QCoreApplication::installTranslator(&English);
  ASSERT_TRUE(WaitFor([&] { return Breaks.Showing(); }, WaitLimitMs));
  EXPECT_TRUE(Shows(ScreenshotWhen(Shots, QStringLiteral("eyebreak-en"),
                                   [&](const QImage& A) { return Shows(A); })));
  EXPECT_EQ(FocusedWindow(), QString::number(Typing.winId()));
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
  ASSERT_TRUE(WaitFor([&] { return Records.size() == 2; }, WaitLimitMs));
  EXPECT_EQ(Records[1].End, TEyeBreakEnd::Escape);
  QCoreApplication::removeTranslator(&English);
}

// An xterm of the test's own with the keyboard, whose terminal, in raw mode, writes every byte
// it is typed to a file as it comes: Esc is the byte 0x1b.
class EyeBreakOverAnotherProgram : public ::testing::Test {
protected:
  void SetUp() override {
    const QString Title =
        QStringLiteral("eyebreak-keys-%1").arg(QCoreApplication::applicationPid());
    Xterm.start(QStringLiteral("xterm"),
                {QStringLiteral("-title"), Title, QStringLiteral("-geometry"),
                 QStringLiteral("40x5+40+600"), QStringLiteral("-e"), QStringLiteral("sh"),
                 QStringLiteral("-c"),
                 QStringLiteral("stty raw -echo && exec dd bs=1 of=\"$0\" 2>/dev/null"), KeysFile});
    Id = RunTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"),
                                             QStringLiteral("--name"), Title});
    ASSERT_FALSE(Id.isEmpty());
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), Id});
    ASSERT_TRUE(WaitFor([&] { return Active() == Id && QFile::exists(KeysFile); }, WaitLimitMs))
        << "the xterm did not get the keyboard";
    Type(QStringLiteral("a"));
    ASSERT_TRUE(WaitFor([&] { return Typed() == "a"; }, WaitLimitMs)) << Typed().toStdString();
    Breaks.OnRecord = [this](const TEyeBreakRecord& ARecord) { Records.push_back(ARecord); };
  }
  void TearDown() override {
    XOtherClientGrabsEscape(false);
    Xterm.kill();
    Xterm.waitForFinished();
  }
  static QString Active() {
    return RunTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
  }
  static void Type(const QString& AText) {
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), AText});
  }
  static void PressEscape() {
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
  }
  QByteArray Typed() const {
    QFile File(KeysFile);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
  }
  // Types AText and waits until the xterm has it: every key before it has come too.
  bool TypedAfter(const QString& AText) {
    Type(AText);
    return WaitFor([&] { return Typed().endsWith(AText.toUtf8()); }, WaitLimitMs);
  }
  // A break of ASeconds, 1 s from now with a minute of 100 ms, and none after it; the first
  // break window, once the X server shows it.
  std::unique_ptr<TAppearances> ShowBreak(int ASeconds) {
    TEyeBreakOptions Options;
    Options.Enabled = true;
    Options.IntervalMinutes = 10;
    Options.Seconds = ASeconds;
    Breaks.Apply(Options);
    if (!WaitFor([&] { return Breaks.Showing(); }, WaitLimitMs)) {
      return nullptr;
    }
    Breaks.Apply(TEyeBreakOptions());
    auto Shown = std::make_unique<TAppearances>(*Breaks.Windows().front());
    return Shown->After(0, WaitLimitMs) ? std::move(Shown) : nullptr;
  }

  QTemporaryDir Dir;
  const QString KeysFile = Dir.filePath(QStringLiteral("keys"));
  QProcess Xterm;
  QString Id;
  TEyeBreaks Breaks{100};
  std::vector<TEyeBreakRecord> Records;
};

TEST_F(EyeBreakOverAnotherProgram, EscThereEndsTheBreakWithoutReachingItAndIsItsOwnAfter) {
  const std::unique_ptr<TAppearances> Shown = ShowBreak(30);
  ASSERT_TRUE(Shown) << "the break window never showed";
  EXPECT_EQ(Active(), Id) << "the break took the keyboard";
  PressEscape();
  EXPECT_TRUE(Shown->WaitGone(WaitLimitMs)) << "Esc in the xterm did not end the break";
  ASSERT_EQ(Records.size(), 1u);
  EXPECT_EQ(Records[0].End, TEyeBreakEnd::Escape);
  ASSERT_TRUE(TypedAfter(QStringLiteral("b")));
  EXPECT_EQ(Typed(), "ab") << "the xterm got the Esc that ended the break";

  // The break is over: Esc reaches the xterm again.
  PressEscape();
  ASSERT_TRUE(TypedAfter(QStringLiteral("c")));
  EXPECT_EQ(Typed(), "ab\x1b"
                     "c");
}

TEST_F(EyeBreakOverAnotherProgram, WithEscHeldByAnotherProgramTheBreakStillEndsByItsTime) {
  ASSERT_TRUE(XOtherClientGrabsEscape(true));
  const std::unique_ptr<TAppearances> Shown = ShowBreak(4);
  ASSERT_TRUE(Shown) << "the break window never showed";
  PressEscape(); // the other program's
  EXPECT_TRUE(Shown->WaitGone(WaitLimitMs));
  ASSERT_EQ(Records.size(), 1u);
  EXPECT_EQ(Records[0].End, TEyeBreakEnd::Finished);
  ASSERT_TRUE(XOtherClientGrabsEscape(false));
  PressEscape();
  ASSERT_TRUE(TypedAfter(QStringLiteral("b")));
  EXPECT_EQ(Typed(), "a\x1b"
                     "b")
      << "only the Esc pressed after the other program gave it back reaches the xterm";
}

} // namespace
