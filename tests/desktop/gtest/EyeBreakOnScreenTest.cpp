// The eye break on a real X screen with several monitors (breaks_monitors.sh makes them): its
// window shows on every monitor, near the top, with its colours, text and bar in the screenshot;
// the window the user types in keeps the keyboard, so text typed with xdotool goes on arriving
// there; a click on a break window ends the break, and Esc does when the key comes to the
// program. Shot in Chinese and in English.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "breaks/TEyeBreaks.h"
#include "breaks/TFmEyeBreak.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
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

} // namespace
