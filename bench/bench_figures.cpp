// One draw tick of each figure over the whole screen (compose on ScreenBitmap, copy into the
// figure's window surface), beside the physical floor measured in the same run: a plain fill of
// the screen plus a plain copy of it. The grid's ticks without a new frame are set beside a plain
// copy alone. The machine's load drifts, so compare medians of interleaved repetitions:
//   build/bench/bench_figures --benchmark_enable_random_interleaving=true
//     --benchmark_repetitions=10 --benchmark_report_aggregates_only=true   (one line)
#include "figures/ScreenBitmap.h"
#include "figures/TDrawGrid.h"
#include "figures/TDrawImage.h"
#include "figures/TDrawIntro.h"
#include "figures/TDrawPlane.h"
#include "figures/TDrawPolygon.h"
#include "figures/TDrawRectangle.h"
#include "platform/fake/TFakePlatform.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;

QTemporaryDir* PictureDir = nullptr;

// The fake platform at the benchmark's screen size, with ScreenBitmap allocated.
struct TScreen {
  explicit TScreen(const benchmark::State& AState) {
    Fake.Desktop.ScreenSize = {int(AState.range(0)), int(AState.range(1))};
    AllocScreenBitmap(true);
  }
  ~TScreen() { AllocScreenBitmap(false); }
  int W() const { return ScreenBitmap->Width(); }
  int H() const { return ScreenBitmap->Height(); }
  TFakePlatform Fake;
};

void SetPixelCounter(benchmark::State& AState, const TScreen& AScreen) {
  AState.SetItemsProcessed(std::int64_t(AState.iterations()) * AScreen.W() * AScreen.H());
}

void BM_FloorFillAndCopy(benchmark::State& AState) {
  TScreen Screen(AState);
  TBitmap Surface(Screen.W(), Screen.H());
  TCanvas& Canvas = ScreenBitmap->Canvas();
  const TRect All{0, 0, Screen.W(), Screen.H()};
  TColor Color = 0;
  for (auto _ : AState) {
    Canvas.Brush.Color = Color++ & 0xFFFFFF;
    Canvas.FillRect(All);
    Surface.Canvas().StretchCopy(All, *ScreenBitmap, All);
    benchmark::ClobberMemory();
  }
  SetPixelCounter(AState, Screen);
}

void BM_FloorCopy(benchmark::State& AState) {
  TScreen Screen(AState);
  TBitmap Surface(Screen.W(), Screen.H());
  const TRect All{0, 0, Screen.W(), Screen.H()};
  for (auto _ : AState) {
    Surface.Canvas().StretchCopy(All, *ScreenBitmap, All);
    benchmark::ClobberMemory();
  }
  SetPixelCounter(AState, Screen);
}

void BM_Rectangle(benchmark::State& AState) {
  TScreen Screen(AState);
  TDrawRectangle Fig;
  Fig.SetCoord(0, 0, Screen.W(), Screen.H());
  Fig.SetProperties(Red, Blue, 1, 100000, 1, int(AState.range(2)), false);
  Fig.StartAnimation(30);
  for (auto _ : AState) {
    Fig.TmDrawTimer();
    benchmark::ClobberMemory();
  }
  SetPixelCounter(AState, Screen);
}

void BM_GridComposing(benchmark::State& AState) {
  TScreen Screen(AState);
  TDrawGrid Fig;
  Fig.SetCoord(0, 0, Screen.W(), Screen.H());
  Fig.SetProperties(AState.range(2) != 0, Black, White, 20, 20, 100000, false, false);
  Fig.StartAnimation(30);
  for (auto _ : AState) {
    Fig.FramePending = true;
    Fig.TmDrawTimer();
    benchmark::ClobberMemory();
  }
  SetPixelCounter(AState, Screen);
}

void BM_GridCopyOnly(benchmark::State& AState) {
  TScreen Screen(AState);
  TDrawGrid Fig;
  Fig.SetCoord(0, 0, Screen.W(), Screen.H());
  Fig.SetProperties(false, Black, White, 20, 20, 100000, false, false);
  Fig.StartAnimation(30);
  Fig.TmDrawTimer();
  for (auto _ : AState) {
    Fig.TmDrawTimer();
    benchmark::ClobberMemory();
  }
  SetPixelCounter(AState, Screen);
}

void BM_Plane(benchmark::State& AState) {
  TScreen Screen(AState);
  TDrawPlane Fig;
  Fig.SetCoord(0, 0, Screen.W(), Screen.H());
  const int Cell = int(AState.range(2));
  Fig.SetProperties(Red, Blue, Cell, Cell + 400, 100000, 30, 8, false);
  Fig.StartAnimation(30);
  for (auto _ : AState) {
    Fig.TmDrawTimer();
    benchmark::ClobberMemory();
  }
  SetPixelCounter(AState, Screen);
}

void BM_Polygon(benchmark::State& AState) {
  TScreen Screen(AState);
  TDrawPolygon Fig;
  Fig.SetCoord(0, 0, Screen.W(), Screen.H());
  Fig.SetProperties(Black, White, Screen.H() / 4, Screen.H() * 3 / 4, 100000, 1, 100000, 1,
                    int(AState.range(2)), 2, false, true, false);
  Fig.StartAnimation(30);
  for (auto _ : AState) {
    Fig.TmDrawTimer();
    benchmark::ClobberMemory();
  }
  SetPixelCounter(AState, Screen);
}

void BM_Intro(benchmark::State& AState) {
  TScreen Screen(AState);
  TDrawIntro Fig;
  Fig.SetCoord(0, 0, Screen.W(), Screen.H());
  Fig.SetProperties(Black, White, 20, Screen.H() * 3 / 4, 100000, 5, 100000, 1,
                    int(AState.range(2)), 2, 0, false, true, false, false);
  Fig.StartAnimation(30);
  for (auto _ : AState) {
    Fig.TmDrawTimer();
    benchmark::ClobberMemory();
  }
  SetPixelCounter(AState, Screen);
}

// The picture of the training scripts' size, stretched over the screen.
void BM_Image(benchmark::State& AState) {
  TScreen Screen(AState);
  TDrawImage Fig;
  Fig.SetCoord(0, 0, Screen.W(), Screen.H());
  Fig.SetProperties(PictureDir->filePath(QStringLiteral("Picture.jpg")), 100000, false);
  Fig.StartAnimation(30);
  for (auto _ : AState) {
    Fig.TmDrawTimer();
    benchmark::ClobberMemory();
  }
  SetPixelCounter(AState, Screen);
}

void Screens(benchmark::internal::Benchmark* ABench) {
  ABench->Args({1920, 1080})->Args({3840, 2160});
}
// Third argument: the figure's mode (or stripe direction, or cell size).
void ScreensAndModes(benchmark::internal::Benchmark* ABench, std::initializer_list<int> AModes) {
  for (int Mode : AModes) {
    ABench->Args({1920, 1080, Mode})->Args({3840, 2160, Mode});
  }
}

BENCHMARK(BM_FloorFillAndCopy)->Apply(Screens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorCopy)->Apply(Screens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rectangle)->Apply([](auto* B) {
                         ScreensAndModes(B, {0, 1, 2});
                       }) -> Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridComposing)->Apply([](auto* B) {
                             ScreensAndModes(B, {0, 1});
                           }) -> Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridCopyOnly)->Apply(Screens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Plane)->Apply([](auto* B) {
                     ScreensAndModes(B, {4, 40});
                   }) -> Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Polygon)->Apply([](auto* B) {
                       ScreensAndModes(B, {0, 1});
                     }) -> Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Intro)->Apply([](auto* B) {
                     ScreensAndModes(B, {0, 1});
                   }) -> Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Image)->Apply(Screens)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  QTemporaryDir Dir;
  PictureDir = &Dir;
  QImage Picture(1920, 1200, QImage::Format_RGB32);
  for (int Y = 0; Y < Picture.height(); ++Y) {
    for (int X = 0; X < Picture.width(); ++X) {
      Picture.setPixel(X, Y, qRgb(X & 0xFF, Y & 0xFF, (X ^ Y) & 0xFF));
    }
  }
  Picture.save(Dir.filePath(QStringLiteral("Picture.jpg")), "JPEG", 90);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
