// A whole visualization of each shipped training script on the virtual clock at 1920 x 1080, as
// fast as the machine composes and presents it (each window's paint into the offscreen
// platform's backing store, as the event loop does it after a tick): frames per second (one
// frame per 30 ms draw tick while a figure plays) beside the physical floor in the same run, a
// memset plus a memcpy of a full-screen frame. Figures smaller than the screen make a frame
// cheaper than the floor's. Then the two single UI-thread steps that grow with a script's length,
// at the largest script allowed (MaxScriptSections figures): its load as a visualization starts,
// and the stop tick that ends it with every figure still queued; beside them their floor, the
// parse of the same text into its outline. Five repetitions of each; min, median and max of them:
//   build/bench/bench_visualization --benchmark_enable_random_interleaving=true
#include "figures/ScreenBitmap.h"
#include "platform/TIniText.h"
#include "platform/fake/TFakePlatform.h"
#include "script/ScriptLoader.h"
#include "script/TSequencer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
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

// A script of as many sections as allowed: the settings and figures of a minute each.
QByteArray LargestScript() {
  QByteArray Text = "[Settings]\nObjectType=7\nBackColor=1056832\nSmallPause=0\n";
  for (int N = 1; N < MaxScriptSections; ++N) {
    Text += "\n[Still" + QByteArray::number(N) +
            "]\nObjectType=5\nLeft=312\nTop=184\nRight=712\nBottom=584\nTmSizeStep=60000\n";
  }
  return Text;
}

QString WriteScript(const QTemporaryDir& ADir, const QByteArray& AText) {
  const QString Path = ADir.filePath(QStringLiteral("Script.ini"));
  QFile File(Path);
  if (!File.open(QIODevice::WriteOnly) || File.write(AText) != AText.size()) {
    std::abort();
  }
  return Path;
}

void BM_FloorParseLargestScript(benchmark::State& AState) {
  const QByteArray Text = LargestScript();
  for (auto _ : AState) {
    const TIniText Parsed(Text);
    benchmark::DoNotOptimize(Parsed.Outline().Sections.size());
  }
}

void BM_LoadLargestScript(benchmark::State& AState) {
  QTemporaryDir Dir;
  const QString Path = WriteScript(Dir, LargestScript());
  TFakePlatform Fake;
  Fake.Desktop.ScreenSize = {ScreenWidth, ScreenHeight};
  for (auto _ : AState) {
    // Each load a fresh read of the file, as a visualization's start is.
    TIniStore Store;
    IProfileFiles* Saved = Platform().Profiles;
    Platform().Profiles = &Store;
    TLoadedScript Loaded = LoadScript(Path, Dir.path() + u'/', nullptr);
    benchmark::DoNotOptimize(Loaded.Figures.size());
    AState.PauseTiming();
    Loaded = TLoadedScript();
    Platform().Profiles = Saved;
    AState.ResumeTiming();
  }
}

void BM_StopLargestScript(benchmark::State& AState) {
  QTemporaryDir Dir;
  const QString Path = WriteScript(Dir, LargestScript());
  TFakePlatform Fake;
  Fake.Desktop.ScreenSize = {ScreenWidth, ScreenHeight};
  TSequencer Sequencer(Dir.path() + u'/', Dir.path() + u'/', nullptr);
  for (auto _ : AState) {
    AState.PauseTiming();
    Sequencer.StartScript(Path);
    Fake.Advance(60); // the first figure plays
    Sequencer.RequestStop(TVisualizationEnd::Escape);
    AState.ResumeTiming();
    Fake.Advance(30); // the stop tick
    AState.PauseTiming();
    if (Sequencer.VisualizationRunning()) {
      std::abort();
    }
    AState.ResumeTiming();
  }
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
BENCHMARK(BM_FloorParseLargestScript)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargestScript)->Iterations(3)->Apply(Repeated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopLargestScript)->Iterations(3)->Apply(Repeated)->Unit(benchmark::kMillisecond);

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
