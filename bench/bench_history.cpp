// Opening the history window on 10 000 and on 1 000 000 rows (half eye tests, half
// visualizations, over a year), beside the floor measured in the same run: a bare SQLite query
// that steps through the same rows of the same file in time order and reads every column as it is
// stored. The floor makes and paints no window; the window opened on no rows costs about as much
// as the floor at 10 000. The window's time is
// from the click to its whole frame: the tables' rows on screen, both plots counted (all their
// steps) and drawn, laid out and painted (offscreen). Its counters: the longest step the UI
// thread was busy (ms), the memory the open window holds over the closed one (MB_open) and what
// is left of it once the window is closed (MB_closed), as the program keeps a closed window.
//   build/bench/bench_history --benchmark_enable_random_interleaving=true
//     --benchmark_repetitions=5 --benchmark_report_aggregates_only=true   (one line)
#include "bench/HistoryFill.h"
#include "history/THistoryStore.h"
#include "history/THistoryWindow.h"
#include "platform/fake/TFakePlatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace {

std::unique_ptr<QTemporaryDir> Folder;
std::map<std::int64_t, QString> Files;

QString History(std::int64_t ARows) {
  if (!Folder) {
    Folder = std::make_unique<QTemporaryDir>();
  }
  if (Files.count(ARows) == 0) {
    TFakePlatform Fake;
    const QString File = Folder->filePath(QStringLiteral("history-%1.sqlite").arg(ARows));
    if (!FillHistory(File, ARows, Fake.Clock.SystemTimeMs())) {
      return QString();
    }
    Files[ARows] = File;
  }
  return Files[ARows];
}

double ResidentMb() {
  std::ifstream Statm("/proc/self/statm");
  long Size = 0;
  long Resident = 0;
  Statm >> Size >> Resident;
  return double(Resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_OpenWindow(benchmark::State& AState) {
  const QString File = History(AState.range(0));
  TFakePlatform Fake;
  THistoryStore Store(File);
  Store.Open(false, false);
  // Qt's fonts, styles and caches of a first window stay for the program's life: a window opened
  // and closed before, as in a program that has shown one.
  {
    THistoryWindow Window(Store);
    Window.ShowWindow();
    while (Window.Loading()) {
      QCoreApplication::processEvents();
    }
    benchmark::DoNotOptimize(Window.grab());
    Window.close();
  }
  double Longest = 0;
  double Open = 0;
  double Closed = 0;
  for (auto _ : AState) {
    AState.PauseTiming();
    Store.ReleaseMemory();
    const double Before = ResidentMb();
    AState.ResumeTiming();
    {
      THistoryWindow Window(Store);
      QElapsedTimer Step;
      Step.start();
      Window.ShowWindow();
      Longest = std::max(Longest, double(Step.nsecsElapsed()) / 1e6);
      while (Window.Loading()) {
        Step.restart();
        QCoreApplication::processEvents();
        Longest = std::max(Longest, double(Step.nsecsElapsed()) / 1e6);
      }
      Step.restart();
      benchmark::DoNotOptimize(Window.grab());
      Longest = std::max(Longest, double(Step.nsecsElapsed()) / 1e6);
      AState.PauseTiming();
      // The last iteration's: the earlier ones page in the libraries' code and fonts once.
      Open = ResidentMb() - Before;
      Window.close();
      Closed = ResidentMb() - Before;
      AState.ResumeTiming();
    }
  }
  AState.counters["longest_step_ms"] = Longest;
  AState.counters["MB_open"] = Open;
  AState.counters["MB_closed"] = Closed;
}

// The floor: the same rows stepped through with SQLite's own interface.
void BM_BareQuery(benchmark::State& AState) {
  const QByteArray File = QFile::encodeName(History(AState.range(0)));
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
      // Each value as it is stored: asking a number for its bytes or a text for its number would
      // have SQLite convert every value, work no reader of these rows does.
      const int Columns = sqlite3_column_count(Query);
      while (sqlite3_step(Query) == SQLITE_ROW) {
        for (int Column = 0; Column < Columns; ++Column) {
          switch (sqlite3_column_type(Query, Column)) {
          case SQLITE_INTEGER:
            Sum += sqlite3_column_int64(Query, Column);
            break;
          case SQLITE_FLOAT:
            Sum += std::int64_t(sqlite3_column_double(Query, Column));
            break;
          case SQLITE_TEXT:
            Sum += sqlite3_column_text(Query, Column)[0] + sqlite3_column_bytes(Query, Column);
            break;
          default:
            break;
          }
        }
      }
      sqlite3_finalize(Query);
    }
    sqlite3_close(Db);
    benchmark::DoNotOptimize(Sum);
  }
}

BENCHMARK(BM_OpenWindow)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQuery)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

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
