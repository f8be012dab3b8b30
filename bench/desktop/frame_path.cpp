// The whole frame path on a real X server: the program's real main window (TForm1 on the desktop
// platform, with its backdrop) plays one training script, from composing on ScreenBitmap to the
// pixels the X server has put on its screen. Prints, per second played, the CPU time of this
// process (the program) and of the X server (its pid given), the intervals of the 30 ms ticks
// (each wake-up by a timer of at most 30 ms while a figure plays), the silences between figures,
// the longest tick gaps with the main thread's time on a CPU, waiting for one and asleep in each,
// the wake-ups per second (voluntary context switches of the main thread and of all threads) and
// the program's peak resident memory. Given the script's course at this screen size (its length
// on the virtual clock, from --check --size), the time played is set beside it.
//   frame_path APPDIR SCRIPT_NUMBER XSERVER_PID [COURSE_SECONDS]
#include "ProcStat.h"
#include "app/TForm1.h"
#include "platform/desktop/TDesktopPlatform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

double OwnCpuSeconds() {
  timespec Now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
  return double(Now.tv_sec) + double(Now.tv_nsec) / 1e9;
}

double MonotonicSeconds() {
  timespec Now{};
  clock_gettime(CLOCK_MONOTONIC, &Now);
  return double(Now.tv_sec) + double(Now.tv_nsec) / 1e9;
}

double Percentile(std::vector<double> AValues, double AShare) {
  if (AValues.empty()) {
    return 0;
  }
  std::sort(AValues.begin(), AValues.end());
  return AValues[std::size_t(AShare * double(AValues.size() - 1))];
}

// The thread's wake-ups so far: the times it went to sleep and was woken (voluntary context
// switches), of the calling thread or of the whole process.
long WakeUps(int AWho) {
  rusage Usage{};
  getrusage(AWho, &Usage);
  return Usage.ru_nvcsw;
}

// Sees every timer event of the application. A tick is a wake-up by a timer of at most 30 ms:
// the timers due then fire together in it (the sequencer's and the figure's), so the ticks form
// one series while a figure plays. A gap is the time
// from one tick to the next while the queue keeps its length (a figure's start is inside one).
// Silences are the stretches of more than two ticks without any tick at all: the pauses between
// figures, labelled by whether the figure changed meanwhile.
class TTickRecorder : public QObject {
public:
  explicit TTickRecorder(const TSequencer& ASequencer) : FSequencer(ASequencer) {
    FClock.start();
    qApp->installEventFilter(this);
  }
  ~TTickRecorder() override { qApp->removeEventFilter(this); }
  std::vector<double> Gaps;
  // Of each gap: the main thread's time on the CPU and waiting for one (the rest it slept: for
  // its timer, or for the X server).
  std::vector<TThreadSched> GapSched;
  std::vector<double> GapEnds; // on the monotonic clock, in s: to find the gap in a profile
  // Of each gap: the figures left in the queue, and which tick of the head figure it holds (1:
  // the figure started in it, 2: its first frame; 0 before its start).
  std::vector<std::size_t> GapsAt;
  std::vector<int> GapTicks;
  std::vector<double> BetweenFigures;
  std::vector<double> Stalls;
  // Where each stall came: the figures left in the queue.
  std::vector<std::size_t> StallsAt;

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AEvent->type() != QEvent::Timer) {
      return false;
    }
    auto* Timer = qobject_cast<QTimer*>(AWatched);
    if (!Timer || Timer->interval() > 30) {
      return false;
    }
    const double Now = double(FClock.nsecsElapsed()) / 1e6;
    const TThreadSched Sched = ThreadSched();
    const std::size_t Left = FSequencer.FigureQueue().size();
    if (FLastAny >= 0 && Left == FLeftAtLast) {
      Gaps.push_back(Now - FLastAny);
      GapSched.push_back(
          {Sched.OnCpuMs - FLastSched.OnCpuMs, Sched.WaitingMs - FLastSched.WaitingMs});
      GapEnds.push_back(MonotonicSeconds());
      GapsAt.push_back(Left);
      GapTicks.push_back(FSequencer.FigureStarted() ? FFigureTicks + 1 : 0);
    }
    if (FLastAny >= 0 && Now - FLastAny > 60) {
      if (Left != FLeftAtLast) {
        BetweenFigures.push_back(Now - FLastAny);
      } else {
        Stalls.push_back(Now - FLastAny);
        StallsAt.push_back(Left);
      }
    }
    FLastAny = Now;
    FLastSched = Sched;
    FLeftAtLast = Left;
    FFigureTicks = FSequencer.FigureStarted() ? FFigureTicks + 1 : 0;
    return false;
  }

private:
  const TSequencer& FSequencer;
  QElapsedTimer FClock;
  double FLastAny = -1;
  TThreadSched FLastSched;
  std::size_t FLeftAtLast = 0;
  int FFigureTicks = 0;
};

} // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: frame_path APPDIR SCRIPT_NUMBER XSERVER_PID [COURSE_SECONDS]\n");
    return 2;
  }
  QApplication App(argc, argv);
  TDesktopPlatform Desktop;
  QApplication::setQuitOnLastWindowClosed(false);
  QString AppDir = QString::fromLocal8Bit(argv[1]);
  if (!AppDir.endsWith(u'/')) {
    AppDir += u'/';
  }
  const int Script = std::atoi(argv[2]);
  const pid_t Server = pid_t(std::atoi(argv[3]));
  const double Course = argc > 4 ? std::atof(argv[4]) : 0;

  // A program folder of its own, whose every script number leads to the chosen script and whose
  // pictures are those of the given folder.
  QTemporaryDir Folder;
  const QString Source = AppDir + QStringLiteral("Script/Script%1.ini").arg(Script);
  QDir(Folder.path()).mkdir(QStringLiteral("Script"));
  for (int N = 1; N <= 5; ++N) {
    if (!QFile::copy(Source, Folder.filePath(QStringLiteral("Script/Script%1.ini").arg(N)))) {
      std::fprintf(stderr, "frame_path: cannot copy %s\n", qPrintable(Source));
      return 1;
    }
  }
  QFile::link(AppDir + QStringLiteral("Image"), Folder.filePath(QStringLiteral("Image")));
  // The main window wired as the program's start wires it, on that folder.
  auto Form = std::make_unique<TForm1>(QStringList{QStringLiteral("/minimize")});
  Form->UseProgramFolder(Folder.path() + u'/', AppDir + QStringLiteral("Options.ini"));
  TForm1* Raw = Form.get();
  Desktop.Messages.SetMessageFilter(
      [Raw](TMessage& AMsg, bool& AHandled) { Raw->ApEv1Message(AMsg, AHandled); });

  // Looks four times a second whether the visualization has ended.
  QEventLoop Loop;
  QTimer Look;
  QObject::connect(&Look, &QTimer::timeout, [&] {
    if (!Form->VisualizationRunning()) {
      Loop.quit();
    }
  });
  TTickRecorder Ticks(*Form->Sequencer());
  const double ServerStart = ProcessCpuSeconds(Server);
  const double CpuStart = OwnCpuSeconds();
  const long MainWakeUpsStart = WakeUps(RUSAGE_THREAD);
  const long WakeUpsStart = WakeUps(RUSAGE_SELF);
  QElapsedTimer Wall;
  Wall.start();
  Form->StartVisualization(TVisualizationStart::Manual);
  Look.start(250);
  Loop.exec();
  const double Played = double(Wall.elapsed()) / 1000.0;
  const double Cpu = OwnCpuSeconds() - CpuStart;
  const double ServerCpu = ProcessCpuSeconds(Server) - ServerStart;
  const double MainWakeUps = double(WakeUps(RUSAGE_THREAD) - MainWakeUpsStart);
  const double AllWakeUps = double(WakeUps(RUSAGE_SELF) - WakeUpsStart);
  const QSize Screen = QGuiApplication::primaryScreen()->size();
  auto Max = [](const std::vector<double>& AValues) {
    return AValues.empty() ? 0.0 : *std::max_element(AValues.begin(), AValues.end());
  };
  if (Course > 0) {
    std::printf("Script%d %dx%d: course at this size %.2f s, played %.2f s (%.3fx)\n", Script,
                Screen.width(), Screen.height(), Course, Played, Played / Course);
  }
  std::printf("Script%d %dx%d: %.1f s played; CPU per second: program %.4f s, X server %.4f s, "
              "both %.4f s; ticks %zu: p50 %.2f ms, p99 %.2f ms, max %.2f ms; between figures %zu "
              "(max %.0f ms), other silences %zu (max %.0f ms); wake-ups per second: main thread "
              "%.1f, all threads %.1f; peak RSS %.1f MiB\n",
              Script, Screen.width(), Screen.height(), Played, Cpu / Played, ServerCpu / Played,
              (Cpu + ServerCpu) / Played, Ticks.Gaps.size(), Percentile(Ticks.Gaps, 0.5),
              Percentile(Ticks.Gaps, 0.99), Max(Ticks.Gaps), Ticks.BetweenFigures.size(),
              Max(Ticks.BetweenFigures), Ticks.Stalls.size(), Max(Ticks.Stalls),
              MainWakeUps / Played, AllWakeUps / Played, PeakRssMiB());
  // The ten longest silences, and where they came.
  std::vector<std::size_t> Order(Ticks.Stalls.size());
  for (std::size_t I = 0; I < Order.size(); ++I) {
    Order[I] = I;
  }
  std::sort(Order.begin(), Order.end(),
            [&](std::size_t A, std::size_t B) { return Ticks.Stalls[A] > Ticks.Stalls[B]; });
  for (std::size_t I = 0; I < std::min<std::size_t>(Order.size(), 10); ++I) {
    std::printf("  silence of %.0f ms with %zu figures left\n", Ticks.Stalls[Order[I]],
                Ticks.StallsAt[Order[I]]);
  }
  // The five longest tick gaps, and where the main thread spent them.
  std::vector<std::size_t> Longest(Ticks.Gaps.size());
  for (std::size_t I = 0; I < Longest.size(); ++I) {
    Longest[I] = I;
  }
  const std::size_t Shown = std::min<std::size_t>(Longest.size(), 5);
  std::partial_sort(Longest.begin(), Longest.begin() + std::ptrdiff_t(Shown), Longest.end(),
                    [&](std::size_t A, std::size_t B) { return Ticks.Gaps[A] > Ticks.Gaps[B]; });
  for (std::size_t I = 0; I < Shown; ++I) {
    const double Gap = Ticks.Gaps[Longest[I]];
    const TThreadSched& Sched = Ticks.GapSched[Longest[I]];
    std::printf("  tick gap of %.1f ms: %.1f ms on a CPU, %.1f ms waiting for a CPU, %.1f ms "
                "asleep; %zu figures left, tick %d of the figure; ended at %.3f s on the monotonic "
                "clock\n",
                Gap, Sched.OnCpuMs, Sched.WaitingMs, Gap - Sched.OnCpuMs - Sched.WaitingMs,
                Ticks.GapsAt[Longest[I]], Ticks.GapTicks[Longest[I]], Ticks.GapEnds[Longest[I]]);
  }
  Desktop.Messages.SetMessageFilter(nullptr);
  return 0;
}
