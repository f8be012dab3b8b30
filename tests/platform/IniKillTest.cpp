// Saves killed with SIGKILL at random moments: the settings file is always the whole old or the
// whole new file, and the clean-up at the next start removes what the killed saves left.
#include "platform/TIniStore.h"
#include "platform/TIniText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

namespace {

std::vector<TProfileWrite> Values(int AValue) {
  std::vector<TProfileWrite> Writes;
  for (int I = 0; I < 12; ++I) {
    Writes.push_back(
        {QStringLiteral("Options"), QStringLiteral("Key%1").arg(I), QString::number(AValue + I)});
  }
  return Writes;
}

QByteArray ReadFile(const QString& APath) {
  QFile File(APath);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("(unreadable)");
}

TEST(IniKillTest, AKilledSaveLeavesTheWholeOldOrTheWholeNewFile) {
  QTemporaryDir Dir;
  const QString Path = Dir.filePath(QStringLiteral("Options.ini"));
  // Large enough that a kill often lands inside a write.
  QByteArray Base = "; notes\r\n[Notes]\r\n";
  while (Base.size() < (2 << 20)) {
    Base += "Line" + QByteArray::number(Base.size()) + "=kept as it is\r\n";
  }
  bool Changed = false;
  const QByteArray Old = TIniText(Base).Written(Values(100), Changed);
  const QByteArray New = TIniText(Old).Written(Values(200), Changed);
  {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    ASSERT_EQ(File.write(Old), Old.size());
  }

  QElapsedTimer Clock;
  Clock.start();
  int Kills = 0;
  int OldSeen = 0;
  int NewSeen = 0;
  int Leftovers = 0;
  while (Kills < 40 && Clock.elapsed() < 20000) {
    QProcess Saver;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("MV_KILL_FILE"), Path);
    Saver.setProcessEnvironment(Environment);
    Saver.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=IniKillHelper.DISABLED_SaveForever")});
    ASSERT_TRUE(Saver.waitForStarted());
    // Kill after a random number of finished saves, a random moment into the next ones.
    const int Saves = QRandomGenerator::global()->bounded(1, 4);
    QByteArray Output;
    while (Output.count('@') < Saves && Saver.state() == QProcess::Running) {
      Saver.waitForReadyRead(100);
      Output += Saver.readAllStandardOutput();
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(QRandomGenerator::global()->bounded(3000)));
    Saver.kill();
    ASSERT_TRUE(Saver.waitForFinished());
    ASSERT_EQ(Saver.exitStatus(), QProcess::CrashExit) << "the saver ended by itself";
    ++Kills;

    const QByteArray Now = ReadFile(Path);
    ASSERT_TRUE(Now == Old || Now == New) << "a mixed or partial file after kill " << Kills;
    (Now == Old ? OldSeen : NewSeen)++;
    Leftovers += int(QDir(Dir.path()).entryList(QDir::Files).size()) - 1;
    TIniStore().RemoveLeftovers(Path);
    ASSERT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Options.ini")});
  }
  std::printf("%d kills: %d old, %d new, %d temporary files left and removed\n", Kills, OldSeen,
              NewSeen, Leftovers);
  EXPECT_GT(Kills, 0);
}

// Saves two sets of values in turn until killed, one '@' on standard output after each save.
TEST(IniKillHelper, DISABLED_SaveForever) {
  const QString Path = qEnvironmentVariable("MV_KILL_FILE");
  ASSERT_FALSE(Path.isEmpty());
  TIniStore Store;
  for (int Round = 0;; ++Round) {
    ASSERT_TRUE(Store.WriteValues(Path, Values(Round % 2 == 0 ? 200 : 100)));
    std::fputc('@', stdout);
    std::fflush(stdout);
  }
}

} // namespace
