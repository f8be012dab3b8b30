// Entry of the desktop suite: a QApplication on the X server of the test's xrun, with the desktop
// platform installed and the program's texts as a Chinese locale shows them.
#include "PlatformTestSupport.h"
#include "base/TTranslations.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Starts the suite and holds the helpers its tests share. main builds the QApplication, then the
// platform, and points this variable at it; the platform is a local of main, so Desktop() may be
// called only while the tests run. Child processes started by RunHelper pass through the same
// main. WaitFor is the one waiting loop, and WaitTimeAfter and Spin are built on it.
TDesktopPlatform* GDesktop = nullptr;
}

TDesktopPlatform& Desktop() {
  return *GDesktop;
}

QString TestAppDir() {
  QString Dir = qEnvironmentVariable("MV_APPDIR");
  if (!Dir.endsWith(QLatin1Char('/'))) {
    Dir += QLatin1Char('/');
  }
  return Dir;
}

QString RunTool(const QString& AProgram, const QStringList& AArguments) {
  QProcess Tool;
  Tool.start(AProgram, AArguments);
  // The exit code is not looked at, so a tool that fails shows only in what it printed.
  Tool.waitForFinished(10000);
  return QString::fromLocal8Bit(Tool.readAllStandardOutput()).trimmed();
}

QRect XGeometry(WId AWindow) {
  const QString Info =
      RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(AWindow)});
  const auto Value = [&Info](const char* AName) {
    // A label that is not found gives 0, as an empty capture converts to that.
    const QRegularExpression Pattern(QString::fromLatin1(AName) + QStringLiteral(":\\s+(-?\\d+)"));
    return Pattern.match(Info).captured(1).toInt();
  };
  return {Value("Absolute upper-left X"), Value("Absolute upper-left Y"), Value("Width"),
          Value("Height")};
}

std::vector<QRect> XMonitors() {
  std::vector<QRect> Result;
  const QString Out = RunTool(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")});
  // From "+*DP-1 1920/510x1080/290+0+0" this captures the star, 1920, 1080, 0 and 0, skipping the
  // sizes in millimetres. The star marks the primary monitor.
  const QRegularExpression Line(
      QStringLiteral("[+]?(\\*?)[^\\s/:]+\\s+(\\d+)/\\d+x(\\d+)/\\d+\\+(-?\\d+)\\+(-?\\d+)"));
  for (auto It = Line.globalMatch(Out); It.hasNext();) {
    const auto M = It.next();
    const QRect Monitor(M.captured(4).toInt(), M.captured(5).toInt(), M.captured(2).toInt(),
                        M.captured(3).toInt());
    if (M.captured(1).isEmpty()) {
      Result.push_back(Monitor);
    } else {
      Result.insert(Result.begin(), Monitor);
    }
  }
  return Result;
}

bool WaitFor(const std::function<bool()>& APredicate, int ALimitMs) {
  QDeadlineTimer Deadline(ALimitMs);
  // The condition is tested before the deadline, so even a limit of 0 tests it once.
  while (!APredicate()) {
    if (Deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

std::optional<std::int64_t> WaitTimeAfter(const std::function<std::vector<std::int64_t>()>& ATimes,
                                          std::int64_t AAt, int ALimitMs) {
  std::optional<std::int64_t> Found;
  WaitFor(
      [&] {
        for (const std::int64_t Time : ATimes()) {
          // Strictly later: a time equal to AAt does not count.
          if (Time > AAt) {
            Found = Time;
            return true;
          }
        }
        return false;
      },
      ALimitMs);
  return Found;
}

void Spin(int AMs) {
  WaitFor([] { return false; }, AMs);
}

int RunHelper(const QString& ATest, QString* AOutput) {
  QProcess Helper;
  Helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  Helper.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=") + ATest});
  Helper.waitForFinished(30000);
  if (AOutput) {
    *AOutput = QString::fromLocal8Bit(Helper.readAllStandardOutput());
  }
  // A crashed helper gives -1, so it cannot pass for a success.
  return Helper.exitStatus() == QProcess::NormalExit ? Helper.exitCode() : -1;
}

int main(int argc, char** argv) {
  // Must be set before the QApplication, which picks its platform plugin when constructed.
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication App(argc, argv);
  App.setApplicationName(QStringLiteral("Mirovale"));
  TDesktopPlatform Platform;
  GDesktop = &Platform;
  const TTranslations Chinese(TestAppDir() + QStringLiteral("translations/"), {});
  ::testing::InitGoogleTest(&argc, argv);
  const int Result = RUN_ALL_TESTS();
  GDesktop = nullptr;
  return Result;
}
