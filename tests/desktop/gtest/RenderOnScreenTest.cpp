// What `mirovale --render` draws equals what the program shows on a real X screen at the same
// moment: the program's sequencer plays the same script here with the desktop platform's
// windows, on a virtual clock stopped at the asked time, and every pixel of the screenshot that
// the program covers equals the rendered frame's.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "base/TTranslations.h"
#include "platform/TIniFile.h"
#include "platform/fake/TFakePlatform.h"
#include "script/TSequencer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

struct TMoment {
  const char* Name;
  const char* Script; // a shipped script, or the text of one
  int At;             // ms after the start
  const char* Colors = nullptr;
  const char* Language = nullptr; // the user's language, when not the system's
};

// A figure with no backdrop: the desktop shows round it.
const char* const BareIntro = "[Dot]\nObjectType=2\nCoordType=1\nCenter.X=512\nCenter.Y=384\n"
                              "Width=600\nHeight=400\nColor=255\nSecondColor=65280\n"
                              "IntroRectSize=6\nIntroRectWidth=300\nSizeStep=5\nTmSizeStep=30\n"
                              "CounMove=4\nTmColorSizeStep=50\nColorSizeStep=2\n";

// Script1 plays each of the six figure types in turn: a rectangle, an intro, a grid, a plane, a
// polygon and a picture; the other rows add the user's colours, a script without backdrop and
// the backdrop's note in English.
const TMoment Moments[] = {
    {"backdrop_only", "Script1.ini", 20}, {"rectangle", "Script1.ini", 3100},
    {"intro", "Script1.ini", 15170},      {"grid", "Script1.ini", 29005},
    {"plane", "Script1.ini", 40333},      {"polygon", "Script1.ini", 51000},
    {"image", "Script1.ini", 66000},      {"user_colours", "Script2.ini", 9000, "$2040F0,#102030"},
    {"no_backdrop", BareIntro, 2500},     {"english_note", "Script1.ini", 20, nullptr, "en"},
};

class RenderOnScreen : public ::testing::TestWithParam<TMoment> {};

// The desktop platform with its timers on AClock while it lives: the program's windows are
// real, and time moves only when the test advances the clock.
class TVirtualClock {
public:
  explicit TVirtualClock(TFakeClock& AClock) : FDesktop(Platform()) {
    TPlatform Virtual = FDesktop;
    Virtual.Timers = &AClock;
    InstallPlatform(Virtual);
  }
  ~TVirtualClock() { InstallPlatform(FDesktop); }
  TVirtualClock(const TVirtualClock&) = delete;
  TVirtualClock& operator=(const TVirtualClock&) = delete;

private:
  const TPlatform FDesktop;
};

QString ScriptPath(const TMoment& AMoment, const QTemporaryDir& ADir) {
  const QString Text = QString::fromUtf8(AMoment.Script);
  if (Text.endsWith(QStringLiteral(".ini"))) {
    return TestAppDir() + QStringLiteral("Script/") + Text;
  }
  const QString Path = ADir.filePath(QStringLiteral("Own.ini"));
  QFile File(Path);
  EXPECT_TRUE(File.open(QIODevice::WriteOnly));
  File.write(Text.toUtf8());
  return Path;
}

// Pixels the program covers in ARendered (opaque ones) that AShot shows differently; the first
// of them in AFirst.
int Mismatches(const QImage& AShot, const QImage& ARendered, QPoint* AFirst = nullptr) {
  if (AShot.size() != ARendered.size()) {
    return -1;
  }
  int Count = 0;
  for (int Y = 0; Y < ARendered.height(); ++Y) {
    const QRgb* Want = reinterpret_cast<const QRgb*>(ARendered.constScanLine(Y));
    const QRgb* Seen = reinterpret_cast<const QRgb*>(AShot.constScanLine(Y));
    for (int X = 0; X < ARendered.width(); ++X) {
      if (qAlpha(Want[X]) == 255 && (Want[X] & 0xFFFFFF) != (Seen[X] & 0xFFFFFF)) {
        if (Count++ == 0 && AFirst) {
          *AFirst = {X, Y};
        }
      }
    }
  }
  return Count;
}

TEST_P(RenderOnScreen, RenderedFrameEqualsTheScreen) {
  const TMoment Moment = GetParam();
  QTemporaryDir Dir;
  const QString Script = ScriptPath(Moment, Dir);
  const QSize Screen = QGuiApplication::primaryScreen()->size();
  const QString Size = QStringLiteral("%1x%2").arg(Screen.width()).arg(Screen.height());

  QStringList Arguments{QStringLiteral("--render"), Script,
                        QStringLiteral("--size"),   Size,
                        QStringLiteral("--at"),     QString::number(Moment.At / 1000.0, 'f', 3),
                        QStringLiteral("--out"),    Dir.filePath(QStringLiteral("frame.png"))};
  if (Moment.Colors) {
    Arguments << QStringLiteral("--colors") << QString::fromUtf8(Moment.Colors);
  }
  QProcess Render;
  if (Moment.Language) {
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    for (const char* Name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
      Environment.remove(QString::fromLatin1(Name));
    }
    Environment.insert(QStringLiteral("LANG"),
                       QString::fromLatin1(Moment.Language) + QStringLiteral("_US.UTF-8"));
    Render.setProcessEnvironment(Environment);
  }
  Render.start(TestAppDir() + QStringLiteral("mirovale"), Arguments);
  ASSERT_TRUE(Render.waitForFinished(120000));
  ASSERT_EQ(Render.exitCode(), 0) << Render.readAllStandardError().toStdString();
  const QImage Rendered =
      QImage(Dir.filePath(QStringLiteral("frame.png"))).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(Rendered.size(), Screen);

  // The same script, played by the program's sequencer with real windows, the clock virtual.
  std::optional<TIniFile> Options;
  if (Moment.Colors) {
    const QString File = Dir.filePath(QStringLiteral("Options.ini"));
    QFile Ini(File);
    ASSERT_TRUE(Ini.open(QIODevice::WriteOnly));
    // The row's two colours as the settings file holds them, 0x00BBGGRR.
    Ini.write("[Options]\nDefault Color=0\nColor1=$2040F0\nColor2=$302010\n");
    Ini.close();
    Options.emplace(File);
  }
  std::optional<TTranslations> Language;
  if (Moment.Language) {
    Language.emplace(TestAppDir() + QStringLiteral("translations/"),
                     QStringList{QString::fromLatin1(Moment.Language)});
    ASSERT_EQ(Language->Language(), QString::fromLatin1(Moment.Language));
  }
  TFakeClock Clock;
  const TVirtualClock Virtual(Clock);
  {
    TSequencer Sequencer(QString(), TestAppDir() + QStringLiteral("Image/"),
                         Options ? &*Options : nullptr);
    Sequencer.StartScript(Script);
    Clock.Advance(Moment.At);
    ASSERT_TRUE(Sequencer.VisualizationRunning());
    const QImage Shot =
        ScreenshotWhen("MV_SHOTS", QStringLiteral("render_") + QString::fromUtf8(Moment.Name),
                       [&](const QImage& AShot) { return Mismatches(AShot, Rendered) == 0; });
    QPoint First;
    const int Count = Mismatches(Shot, Rendered, &First);
    EXPECT_EQ(Count, 0) << "first at " << First.x() << "," << First.y() << ": screen " << std::hex
                        << Shot.pixel(First) << ", rendered " << Rendered.pixel(First);
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, RenderOnScreen, ::testing::ValuesIn(Moments),
                         [](const ::testing::TestParamInfo<TMoment>& AInfo) {
                           return std::string(AInfo.param.Name);
                         });

} // namespace
