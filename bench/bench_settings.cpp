// One save of the settings into a large Options.ini (1 MB and 100 MB: the twelve keys plus
// sections the program does not own), beside the floor measured in the same run: a plain read of
// the same bytes and a plain write of them into a new file, with and without the fsync that a
// crash-safe save needs. The save starts from a store that has not read the file yet, so it
// includes the read. The folder is $MV_BENCH_DIR, else a temporary folder under $TMPDIR:
//   build/bench/bench_settings --benchmark_enable_random_interleaving=true
//     --benchmark_repetitions=5 --benchmark_report_aggregates_only=true   (one line)
#include "platform/TIniStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

const QStringList Keys = {
    "Start with windows", "For all User", "Automation", "Manual",    "Priority",  "StartInterval",
    "Default Color",      "Color1",       "Color2",     "Dificulty", "Test type", "Invert Color"};

std::unique_ptr<QTemporaryDir> Folder;

QString Folder_() {
  if (!Folder) {
    const QString Base = qEnvironmentVariable("MV_BENCH_DIR", QDir::tempPath());
    Folder = std::make_unique<QTemporaryDir>(Base + QStringLiteral("/mv-bench-XXXXXX"));
  }
  return Folder->path();
}

// The settings file of the given size: the twelve keys, then a section of the user's own.
QString MakeFile(qint64 ASize) {
  const QString Path = Folder_() + QStringLiteral("/Options%1.ini").arg(ASize);
  QByteArray Text = "; settings\r\n[Options]\r\n";
  for (const QString& Key : Keys) {
    Text += Key.toUtf8() + "=0\r\n";
  }
  Text += "\r\n[Notes]\r\n";
  for (int I = 0; Text.size() < ASize; ++I) {
    Text += "Note" + QByteArray::number(I) + "=a line the program does not own\r\n";
  }
  QFile File(Path);
  if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) || File.write(Text) != Text.size()) {
    std::abort();
  }
  return Path;
}

QByteArray ReadAll(const QString& APath) {
  QFile File(APath);
  if (!File.open(QIODevice::ReadOnly)) {
    std::abort();
  }
  return File.readAll();
}

void BM_SaveSettings(benchmark::State& AState) {
  const QString Path = MakeFile(AState.range(0));
  int Value = 0;
  for (auto _ : AState) {
    TIniStore Store;
    std::vector<TProfileWrite> Writes;
    ++Value;
    for (const QString& Key : Keys) {
      Writes.push_back({QStringLiteral("Options"), Key, QString::number(Value)});
    }
    if (!Store.WriteValues(Path, Writes)) {
      AState.SkipWithError("save failed");
    }
  }
  AState.SetBytesProcessed(std::int64_t(AState.iterations()) * AState.range(0));
}

// The floor: read the file, write its bytes into a new file beside it (optionally fsync).
void Floor(benchmark::State& AState, bool ASync) {
  const QString Path = MakeFile(AState.range(0));
  const QByteArray Copy = QFile::encodeName(Path + QStringLiteral(".copy"));
  for (auto _ : AState) {
    const QByteArray Bytes = ReadAll(Path);
    const int Fd = ::open(Copy.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (Fd < 0 || ::write(Fd, Bytes.constData(), size_t(Bytes.size())) != Bytes.size() ||
        (ASync && ::fsync(Fd) != 0)) {
      AState.SkipWithError("floor write failed");
    }
    ::close(Fd);
    ::unlink(Copy.constData());
  }
  AState.SetBytesProcessed(std::int64_t(AState.iterations()) * AState.range(0));
}

void BM_FloorReadWrite(benchmark::State& AState) {
  Floor(AState, false);
}

void BM_FloorReadWriteFsync(benchmark::State& AState) {
  Floor(AState, true);
}

constexpr std::int64_t MB = 1 << 20;

} // namespace

BENCHMARK(BM_SaveSettings)->Arg(MB)->Arg(100 * MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorReadWrite)->Arg(MB)->Arg(100 * MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorReadWriteFsync)
    ->Arg(MB)
    ->Arg(100 * MB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
