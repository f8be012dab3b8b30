// A whole visualization of each shipped training script on the virtual clock at 1920 x 1080, as
// fast as the machine composes and presents it (each window's paint into the offscreen
// platform's backing store, as the event loop does it after a tick): frames per second (one
// frame per 30 ms draw tick while a figure plays) beside the physical floor in the same run, a
// memset plus a memcpy of a full-screen frame. Figures smaller than the screen make a frame
// cheaper than the floor's. Five repetitions of each; min, median and max of them:
//   build/bench/bench_visualization --benchmark_enable_random_interleaving=true
#include "figures/ScreenBitmap.h"
#include "platform/fake/TFakePlatform.h"
#include "script/TSequencer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

constexpr int ScreenWidth = 1920;
constexpr int ScreenHeight = 1080;

const QString DataDir = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath("../data");

void BM_FloorFrame(benchmark::State& AState) {
  TBitmap Source(ScreenWidth, ScreenHeight);
  TBitmap Target(ScreenWidth, ScreenHeight);
  const std::size_t Bytes = std::size_t(ScreenWidth) * ScreenHeight * sizeof(std::uint32_t);
  int Value = 0;
  for (auto _ : AState) {
    std::memset(Source.ScanLine(0), ++Value & 0xFF, Bytes);
    std::memcpy(Target.ScanLine(0), Source.ScanLine(0), Bytes);
    benchmark::ClobberMemory();
  }
  AState.counters["fps"] =
      benchmark::Counter(double(AState.iterations()), benchmark::Counter::kIsRate);
}

void BM_Visualization(benchmark::State& AState) {
  const int Script = int(AState.range(0));
  QTemporaryDir Scripts;
  const QString Source = DataDir + QStringLiteral("/Script/Script%1.ini").arg(Script);
  for (int N = 1; N <= 5; ++N) {
    QFile::copy(Source, Scripts.filePath(QStringLiteral("Script%1.ini").arg(N)));
  }
  double Frames = 0;
  double Played = 0;
  for (auto _ : AState) {
    TFakePlatform Fake;
    Fake.Desktop.ScreenSize = {ScreenWidth, ScreenHeight};
    TSequencer Sequencer(Scripts.path() + u'/', DataDir + QStringLiteral("/Image/"), nullptr);
    Sequencer.StartVisualization();
    while (Sequencer.VisualizationRunning()) {
      // One draw tick per 30 ms while a figure plays; the pauses between figures draw nothing.
      Frames += Sequencer.FigureStarted() ? 1 : 0;
      Fake.Advance(30);
      QCoreApplication::processEvents();
    }
    Played += double(Fake.Clock.Now()) / 1000.0;
  }
  AState.counters["fps"] = benchmark::Counter(Frames, benchmark::Counter::kIsRate);
  AState.counters["played_s"] = Played / double(AState.iterations());
  AState.counters["x_realtime"] = benchmark::Counter(Played, benchmark::Counter::kIsRate);
}

double Least(const std::vector<double>& AValues) {
  return AValues.empty() ? 0.0 : *std::min_element(AValues.begin(), AValues.end());
}
double Most(const std::vector<double>& AValues) {
  return AValues.empty() ? 0.0 : *std::max_element(AValues.begin(), AValues.end());
}

void Repeated(benchmark::internal::Benchmark* ABench) {
  ABench->Repetitions(5)
      ->ComputeStatistics("min", Least)
      ->ComputeStatistics("max", Most)
      ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_FloorFrame)->Apply(Repeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Visualization)
    ->DenseRange(1, 5)
    ->Iterations(1)
    ->Apply(Repeated)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
