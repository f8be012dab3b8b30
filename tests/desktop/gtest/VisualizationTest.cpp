// Whole visualizations of the shipped training scripts on a real X server: the backdrop covers
// the screen, the figures reach it, Esc stops a visualization, and the desktop comes back.
// Each script takes a minute or more of real time, so the tests are disabled here and run one
// per ctest entry from tests/desktop/engine_visualization*.sh. They also print what a
// visualization costs: CPU per second played and the spread of the 30 ms ticks.
#include "PlatformTestSupport.h"
#include "figures/ScreenBitmap.h"
#include "figures/TFigureWindow.h"
#include "script/TFmBackGround.h"
#include "script/TSequencer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr QRgb StandInColour = 0xFF008080;

QImage GrabScreen() {
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
      QImage::Format_RGB32);
}

QRgb ToRgb(TColor AColor) {
  return qRgb(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor));
}

double CpuSeconds() {
  timespec Now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
  return double(Now.tv_sec) + double(Now.tv_nsec) / 1e9;
}

int StatedLimitMs(const QString& AScript) {
  QFile File(AScript);
  if (!File.open(QIODevice::ReadOnly)) {
    return 0;
  }
  const QRegularExpressionMatch Match =
      QRegularExpression(QStringLiteral("^; Plays for at most (\\d+) seconds"),
                         QRegularExpression::MultilineOption)
          .match(QString::fromUtf8(File.readAll()));
  return Match.hasMatch() ? Match.captured(1).toInt() * 1000 : 0;
}

// Sees every timer event of the application and keeps the gaps between two ticks of the same
// 30 ms timer: the draw ticks of the figures and the sequencer's own tick.
class TTickRecorder : public QObject {
public:
  TTickRecorder() {
    FClock.start();
    qApp->installEventFilter(this);
  }
  ~TTickRecorder() override { qApp->removeEventFilter(this); }
  std::vector<double> Gaps;

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Timer) {
      const auto* Timer = qobject_cast<QTimer*>(AWatched);
      // Each tick starts the timer afresh for what is left of the period: 30 ms or a little less.
      if (Timer && Timer->interval() > 20 && Timer->interval() <= 30) {
        const double Now = double(FClock.nsecsElapsed()) / 1e6;
        auto It = FLast.find(Timer);
        // A gap of more than a few ticks is a timer started afresh, not a late tick.
        if (It != FLast.end() && Now - It->second < 300) {
          Gaps.push_back(Now - It->second);
        }
        FLast[Timer] = Now;
      }
    }
    return false;
  }

private:
  QElapsedTimer FClock;
  std::map<const QTimer*, double> FLast;
};

// Like WaitFor, but sleeps in the event loop between looks, so that the CPU time measured is the
// visualization's and not the waiting's.
bool WaitCalmly(const std::function<bool()>& APredicate, int ALimitMs) {
  QElapsedTimer Clock;
  Clock.start();
  bool Held = APredicate();
  if (Held) {
    return true;
  }
  QEventLoop Loop;
  QTimer Poll;
  Poll.setInterval(20);
  QObject::connect(&Poll, &QTimer::timeout, [&] {
    Held = APredicate();
    if (Held || Clock.elapsed() > ALimitMs) {
      Loop.quit();
    }
  });
  Poll.start();
  Loop.exec();
  return Held;
}

double Percentile(std::vector<double> AValues, double AShare) {
  if (AValues.empty()) {
    return 0;
  }
  std::sort(AValues.begin(), AValues.end());
  const auto Index = std::size_t(AShare * double(AValues.size() - 1));
  return AValues[Index];
}

// The visible figure windows, if any.
std::vector<TFigureWindow*> ShownFigureWindows() {
  std::vector<TFigureWindow*> Result;
  for (QWidget* Widget : QApplication::topLevelWidgets()) {
    if (auto* Window = qobject_cast<TFigureWindow*>(Widget); Window && Window->isVisible()) {
      Result.push_back(Window);
    }
  }
  return Result;
}

class VisualizationOnScreen : public ::testing::Test {
protected:
  VisualizationOnScreen() {
    ShotDir = qEnvironmentVariable("MV_SHOTS");
    // A window of a known colour stands for the user's desktop.
    StandIn.setWindowTitle(QStringLiteral("StandIn"));
    QPalette Palette = StandIn.palette();
    Palette.setColor(QPalette::Window, QColor::fromRgb(StandInColour));
    StandIn.setPalette(Palette);
    StandIn.setAutoFillBackground(true);
    StandIn.setGeometry(100, 100, 400, 300);
    StandIn.show();
    Desktop().Messages.SetMessageFilter([this](TMessage& AMsg, bool&) {
      if (AMsg.Msg == WM_KEYDOWN && AMsg.WParam == VK_ESCAPE) {
        ++EscapesSeen;
        Sequencer.RequestStop();
      }
    });
  }
  ~VisualizationOnScreen() override {
    Desktop().Messages.SetMessageFilter(nullptr);
    if (Sequencer.VisualizationRunning()) {
      Sequencer.RequestStop();
      WaitFor([this] { return !Sequencer.VisualizationRunning(); }, WaitLimitMs);
    }
  }

  // Every script number leads to script AScript of the program folder.
  void UseScript(int AScript) {
    const QString Source = TestAppDir() + QStringLiteral("Script/Script%1.ini").arg(AScript);
    Limit = StatedLimitMs(Source);
    for (int N = 1; N <= 5; ++N) {
      ASSERT_TRUE(QFile::copy(Source, Scripts.filePath(QStringLiteral("Script%1.ini").arg(N))));
    }
    ASSERT_GT(Limit, 0);
  }

  // The shots stay in the test's folder (MV_SHOTS), made if need be, so that a failed run can be
  // looked at afterwards.
  void Save(const QImage& AShot, const QString& AName) {
    if (!ShotDir.isEmpty() && QDir().mkpath(ShotDir)) {
      AShot.save(ShotDir + u'/' + AName + QStringLiteral(".png"));
    }
  }
  void TearDown() override {
    if (HasFailure()) {
      Save(GrabScreen(), QStringLiteral("failed"));
    }
  }

  bool StandInShows() { return GrabScreen().pixel(StandIn.geometry().center()) == StandInColour; }

  // The X input focus is on the backdrop or on a figure's window.
  bool KeyboardWithVisualization() {
    const WId Focus =
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).toULongLong();
    const std::vector<TFigureWindow*> Figures = ShownFigureWindows();
    return Focus != 0 &&
           (Focus == Backdrop.winId() ||
            std::any_of(Figures.begin(), Figures.end(),
                        [Focus](TFigureWindow* AWindow) { return AWindow->winId() == Focus; }));
  }

  void Play(int AScript);

  QString ShotDir;
  QTemporaryDir Scripts;
  int Limit = 0;
  int EscapesSeen = 0;
  QWidget StandIn;
  TSequencer Sequencer{Scripts.path() + u'/', TestAppDir() + QStringLiteral("Image/"), nullptr};
  TFmBackGround& Backdrop = Sequencer.FmBackGround();
};

void VisualizationOnScreen::Play(int AScript) {
  UseScript(AScript);
  ASSERT_TRUE(WaitFor([this] { return StandInShows(); }, WaitLimitMs))
      << "the stand-in never showed";
  const QSize Screen = QGuiApplication::primaryScreen()->size();

  TTickRecorder Ticks;
  const double CpuStart = CpuSeconds();
  QElapsedTimer Wall;
  Wall.start();
  Sequencer.StartVisualization();
  ASSERT_TRUE(Sequencer.HasBackColor());
  const QRgb Back = ToRgb(Sequencer.BackColor());

  bool PauseChecked = false;
  int FiguresSeen = 0;
  std::size_t LastQueue = Sequencer.FigureQueue().size() + 1;
  qint64 HeadStartedAt = -1;
  double SamplingCpu = 0; // the screenshots' share, taken off the visualization's cost
  const bool Ended = WaitCalmly(
      [&] {
        const double SampleStart = CpuSeconds();
        struct TAddCpu {
          double& Total;
          double Start;
          ~TAddCpu() { Total += CpuSeconds() - Start; }
        } AddCpu{SamplingCpu, SampleStart};
        if (!Sequencer.VisualizationRunning()) {
          return true;
        }
        if (!Sequencer.FigureStarted()) {
          HeadStartedAt = -1;
        } else if (Sequencer.FigureQueue().size() != LastQueue) {
          LastQueue = Sequencer.FigureQueue().size();
          HeadStartedAt = Wall.elapsed();
        }
        // A second into each figure, its window shows on the screen over the backdrop.
        if (HeadStartedAt >= 0 && Wall.elapsed() - HeadStartedAt > 1000) {
          HeadStartedAt = -1;
          const std::vector<TFigureWindow*> Windows = ShownFigureWindows();
          if (!Windows.empty()) {
            const QImage Shot = GrabScreen();
            const QRect Area = Windows.front()->geometry().intersected(Shot.rect());
            int Differ = 0;
            for (int Y = Area.top(); Y <= Area.bottom(); Y += 7) {
              for (int X = Area.left(); X <= Area.right(); X += 7) {
                Differ += Shot.pixel(X, Y) != Back ? 1 : 0;
              }
            }
            EXPECT_GT(Differ, 0) << "figure " << FiguresSeen + 1 << " does not show";
            Save(Shot, QStringLiteral("script%1-figure%2").arg(AScript).arg(++FiguresSeen));
          }
        }
        // In the first pause between figures only the backdrop is left, over the whole screen.
        if (!PauseChecked && Sequencer.TmPause.Enabled()) {
          PauseChecked = true;
          const QPoint Probes[] = {QPoint(0, 0),
                                   QPoint(Screen.width() - 1, 0),
                                   QPoint(0, Screen.height() - 1),
                                   QPoint(Screen.width() - 1, Screen.height() - 1),
                                   StandIn.geometry().center(),
                                   QPoint(Screen.width() / 2, 40)};
          const auto OnlyBackdrop = [&](const QImage& AShot) {
            return std::all_of(std::begin(Probes), std::end(Probes),
                               [&](QPoint AAt) { return AShot.pixel(AAt) == Back; });
          };
          // The hidden figure's window leaves the screen once the server has redrawn under it.
          QImage Shot = GrabScreen();
          while (!OnlyBackdrop(Shot) && Sequencer.TmPause.Enabled()) {
            Spin(20);
            Shot = GrabScreen();
          }
          EXPECT_EQ(Shot.size(), Screen);
          for (QPoint At : Probes) {
            EXPECT_EQ(Shot.pixel(At), Back) << At.x() << "," << At.y();
          }
          Save(Shot, QStringLiteral("script%1-pause").arg(AScript));
        }
        return false;
      },
      Limit + 30000);
  const double Played = double(Wall.elapsed()) / 1000.0;
  const double Cpu = CpuSeconds() - CpuStart - SamplingCpu;
  ASSERT_TRUE(Ended) << "still playing after " << Limit + 30000 << " ms";
  EXPECT_TRUE(PauseChecked);
  EXPECT_GE(FiguresSeen, 5);
  std::printf("Script%d: %.1f s played, CPU %.3f s per second, ticks %zu, p50 %.2f ms, p99 "
              "%.2f ms, max %.2f ms\n",
              AScript, Played, Cpu / Played, Ticks.Gaps.size(), Percentile(Ticks.Gaps, 0.5),
              Percentile(Ticks.Gaps, 0.99), Percentile(Ticks.Gaps, 1.0));
  std::fflush(stdout);

  // The desktop is back as it was.
  EXPECT_EQ(ScreenBitmap, nullptr);
  EXPECT_FALSE(Backdrop.isVisible());
  EXPECT_TRUE(ShownFigureWindows().empty());
  EXPECT_TRUE(WaitFor([this] { return StandInShows(); }, WaitLimitMs));

  // Esc in the middle of the next run stops it within a few ticks (or at the end of a pause).
  // The key goes where the window manager has put the keyboard: wait until that is the backdrop
  // or a figure, as a user would see it come up before pressing Esc. On a loaded machine the
  // window manager can take a while to hand it over, and a key sent before is the stand-in's.
  Sequencer.StartVisualization();
  ASSERT_TRUE(WaitFor([this] { return !ShownFigureWindows().empty(); }, WaitLimitMs));
  Spin(1500);
  ASSERT_TRUE(WaitFor([this] { return KeyboardWithVisualization(); }, WaitLimitMs))
      << "the keyboard stayed with "
      << RunTool(QStringLiteral("xdotool"),
                 {QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")})
             .toStdString();
  const std::size_t Left = Sequencer.FigureQueue().size();
  Save(GrabScreen(), QStringLiteral("script%1-before-esc").arg(AScript));
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
  EXPECT_TRUE(WaitFor([this] { return !Sequencer.VisualizationRunning(); },
                      int(Left) * 30 + Sequencer.SmallPause() + 2000))
      << "Esc did not stop the visualization; the keyboard is with "
      << RunTool(QStringLiteral("xdotool"),
                 {QStringLiteral("getwindowfocus"), QStringLiteral("getwindowname")})
             .toStdString();
  EXPECT_GE(EscapesSeen, 1);
  EXPECT_TRUE(WaitFor([this] { return StandInShows(); }, WaitLimitMs));
  Save(GrabScreen(), QStringLiteral("script%1-after").arg(AScript));
}

TEST_F(VisualizationOnScreen, DISABLED_Script1) {
  Play(1);
}
TEST_F(VisualizationOnScreen, DISABLED_Script2) {
  Play(2);
}
TEST_F(VisualizationOnScreen, DISABLED_Script3) {
  Play(3);
}
TEST_F(VisualizationOnScreen, DISABLED_Script4) {
  Play(4);
}
TEST_F(VisualizationOnScreen, DISABLED_Script5) {
  Play(5);
}

} // namespace
