// One draw tick of each figure over the whole screen: compose on ScreenBitmap, then present it,
// which is the window's paint into what the screen receives (the offscreen platform's backing
// store, a Format_RGB32 image like the X server's shared-memory image). Beside it, in the same
// run, the physical floor: a fill of the frame written for speed (memset, or SSE2 stores: take
// the faster) plus memcpy of it into an image of the same size. The canvas's own fill is set
// beside the bare fills, the grid's ticks without a new frame beside a memcpy of the frame.
// "presented" counts the pixels the window painted per tick. The machine's load drifts, so compare
// medians of interleaved repetitions:
//   build/bench/bench_figures --benchmark_enable_random_interleaving=true
//     --benchmark_repetitions=10 --benchmark_report_aggregates_only=true   (one line)
#include "figures/ScreenBitmap.h"
#include "figures/TDrawGrid.h"
#include "figures/TDrawImage.h"
#include "figures/TDrawIntro.h"
#include "figures/TDrawPlane.h"
#include "figures/TDrawPolygon.h"
#include "figures/TDrawRectangle.h"
#include "figures/TFigureWindow.h"
#include "platform/fake/TFakePlatform.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <emmintrin.h>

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

// Pixels the figure windows painted since the last look.
class TPaintCounter : public QObject {
public:
  std::int64_t Pixels = 0;

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Paint && qobject_cast<TFigureWindow*>(AWatched)) {
      const QRect R = static_cast<QPaintEvent*>(AEvent)->rect();
      Pixels += std::int64_t(R.width()) * R.height();
    }
    return false;
  }
};
TPaintCounter* Paints = nullptr;

// The window paints what the tick asked it to show, as the event loop would next.
void Present() {
  QCoreApplication::processEvents();
}

void SetCounters(benchmark::State& AState, const TScreen& AScreen) {
  const double Ticks = double(AState.iterations());
  AState.SetItemsProcessed(std::int64_t(AState.iterations()) * AScreen.W() * AScreen.H());
  AState.counters["presented"] = double(Paints->Pixels) / std::max(Ticks, 1.0);
  Paints->Pixels = 0;
}

// What the screen receives: an image of the frame's size in the backing store's format.
QImage Received(const TScreen& AScreen) {
  return QImage(AScreen.W(), AScreen.H(), QImage::Format_RGB32);
}

// The two fills written for speed that the floor takes the faster of: glibc's memset (string
// stores on this machine) and a plain loop of aligned 16-byte SSE2 stores, which keeps a frame
// that fits the caches there for the copy after it.
void MemsetFill(std::uint32_t* APixels, std::size_t ACount, int AValue) {
  std::memset(APixels, AValue & 0xFF, ACount * 4);
}
void Sse2Fill(std::uint32_t* APixels, std::size_t ACount, int AValue) {
  const __m128i V = _mm_set1_epi32(AValue);
  std::size_t I = 0;
  for (; I + 16 <= ACount; I += 16) {
    _mm_store_si128(reinterpret_cast<__m128i*>(APixels + I), V);
    _mm_store_si128(reinterpret_cast<__m128i*>(APixels + I + 4), V);
    _mm_store_si128(reinterpret_cast<__m128i*>(APixels + I + 8), V);
    _mm_store_si128(reinterpret_cast<__m128i*>(APixels + I + 12), V);
  }
  for (; I < ACount; ++I) {
    APixels[I] = std::uint32_t(AValue);
  }
}

template <void (*AFill)(std::uint32_t*, std::size_t, int)>
void BM_FloorFillAndCopy(benchmark::State& AState) {
  TScreen Screen(AState);
  QImage Target = Received(Screen);
  const std::size_t Pixels = std::size_t(Screen.W()) * std::size_t(Screen.H());
  int Value = 0;
  for (auto _ : AState) {
    AFill(ScreenBitmap->ScanLine(0), Pixels, ++Value);
    std::memcpy(Target.bits(), ScreenBitmap->ScanLine(0), Pixels * 4);
    benchmark::ClobberMemory();
  }
  SetCounters(AState, Screen);
}

template <void (*AFill)(std::uint32_t*, std::size_t, int)>
void BM_FloorFill(benchmark::State& AState) {
  TScreen Screen(AState);
  const std::size_t Pixels = std::size_t(Screen.W()) * std::size_t(Screen.H());
  int Value = 0;
  for (auto _ : AState) {
    AFill(ScreenBitmap->ScanLine(0), Pixels, ++Value);
    benchmark::ClobberMemory();
  }
  SetCounters(AState, Screen);
}

void BM_FloorCopy(benchmark::State& AState) {
  TScreen Screen(AState);
  QImage Target = Received(Screen);
  const std::size_t Bytes = std::size_t(Screen.W()) * std::size_t(Screen.H()) * 4;
  for (auto _ : AState) {
    std::memcpy(Target.bits(), ScreenBitmap->ScanLine(0), Bytes);
    benchmark::ClobberMemory();
  }
  SetCounters(AState, Screen);
}

// The fill alone, as the canvas does it (FillRect over the screen), beside the bare fills.
void BM_CanvasFill(benchmark::State& AState) {
  TScreen Screen(AState);
  TCanvas& Canvas = ScreenBitmap->Canvas();
  const TRect All{0, 0, Screen.W(), Screen.H()};
  TColor Color = 0;
  for (auto _ : AState) {
    Canvas.Brush.Color = Color++ & 0xFFFFFF;
    Canvas.FillRect(All);
    benchmark::ClobberMemory();
  }
  SetCounters(AState, Screen);
}

void BM_Rectangle(benchmark::State& AState) {
  TScreen Screen(AState);
  TDrawRectangle Fig;
  Fig.SetCoord(0, 0, Screen.W(), Screen.H());
  Fig.SetProperties(Red, Blue, 1, 100000, 1, int(AState.range(2)), false);
  Fig.StartAnimation(30);
  for (auto _ : AState) {
    Fig.TmDrawTimer();
    Present();
    benchmark::ClobberMemory();
  }
  SetCounters(AState, Screen);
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
    Present();
    benchmark::ClobberMemory();
  }
  SetCounters(AState, Screen);
}

void BM_GridCopyOnly(benchmark::State& AState) {
  TScreen Screen(AState);
  TDrawGrid Fig;
  Fig.SetCoord(0, 0, Screen.W(), Screen.H());
  Fig.SetProperties(false, Black, White, 20, 20, 100000, false, false);
  Fig.StartAnimation(30);
  Fig.TmDrawTimer();
  Present();
  for (auto _ : AState) {
    Fig.TmDrawTimer();
    Present();
    benchmark::ClobberMemory();
  }
  SetCounters(AState, Screen);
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
    Present();
    benchmark::ClobberMemory();
  }
  SetCounters(AState, Screen);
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
    Present();
    benchmark::ClobberMemory();
  }
  SetCounters(AState, Screen);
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
    Present();
    benchmark::ClobberMemory();
  }
  SetCounters(AState, Screen);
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
    Present();
    benchmark::ClobberMemory();
  }
  SetCounters(AState, Screen);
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

BENCHMARK(BM_FloorFillAndCopy<MemsetFill>)->Apply(Screens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorFillAndCopy<Sse2Fill>)->Apply(Screens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorCopy)->Apply(Screens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorFill<MemsetFill>)->Apply(Screens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorFill<Sse2Fill>)->Apply(Screens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasFill)->Apply(Screens)->Unit(benchmark::kMicrosecond);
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
  TPaintCounter Counter;
  Paints = &Counter;
  App.installEventFilter(&Counter);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
