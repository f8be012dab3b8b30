// Opening the history window on 10 000 rows (5 000 eye tests, 5 000 visualizations over a year),
// beside the floor measured in the same run: a bare SQLite query that steps through the same
// rows of the same file and reads every column. The window's time is from the click to its first
// whole frame: reading the rows, both tables, both plots, laid out and painted (offscreen).
//   build/bench/bench_history --benchmark_enable_random_interleaving=true
//     --benchmark_repetitions=5 --benchmark_report_aggregates_only=true   (one line)
#include "history/THistoryStore.h"
#include "history/THistoryWindow.h"
#include "platform/fake/TFakePlatform.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int RowsPerTable = 5000;

std::unique_ptr<QTemporaryDir> Folder;

QString History() {
  if (!Folder) {
    Folder = std::make_unique<QTemporaryDir>();
    TFakePlatform Fake;
    THistoryStore Store(Folder->filePath(QStringLiteral("history.sqlite")));
    Store.Open();
    const std::int64_t Now = Fake.Clock.SystemTimeMs();
    for (int Row = 0; Row < RowsPerTable; ++Row) {
      TEyeTestRecord Test;
      Test.StartedMs = Now - std::int64_t(Row) * 6307200; // a year, back from now
      Test.EndedMs = Test.StartedMs + 90000;
      Test.TestType = Row % 3;
      Test.Difficulty = Row % 21;
      Test.Right = 20;
      Test.Wrong = Row % 9;
      Test.Completed = Row % 6 != 0;
      Test.Score = 100 - 5 * Test.Wrong;
      Store.Add(Test);
      TVisualizationRecord Run;
      Run.StartedMs = Test.StartedMs + 60000;
      Run.EndedMs = Run.StartedMs + 80000;
      Run.Script = Row % 5 + 1;
      Run.End = Row % 4 == 0 ? TVisualizationEnd::Stop : TVisualizationEnd::Finished;
      Run.PlayedSeconds = 80;
      Store.Add(Run);
    }
  }
  return Folder->filePath(QStringLiteral("history.sqlite"));
}

void BM_OpenWindow(benchmark::State& AState) {
  const QString File = History();
  TFakePlatform Fake;
  for (auto _ : AState) {
    THistoryStore Store(File);
    Store.Open(false, false);
    THistoryWindow Window(Store);
    Window.ShowWindow();
    benchmark::DoNotOptimize(Window.grab());
  }
}

// The floor: the same rows stepped through with SQLite's own interface.
void BM_BareQuery(benchmark::State& AState) {
  const QByteArray File = QFile::encodeName(History());
  for (auto _ : AState) {
    sqlite3* Db = nullptr;
    sqlite3_open_v2(File.constData(), &Db, SQLITE_OPEN_READONLY, nullptr);
    std::int64_t Sum = 0;
    for (const char* Sql :
         {"SELECT started, ended, test_type, difficulty, inverted, right_count, wrong_count, score,"
          " outcome FROM eye_tests ORDER BY started, id",
          "SELECT started, ended, script, start_reason, end_reason, played_seconds,"
          " paused_seconds FROM visualizations ORDER BY started, id"}) {
      sqlite3_stmt* Query = nullptr;
      sqlite3_prepare_v2(Db, Sql, -1, &Query, nullptr);
      while (sqlite3_step(Query) == SQLITE_ROW) {
        for (int Column = 0; Column < sqlite3_column_count(Query); ++Column) {
          Sum += sqlite3_column_bytes(Query, Column) + sqlite3_column_int(Query, Column);
        }
      }
      sqlite3_finalize(Query);
    }
    sqlite3_close(Db);
    benchmark::DoNotOptimize(Sum);
  }
}

BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQuery)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Folder.reset();
  return 0;
}
