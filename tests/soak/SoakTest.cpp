// Seven virtual days of the real main window in automatic mode: a visualization every 15
// minutes (one day waiting for the user to be idle, with the user busy now and then), an eye
// test every hour, the settings saved every three hours, and pauses and stops at random from
// a fixed seed. After each day nothing of a visualization or a test is left (timers, windows,
// the drawing surface, figures, file handles), the heap does not grow from the second day on,
// and every start came within 2 ms of the moment the schedule gives.
#include "SoakScripts.h"
#include "app/TForm1.h"
#include "app/TRadioGroup.h"
#include "eyetest/TEyeTestPage.h"
#include "figures/ScreenBitmap.h"
#include "history/THistoryStore.h"
#include "platform/fake/TFakePlatform.h"
#include "support/FindControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>
#include <random>

namespace {

constexpr std::int64_t Second = 1000;
constexpr std::int64_t Minute = 60 * Second;
constexpr std::int64_t Hour = 60 * Minute;
constexpr std::int64_t Day = 24 * Hour;
constexpr std::int64_t Interval = 15 * Minute; // "StartInterval" 0
constexpr int IdleDay = 3;                     // the day (from 0) with "Priority" 1
constexpr unsigned DoubleClick = 0x203;        // the tray callback's WM_LBUTTONDBLCLK
constexpr TWindowHandle OtherAppWindow = 0x7700001;

std::size_t OpenFiles() {
  return std::size_t(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files).size());
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator, which replaces malloc's, counts what is held.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// Bytes the program holds on the heap.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

class SoakTest : public ::testing::Test {
protected:
  TFakePlatform Fake;
  QTemporaryDir Dir;
  std::unique_ptr<TForm1> Form;
  std::mt19937 Rng{20261224};

  // A mouse event on the tray icon, as its callback message brings it to the window.
  void Tray(std::intptr_t AMouseEvent) {
    Form->WindowProc({Form->Handle(), TTrayMenu::CallbackMessage, 1, AMouseEvent});
  }

  // What the test saw, from the clock's message drain, which runs before every timer tick.
  struct TRun {
    std::int64_t Start = 0;
    std::int64_t End = -1;
  };
  std::vector<TRun> Runs;
  std::vector<std::int64_t> ArmedAt; // every moment the interval began to count anew
  std::int64_t IdleAt = -1;          // when the activity sample last found the user idle
  bool WasRunning = false;
  bool WasIdle = false;
  bool WasWaiting = false;       // the idle poll was running at the last look
  std::vector<std::string> Late; // starts that came off their planned moment

  // Actions the test takes at given moments.
  std::int64_t PauseAt = -1;
  std::int64_t ResumeAt = -1;
  std::int64_t StopAt = -1;

  std::int64_t Now() const { return Fake.Clock.Now(); }
  bool Running() const { return Form->VisualizationRunning(); }

  void SetUp() override {
    QDir(Dir.path()).mkpath(QStringLiteral("Script"));
    QDir(Dir.path()).mkpath(QStringLiteral("Image"));
    QImage Picture(64, 48, QImage::Format_RGB32);
    Picture.fill(QColor(90, 120, 150));
    ASSERT_TRUE(Picture.save(Dir.filePath(QStringLiteral("Image/Soak.jpg")), "JPG"));
    for (int N = 1; N <= 5; ++N) {
      QFile File(Dir.filePath(QStringLiteral("Script/Script%1.ini").arg(N)));
      ASSERT_TRUE(File.open(QIODevice::WriteOnly));
      File.write(SoakScripts[N - 1]);
    }
    TIniFile Options(Dir.filePath(QStringLiteral("Options.ini")));
    Options.WriteInteger(QStringLiteral("Options"), QStringLiteral("StartInterval"), 0);
    Fake.Desktop.ScreenSize = {320, 240};
    Fake.Desktop.Cursor = {100, 100};
    Fake.Desktop.Foreground = OtherAppWindow;
    Fake.Desktop.Executable = Dir.filePath(QStringLiteral("mirovale"));
    const auto Drain = Fake.Clock.DrainMessages;
    Fake.Clock.DrainMessages = [this, Drain] {
      Drain();
      if (Form) {
        Observe();
      }
    };
  }

  void TearDown() override { Form.reset(); }

  void Observe() {
    const bool IsRunning = Running();
    if (IsRunning && !WasRunning) {
      CheckStart(Now());
      Runs.push_back({Now(), -1});
    } else if (!IsRunning && WasRunning) {
      Runs.back().End = Now();
    }
    WasRunning = IsRunning;
    if (Form->UserIdle() && !WasIdle) {
      IdleAt = Now();
    }
    WasIdle = Form->UserIdle();
    WasWaiting = Form->Scheduler().WaitingForIdle();
  }

  // The latest tick of the interval timer at or before AAt, by the moments it was armed.
  std::int64_t TickBefore(std::int64_t AAt) const {
    const std::int64_t Armed = *std::prev(std::upper_bound(ArmedAt.begin(), ArmedAt.end(), AAt));
    return Armed + (AAt - Armed) / Interval * Interval;
  }

  void CheckStart(std::int64_t AStart) {
    std::int64_t Planned = 0;
    if (!WasWaiting) {
      // The tick, the two minimise commands, 1.5 s of blocked thread, the start.
      Planned = TickBefore(AStart - 1500) + 1500;
    } else {
      // The tick began the idle wait; the start comes at the first 100 ms poll after the
      // sample that found the user idle, and the interval counts anew from there.
      const std::int64_t Tick = TickBefore(AStart);
      const std::int64_t From = std::max(IdleAt, Tick);
      Planned = Tick + ((From - Tick) / 100 + 1) * 100;
      ArmedAt.push_back(AStart);
    }
    if (std::abs(AStart - Planned) > 2) {
      Late.push_back("start at " + std::to_string(AStart) + " ms, planned " +
                     std::to_string(Planned));
    }
    // Now and then the user pauses the visualization for a while or stops it.
    std::uniform_int_distribution<int> Percent(0, 99);
    const int Roll = Percent(Rng);
    if (Roll < 20) {
      PauseAt = AStart + std::uniform_int_distribution<std::int64_t>(300, 5000)(Rng);
      ResumeAt = PauseAt + std::uniform_int_distribution<std::int64_t>(Second, 20 * Minute)(Rng);
    } else if (Roll < 35) {
      StopAt = AStart + std::uniform_int_distribution<std::int64_t>(300, 6000)(Rng);
    }
  }

  // Moves the clock to AAt, taking the test's due actions on the way.
  void RunUntil(std::int64_t AAt) {
    while (Now() < AAt) {
      std::int64_t Next = AAt;
      for (const std::int64_t At : {PauseAt, ResumeAt, StopAt}) {
        if (At > Now()) {
          Next = std::min(Next, At);
        }
      }
      Fake.Advance(Next - Now());
      if (Now() == PauseAt) {
        if (Running() && !Form->VisualizationPaused()) {
          Tray(DoubleClick);
        }
        PauseAt = -1;
      }
      if (Now() == ResumeAt) {
        if (Running() && Form->VisualizationPaused()) {
          Tray(DoubleClick);
        }
        ResumeAt = -1;
      }
      if (Now() == StopAt) {
        Form->RequestStop(TVisualizationEnd::Stop);
        StopAt = -1;
      }
    }
  }

  // An eye test of twenty tasks, answered a third of a second apart, unless a tick of the
  // interval timer or the idle poll would fall inside it (the test blocks 100 ms per task).
  void EyeTest(int AType) {
    const std::int64_t NextTick = TickBefore(Now()) + Interval;
    if (NextTick - Now() < 40 * Second || Form->Scheduler().WaitingForIdle()) {
      return;
    }
    TEyeTestPage& Page = Form->EyeTestPage();
    Page.CBTestType->setCurrentIndex(AType);
    Page.BtStartTestClick();
    ASSERT_TRUE(Page.TestRunning);
    // Mostly right answers, now and then a wrong one; one test in ten is stopped half way.
    std::uniform_int_distribution<int> Percent(0, 99);
    const bool StopHalfWay = Percent(Rng) < 10;
    for (int Click = 0; Click < 80 && Page.TestRunning; ++Click) {
      RunUntil(Now() + 300);
      if (StopHalfWay && Page.TaskNo == 10) {
        Page.BtStopTestClick();
        break;
      }
      const int Panel = Percent(Rng) < 80 ? Page.OddPanel : Page.OddPanel % 4 + 1;
      switch (Panel) {
      case 1:
        Page.Pn1Click();
        break;
      case 2:
        Page.Pn2Click();
        break;
      case 3:
        Page.Pn3Click();
        break;
      default:
        Page.Pn4Click();
        break;
      }
    }
    EXPECT_FALSE(Page.TestRunning);
  }

  // Saves the Options page with the default colours switched and the day's priority.
  void Save(int APriority) {
    Find<QCheckBox>(*Form, "ChkBDefaultColor")->click();
    Find<TRadioGroup>(*Form, "RGPriority")->Item(APriority)->click();
    Form->BtApplyClick();
    ArmedAt.push_back(Now());
  }

  // The user works from the start of each hour for a random stretch, seen through the hook.
  void WorkFor(std::int64_t ALength) {
    const std::int64_t Until = Now() + ALength;
    while (Now() + 20 * Second < Until) {
      Fake.Hook.ReportActivity();
      RunUntil(Now() + 20 * Second);
    }
  }

  // Lets a running visualization, a pause or an idle wait come to its end.
  void Settle() {
    PauseAt = StopAt = -1;
    if (Running() && Form->VisualizationPaused()) {
      Tray(DoubleClick);
    }
    ResumeAt = -1;
    const std::int64_t Limit = Now() + 10 * Minute;
    while ((Running() || Form->Scheduler().WaitingForIdle()) && Now() < Limit) {
      RunUntil(Now() + Second);
    }
    DispatchEvents();
  }

  // What the program's event loop would have done meanwhile: window-system events (a figure
  // window asks to be activated on every frame), repaints, deferred deletes.
  static void DispatchEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(SoakTest, AWeekOfVisualizationsAndEyeTestsLeavesNothingBehind) {
  // A history from earlier runs: the program holds its file open from the start.
  ASSERT_TRUE(THistoryStore(Dir.filePath(QStringLiteral("history.sqlite"))).Open().Opened);
  Form = std::make_unique<TForm1>(QStringList{QStringLiteral("/minimize")});
  Form->FormCreate();
  ArmedAt.push_back(Now());
  RunUntil(50); // every later save falls between two activity samples' milliseconds
  Save(0);
  Fake.Dialogs.Shown.clear(); // the missing tray icon file
  DispatchEvents();
  const std::size_t Timers = Fake.Clock.ArmedCount();
  const std::size_t Windows = std::size_t(QApplication::topLevelWidgets().size());
  const std::size_t Files = OpenFiles();
  std::vector<std::size_t> Heap;
  std::size_t RunsBefore = 0;
  Runs.reserve(7 * 24 * 4 + 16);
  ArmedAt.reserve(7 * 24 * 4 + 16);

  for (int DayNo = 0; DayNo < 7; ++DayNo) {
    const std::int64_t DayStart = std::int64_t(DayNo) * Day + 50;
    const int Priority = DayNo == IdleDay ? 1 : 0;
    for (int HourNo = 0; HourNo < 24; ++HourNo) {
      const std::int64_t HourStart = DayStart + HourNo * Hour;
      RunUntil(HourStart);
      DispatchEvents();
      if (HourNo % 3 == 0) {
        RunUntil(HourStart + 3 * Minute + 20 * Second);
        Save(HourNo == 0 ? Priority : Find<TRadioGroup>(*Form, "RGPriority")->ItemIndex());
      }
      WorkFor(std::uniform_int_distribution<std::int64_t>(0, 40 * Minute)(Rng));
      if (Now() < HourStart + 47 * Minute + 30 * Second) {
        RunUntil(HourStart + 47 * Minute + 30 * Second);
        EyeTest(HourNo % 3);
      }
    }
    RunUntil((DayNo + 1) * Day - 10 * Minute);
    Settle();

    const std::size_t Played = Runs.size() - RunsBefore;
    RunsBefore = Runs.size();
    EXPECT_GE(Played, 60u) << "day " << DayNo;
    EXPECT_FALSE(Running()) << "day " << DayNo;
    EXPECT_EQ(Fake.Clock.ArmedCount(), Timers) << "day " << DayNo;
    EXPECT_EQ(std::size_t(QApplication::topLevelWidgets().size()), Windows) << "day " << DayNo;
    EXPECT_EQ(ScreenBitmap, nullptr) << "day " << DayNo;
    EXPECT_TRUE(Form->Sequencer()->FigureQueue().empty()) << "day " << DayNo;
    EXPECT_EQ(OpenFiles(), Files) << "day " << DayNo;
    // Random answers give now and then three low scores in a row, which the eye-test page tells:
    // that box is the program's due, any other would be a fault.
    std::erase_if(Fake.Dialogs.Shown, [](const TDialogRecord& AShown) {
      return AShown.Text == TEyeTestPage::tr("近来的结果比以往低, 如果持续, 建议请验光师检查");
    });
    EXPECT_TRUE(Fake.Dialogs.Shown.empty())
        << "day " << DayNo << ": " << Fake.Dialogs.Shown.front().Text.toStdString();
    Fake.Dialogs.Shown.clear();
    // The fake services' records of what happened are the test's, not the program's.
    Fake.Messages.Delivered.clear();
    Fake.Messages.Delivered.shrink_to_fit();
    Fake.Desktop.Minimized.clear();
    Fake.Desktop.Minimized.shrink_to_fit();
    Heap.push_back(HeapInUse());
    std::printf("day %d: %zu visualizations, %zu bytes in use\n", DayNo + 1, Played, Heap.back());
  }
  for (const std::string& Fault : Late) {
    ADD_FAILURE() << Fault;
  }
  // From the second day on the heap holds what it held then, give or take what allocators and
  // caches round to.
  for (std::size_t DayNo = 2; DayNo < Heap.size(); ++DayNo) {
    EXPECT_LE(Heap[DayNo], Heap[1] + 64 * 1024) << "day " << DayNo + 1;
  }
}

} // namespace
