// The sequencer on the virtual clock, with stub figures whose course is known to the millisecond.
#include "TStubFigure.h"
#include "figures/ScreenBitmap.h"
#include "platform/fake/TFakePlatform.h"
#include "script/TFmBackGround.h"
#include "script/TSequencer.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SequencerTest : public ::testing::Test {
protected:
  // Stub figures of the given frame counts, named F1, F2, ...
  TLoadedScript Script(const std::vector<int>& AFrames) {
    TLoadedScript Loaded;
    int Number = 0;
    for (int Frames : AFrames) {
      const QString Name = QStringLiteral("F%1").arg(++Number);
      auto Figure = std::make_unique<TStubFigure>(Name, Frames, Log);
      Stubs.push_back(Figure.get());
      Loaded.Figures.push_back(TFigureEntry{.Name = QStringLiteral("Object") + Name,
                                            .Type = TObjectType::Rectangle,
                                            .Figure = std::move(Figure)});
    }
    Loaded.Settings = Settings;
    return Loaded;
  }
  // Queues stub figures of the given frame counts and starts playing them.
  void Play(const std::vector<int>& AFrames, int APause = 0, int AStopInterval = 0) {
    Sequencer.RunQueue(Script(AFrames), 30, AStopInterval, APause);
  }
  bool Ended() const { return !Sequencer.VisualizationRunning(); }

  TFakePlatform Fake;
  QStringList Log;
  std::vector<TStubFigure*> Stubs;         // valid only while their figure is queued
  std::optional<TScriptSettings> Settings; // the settings section of the next Play
  TSequencer Sequencer{QString(), QString(), nullptr};
  TFmBackGround& Backdrop = Sequencer.FmBackGround();
};

TEST_F(SequencerTest, TimelineWithPauseBetweenFigures) {
  Play({7, 7}, 500);
  ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return Ended(); }, 5000));
  // F1 starts at the first tick and runs 7 x 25 ms; the next tick destroys it and begins the
  // 500 ms pause; the tick after the pause starts F2; the tick after F2's pause ends it all.
  EXPECT_EQ(Log, QStringList({"30 F1 start", "205 F1 end", "210 F1 destroy", "740 F2 start",
                              "915 F2 end", "920 F2 destroy"}));
  EXPECT_EQ(Fake.Clock.Now(), 1450);
  EXPECT_FALSE(Sequencer.TmProcessor.Enabled());
  EXPECT_FALSE(Sequencer.TmPause.Enabled());
  EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
  EXPECT_TRUE(Sequencer.FigureQueue().empty());
  EXPECT_TRUE(Sequencer.FigureTypes().empty());
}

TEST_F(SequencerTest, WithoutPauseTheNextFigureStartsOneTickAfterTheLast) {
  Play({7, 7});
  ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return Ended(); }, 5000));
  EXPECT_EQ(Log, QStringList({"30 F1 start", "205 F1 end", "210 F1 destroy", "240 F2 start",
                              "415 F2 end", "420 F2 destroy"}));
  EXPECT_EQ(Fake.Clock.Now(), 450);
}

TEST_F(SequencerTest, APauseBelowZeroIsNoPause) {
  // Such a pause timer never fires: waiting for it would hold the visualization for ever.
  Play({7, 7}, -5);
  ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return Ended(); }, 5000));
  EXPECT_EQ(Log, QStringList({"30 F1 start", "205 F1 end", "210 F1 destroy", "240 F2 start",
                              "415 F2 end", "420 F2 destroy"}));
}

TEST_F(SequencerTest, PauseDuringAFigureFreezesItAndResumeContinues) {
  Play({20});
  Fake.Advance(100);
  Sequencer.ContinueVisualization(false);
  EXPECT_TRUE(Sequencer.VisualizationPaused());
  Fake.Advance(30); // the tick at 120 suspends the figure and the processor
  const int FrozenAt = Stubs[0]->Frame;
  EXPECT_FALSE(Sequencer.TmProcessor.Enabled());
  EXPECT_TRUE(Sequencer.ResumePending());
  Fake.Advance(10000);
  EXPECT_EQ(Stubs[0]->Frame, FrozenAt);
  EXPECT_TRUE(Stubs[0]->Active);

  Sequencer.ContinueVisualization(true);
  EXPECT_FALSE(Sequencer.VisualizationPaused());
  Fake.Advance(30);
  EXPECT_FALSE(Sequencer.ResumePending());
  Fake.Advance(100);
  EXPECT_GT(Stubs[0]->Frame, FrozenAt);
  ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return Ended(); }, 5000));
  EXPECT_EQ(Log.filter("end").size(), 1);
  EXPECT_EQ(Log.filter("destroy").size(), 1);
}

// A pause asked for while no figure plays holds the next figure until the resume, whether it
// came during the pause between two figures or at the tick the last one ended.
TEST_F(SequencerTest, PauseBetweenFiguresHoldsTheNextOneUntilTheResume) {
  for (const int PausedAt : {300, 207}) {
    // Times in the log count from this case's start.
    const std::int64_t T0 = Fake.Clock.Now();
    const auto At = [T0](int AMs, const char* AWhat) {
      return QStringLiteral("%1 %2").arg(T0 + AMs).arg(QLatin1String(AWhat));
    };
    Log.clear();
    Play({7, 7}, 500);
    Fake.Advance(PausedAt); // F1 ends at 205 and is destroyed at 210; the pause runs to 710
    Sequencer.ContinueVisualization(false);
    Fake.Advance(3000 - PausedAt);
    EXPECT_EQ(Log, QStringList({At(30, "F1 start"), At(205, "F1 end"), At(210, "F1 destroy")}))
        << PausedAt;
    EXPECT_FALSE(Sequencer.TmProcessor.Enabled()) << PausedAt;
    EXPECT_FALSE(Sequencer.TmPause.Enabled()) << PausedAt;
    EXPECT_TRUE(Sequencer.VisualizationRunning()) << PausedAt;

    Sequencer.ContinueVisualization(true);
    ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return Ended(); }, 5000)) << PausedAt;
    EXPECT_EQ(Log.mid(3),
              QStringList({At(3030, "F2 start"), At(3205, "F2 end"), At(3210, "F2 destroy")}))
        << PausedAt;
  }
}

TEST_F(SequencerTest, APauseAfterTheLastFigureEndsTheVisualizationUnpaused) {
  Play({7}, 500);
  Fake.Advance(300); // F1 was destroyed at 210; the pause runs until 710, then the queue is empty
  Sequencer.ContinueVisualization(false);
  ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return Ended(); }, 5000));
  EXPECT_FALSE(Sequencer.VisualizationPaused());
  EXPECT_FALSE(Sequencer.PauseRequested());
  EXPECT_FALSE(Sequencer.ResumePending());

  Log.clear();
  Play({7});
  Fake.Advance(300);
  EXPECT_EQ(Log.size(), 3) << Log.join(QStringLiteral(", ")).toStdString();
}

TEST_F(SequencerTest, StopEndsAtTheNextTickWithoutStartingAny) {
  Settings = TScriptSettings{};
  Play({7, 7, 7, 7, 7}, 500);
  Sequencer.RequestStop();
  Fake.Advance(30);
  EXPECT_EQ(Log, QStringList({"30 F1 destroy", "30 F2 destroy", "30 F3 destroy", "30 F4 destroy",
                              "30 F5 destroy"}));
  EXPECT_TRUE(Ended());
  EXPECT_FALSE(Backdrop.isVisible());
  EXPECT_FALSE(Sequencer.StopRequested());
  EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
}

TEST_F(SequencerTest, StopOfALongScriptEndsWithinOneTickWhereverItComes) {
  // While a figure plays, in the pause after one, and while paused by the user.
  struct TCase {
    const char* Name;
    int StopAt;
    bool Paused;
  };
  for (const TCase& Case : {TCase{"playing", 100, false}, TCase{"between two", 300, false},
                            TCase{"paused", 1100, true}}) {
    SCOPED_TRACE(Case.Name);
    Settings = TScriptSettings{};
    Log.clear();
    Stubs.clear();
    Play(std::vector<int>(10001, 7), 5000);
    if (Case.Paused) {
      Fake.Advance(100);
      Sequencer.ContinueVisualization(false);
      Fake.Advance(Case.StopAt - 100);
    } else {
      Fake.Advance(Case.StopAt);
    }
    ASSERT_TRUE(Backdrop.isVisible());
    Sequencer.RequestStop(TVisualizationEnd::Escape);
    Fake.Advance(30);
    EXPECT_TRUE(Ended());
    EXPECT_FALSE(Backdrop.isVisible());
    EXPECT_EQ(Log.filter("destroy").size(), 10001);
    EXPECT_EQ(Log.filter("start").size(), 1);
    EXPECT_EQ(Fake.Clock.ArmedCount(), 0u);
  }
}

TEST_F(SequencerTest, StopDuringThePauseBetweenFiguresCutsThePause) {
  Play({7, 7}, 500);
  Fake.Advance(300);
  Sequencer.RequestStop();
  Fake.Advance(30);
  EXPECT_EQ(Log.last(), "330 F2 destroy");
  EXPECT_TRUE(Ended());
  EXPECT_FALSE(Sequencer.TmPause.Enabled());
}

TEST_F(SequencerTest, StopWhilePausedResumesThenEnds) {
  Play({20, 7});
  Fake.Advance(100);
  Sequencer.ContinueVisualization(false);
  Fake.Advance(1000);
  Sequencer.RequestStop();
  EXPECT_FALSE(Sequencer.VisualizationPaused());
  Fake.Advance(30);
  EXPECT_EQ(Log.mid(Log.size() - 2), QStringList({"1130 F1 destroy", "1130 F2 destroy"}));
  EXPECT_TRUE(Ended());
  EXPECT_FALSE(Sequencer.ResumePending());
  EXPECT_FALSE(Sequencer.PauseRequested());
  EXPECT_EQ(Log.filter("start").size(), 1);
}

TEST_F(SequencerTest, StopLimitStopsTheVisualization) {
  Play({1000, 7}, 0, 100);
  Fake.Advance(100);
  EXPECT_TRUE(Sequencer.StopRequested());
  Fake.Advance(20); // the tick at 120 destroys both figures and ends
  EXPECT_EQ(Log.filter("start").size(), 1);
  EXPECT_EQ(Log.filter("destroy").size(), 2);
  EXPECT_TRUE(Ended());
  EXPECT_FALSE(Sequencer.TmProcessorStop.Enabled());
}

TEST_F(SequencerTest, EmptyQueueEndsAtTheFirstTickAndHidesTheBackdrop) {
  Settings = TScriptSettings{};
  Play({});
  EXPECT_TRUE(Backdrop.isVisible());
  Fake.Advance(29);
  EXPECT_TRUE(Sequencer.VisualizationRunning());
  Fake.Advance(1);
  EXPECT_TRUE(Ended());
  EXPECT_FALSE(Backdrop.isVisible());
}

TEST_F(SequencerTest, BackdropCoversTheScreenInTheScriptsColour) {
  Fake.Desktop.ScreenSize = {1280, 1024};
  Settings = TScriptSettings{.SmallPause = 0, .BackColor = 0x203040};
  Play({7});
  ASSERT_TRUE(Backdrop.isVisible());
  EXPECT_EQ(Backdrop.geometry(), QRect(0, 0, 1280, 1024));
  EXPECT_EQ(Backdrop.Color(), 0x203040u);
  EXPECT_EQ(Backdrop.palette().color(QPalette::Window), QColor(0x40, 0x30, 0x20));
  const Qt::WindowFlags Flags = Backdrop.windowFlags();
  EXPECT_TRUE(Flags.testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(Flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(Flags & Qt::WindowType_Mask, Qt::Window);
  EXPECT_EQ(Backdrop.windowTitle(), "FmBackGround");
  // The note keeps its designed size and stays near the middle.
  const QRect Note = Backdrop.LbHelp->geometry();
  EXPECT_EQ(Note.size(), QSize(337, 44));
  EXPECT_EQ(Backdrop.LbHelp->font().pixelSize(), 20);
  EXPECT_NEAR(Note.center().x(), 1280 * 360.5 / 688, 2);
  EXPECT_NEAR(Note.center().y(), 1024 * 206.0 / 446, 2);
  EXPECT_EQ(Backdrop.LbHelp->text(),
            QStringLiteral("我们会在屏幕生成不同形状的图案,\n并且持续几秒,以达到放松眼睛的效果."));
  ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return Ended(); }, 5000));
  EXPECT_FALSE(Backdrop.isVisible());
}

TEST_F(SequencerTest, NoSettingsSectionMeansNoBackdrop) {
  Play({7});
  EXPECT_FALSE(Backdrop.isVisible());
  ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return Ended(); }, 5000));
}

// A figure that shows a modal box at its start lets the timers run meanwhile; the inner tick
// destroys the figure, which must not be touched after StartAnimation returns.
TEST_F(SequencerTest, TickReenteredDuringStartAnimation) {
  Play({1, 7});
  Stubs[0]->OnStart = [&] {
    Stubs[0]->Active = false; // the picture could not be opened
    Sequencer.TmProcessorTimer();
  };
  Fake.Advance(30);
  EXPECT_EQ(Log, QStringList({"30 F1 start", "30 F1 destroy"}));
  EXPECT_FALSE(Sequencer.FigureStarted());
  ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return Ended(); }, 5000));
  EXPECT_EQ(Log.filter("F2 destroy").size(), 1);
}

TEST_F(SequencerTest, ContinueVisualizationDoesNothingWhenIdle) {
  Sequencer.ContinueVisualization(false);
  EXPECT_FALSE(Sequencer.VisualizationPaused());
  EXPECT_FALSE(Sequencer.PauseRequested());
  Sequencer.ContinueVisualization(true);
  EXPECT_FALSE(Sequencer.TmProcessor.Enabled());
}

TEST_F(SequencerTest, EachVisualizationGetsAFreshScreenBitmap) {
  Fake.Desktop.ScreenSize = {800, 600};
  TSequencer Missing(QStringLiteral("/nonexistent-mirovale-scripts/"), QString(), nullptr);
  for (int Round = 0; Round < 2; ++Round) {
    Missing.StartVisualization();
    ASSERT_NE(ScreenBitmap, nullptr);
    EXPECT_EQ(ScreenBitmap->Width(), 800);
    EXPECT_EQ(ScreenBitmap->Height(), 600);
    EXPECT_GE(Missing.ScriptNumber(), 1);
    EXPECT_LE(Missing.ScriptNumber(), 5);
    ScreenBitmap->SetSize(64, 48); // as a picture figure does
    Fake.Advance(30);
    EXPECT_FALSE(Missing.VisualizationRunning());
    EXPECT_EQ(ScreenBitmap, nullptr);
  }
  EXPECT_TRUE(Fake.Dialogs.Shown.empty()); // a missing script is no error
}

// The queue holds each figure with its type: an entry that has no figure to play is dropped at
// its tick, and the figures after it still come.
TEST_F(SequencerTest, AnEntryWithoutAFigureIsSkipped) {
  TLoadedScript Loaded = Script({7});
  Loaded.Figures.insert(Loaded.Figures.begin(),
                        TFigureEntry{.Name = QStringLiteral("ObjectS"),
                                     .Type = TObjectType::Settings,
                                     .Figure = std::make_unique<TStubFigure>("S", 7, Log)});
  Loaded.Figures.insert(Loaded.Figures.begin(), TFigureEntry{.Name = QStringLiteral("ObjectN"),
                                                             .Type = TObjectType::Grid,
                                                             .Figure = nullptr});
  Sequencer.RunQueue(std::move(Loaded), 30, 0, 0);
  EXPECT_EQ(Sequencer.FigureTypes(), (std::vector<QString>{"1", "7", "5"}));
  ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return Ended(); }, 5000));
  EXPECT_EQ(Log, QStringList({"60 S destroy", "90 F1 start", "265 F1 end", "270 F1 destroy"}));
}

} // namespace

namespace {

// The script played as number N: the user's ScriptN.ini where there is one, else the program's;
// and StartVisualization plays it (the backdrop is the user's colour).
TEST(SequencerScripts, TheUsersScriptOfANumberPlaysInsteadOfTheShippedOne) {
  TFakePlatform Fake;
  QTemporaryDir Root;
  const QString Shipped = Root.path() + QStringLiteral("/Script/");
  const QString User = Root.path() + QStringLiteral("/User/Script/");
  ASSERT_TRUE(QDir().mkpath(Shipped) && QDir().mkpath(User));
  for (int N = 1; N <= 5; ++N) {
    TIniFile(Shipped + QStringLiteral("Script%1.ini").arg(N))
        .WriteString(QStringLiteral("S"), QStringLiteral("ObjectType"), QStringLiteral("7"));
  }
  TIniFile Own(User + QStringLiteral("Script2.ini"));
  Own.WriteString(QStringLiteral("S"), QStringLiteral("ObjectType"), QStringLiteral("7"));
  Own.WriteString(QStringLiteral("S"), QStringLiteral("BackColor"), QStringLiteral("#00FF00"));
  TSequencer Sequencer{Shipped, Root.path() + QStringLiteral("/Image/"), nullptr};
  EXPECT_EQ(Sequencer.ScriptFile(2), Shipped + QStringLiteral("Script2.ini")) << "no user folder";
  Sequencer.UseUserScriptDir(User);
  EXPECT_EQ(Sequencer.ScriptFile(2), User + QStringLiteral("Script2.ini"));
  EXPECT_EQ(Sequencer.ScriptFile(3), Shipped + QStringLiteral("Script3.ini"));
  // A folder of that name is no script.
  ASSERT_TRUE(QDir().mkpath(User + QStringLiteral("Script4.ini")));
  EXPECT_EQ(Sequencer.ScriptFile(4), Shipped + QStringLiteral("Script4.ini"));

  // The random pick plays what ScriptFile names.
  bool PlayedOwn = false;
  for (int Run = 0; Run < 40 && !PlayedOwn; ++Run) {
    Sequencer.StartVisualization();
    PlayedOwn = Sequencer.ScriptNumber() == 2;
    if (PlayedOwn) {
      EXPECT_EQ(Sequencer.BackColor(), RGB(0, 255, 0));
    } else {
      EXPECT_EQ(Sequencer.BackColor(), 0u);
    }
    Sequencer.RequestStop();
    Fake.Advance(100);
  }
  EXPECT_TRUE(PlayedOwn);
}

} // namespace
