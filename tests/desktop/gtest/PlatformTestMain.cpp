// Entry of the desktop suite: a QApplication on the X server of the test's xrun, with the desktop
// platform installed and the program's texts as a Chinese locale shows them.
#include "PlatformTestSupport.h"
#include "base/TTranslations.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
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
  Tool.waitForFinished(10000);
  return QString::fromLocal8Bit(Tool.readAllStandardOutput()).trimmed();
}

bool WaitFor(const std::function<bool()>& APredicate, int ALimitMs) {
  QDeadlineTimer Deadline(ALimitMs);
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
  return Helper.exitStatus() == QProcess::NormalExit ? Helper.exitCode() : -1;
}

int main(int argc, char** argv) {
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
