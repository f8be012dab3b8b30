// Rows added in a loop by a child process killed with SIGKILL at random moments: after each kill
// the file opens, passes its integrity check and holds every row whose insert had returned.
#include "history/THistoryStore.h"
#include "platform/fake/TFakePlatform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(HistoryKillTest, AKilledWriterLeavesEveryCommittedRow) {
  TFakePlatform Fake;
  QTemporaryDir Dir;
  const QString Path = Dir.filePath(QStringLiteral("history.sqlite"));
  QElapsedTimer Clock;
  Clock.start();
  int Kills = 0;
  int Confirmed = 0; // rows in the file after the last kill, and those confirmed since
  while (Kills < 25 && Clock.elapsed() < 20000) {
    QProcess Writer;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("MV_KILL_HISTORY"), Path);
    Writer.setProcessEnvironment(Environment);
    Writer.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=HistoryKillHelper.DISABLED_AddForever")});
    ASSERT_TRUE(Writer.waitForStarted());
    // Kill after a random number of rows, a random moment into the next ones.
    const int Rows = QRandomGenerator::global()->bounded(1, 40);
    QByteArray Output;
    while (Output.count('@') < Rows && Writer.state() == QProcess::Running) {
      Writer.waitForReadyRead(100);
      Output += Writer.readAllStandardOutput();
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(QRandomGenerator::global()->bounded(2000)));
    Writer.kill();
    ASSERT_TRUE(Writer.waitForFinished());
    ASSERT_EQ(Writer.exitStatus(), QProcess::CrashExit) << "the writer ended by itself";
    Output += Writer.readAllStandardOutput();
    Confirmed += int(Output.count('@'));
    ++Kills;

    THistoryStore Store(Path);
    const THistoryStore::TOpenResult Result = Store.Open(false, false);
    ASSERT_TRUE(Result.Opened) << "after kill " << Kills << ": " << Result.Problem.toStdString();
    ASSERT_TRUE(Result.MovedAsideTo.isEmpty());
    std::vector<TVisualizationRecord> Stored;
    ASSERT_TRUE(Store.Visualizations(Stored));
    // Every confirmed row is there; at most the one being added at the kill besides.
    ASSERT_GE(int(Stored.size()), Confirmed) << "after kill " << Kills;
    ASSERT_LE(int(Stored.size()), Confirmed + 1) << "after kill " << Kills;
    Confirmed = int(Stored.size());
  }
  std::printf("%d kills, %d rows\n", Kills, Confirmed);
  EXPECT_GT(Kills, 0);
}

// Adds rows until killed, one '@' on standard output after each insert has returned.
TEST(HistoryKillHelper, DISABLED_AddForever) {
  const QString Path = qEnvironmentVariable("MV_KILL_HISTORY");
  ASSERT_FALSE(Path.isEmpty());
  TFakePlatform Fake;
  THistoryStore Store(Path);
  ASSERT_TRUE(Store.Open().Opened);
  for (int Row = 0;; ++Row) {
    TVisualizationRecord Record;
    Record.StartedMs = 1772442000000 + std::int64_t(Row) * 1000;
    Record.EndedMs = Record.StartedMs + 500;
    Record.Script = Row % 5 + 1;
    Record.PlayedSeconds = 0.5;
    ASSERT_TRUE(Store.Add(Record));
    std::fputc('@', stdout);
    std::fflush(stdout);
  }
}

} // namespace
