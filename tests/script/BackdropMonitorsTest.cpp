// The backdrop over several monitors on the fake screens: every monitor besides the primary one
// gets a cover in the backdrop's colour while the backdrop shows, also one added meanwhile; a
// monitor that goes is released; the backdrop itself stays on the primary monitor.
#include "TStubFigure.h"
#include "platform/fake/TFakePlatform.h"
#include "script/TFmBackGround.h"
#include "script/TSequencer.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class BackdropMonitorsTest : public ::testing::Test {
protected:
  BackdropMonitorsTest() { Fake.Desktop.ScreenSize = {1280, 1024}; }

  // A visualization of one stub figure that runs until stopped, with or without a backdrop.
  void Play(bool ABackdrop) {
    TLoadedScript Loaded;
    auto Figure = std::make_unique<TStubFigure>(QStringLiteral("F1"), 1000000, Log);
    Loaded.Figures.push_back(TFigureEntry{.Name = QStringLiteral("ObjectF1"),
                                          .Type = TObjectType::Rectangle,
                                          .Figure = std::move(Figure)});
    if (ABackdrop) {
      Loaded.Settings = TScriptSettings{.SmallPause = 0, .BackColor = 0x203040};
    }
    Sequencer.RunQueue(std::move(Loaded), 30, 0, 0);
    Fake.Advance(60);
  }

  // The shown covers' places, in order.
  std::vector<QRect> CoverPlaces() const {
    std::vector<QRect> Places;
    for (const auto& Cover : Backdrop.Covers()) {
      EXPECT_TRUE(Cover->isVisible());
      EXPECT_EQ(Cover->palette().color(QPalette::Window), QColor(0x40, 0x30, 0x20));
      const Qt::WindowFlags Flags = Cover->windowFlags();
      EXPECT_TRUE(Flags.testFlag(Qt::FramelessWindowHint));
      EXPECT_TRUE(Flags.testFlag(Qt::WindowStaysOnTopHint));
      Places.push_back(Cover->geometry());
    }
    return Places;
  }

  TFakePlatform Fake;
  QStringList Log;
  TSequencer Sequencer{QString(), QString(), nullptr};
  TFmBackGround& Backdrop = Sequencer.FmBackGround();
};

TEST_F(BackdropMonitorsTest, EveryOtherMonitorIsCoveredAlsoLeftOfAndAbovePrimary) {
  // The primary in the middle: one monitor to its left, one above and to the right.
  Fake.Screens.Others = {{-1024, 0, 0, 768}, {1280, -200, 3200, 880}};
  Play(true);
  EXPECT_EQ(Backdrop.geometry(), QRect(0, 0, 1280, 1024));
  EXPECT_EQ(CoverPlaces(), (std::vector<QRect>{{-1024, 0, 1024, 768}, {1280, -200, 1920, 1080}}));
  Sequencer.RequestStop();
  ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return !Sequencer.VisualizationRunning(); }, 1000));
  EXPECT_FALSE(Backdrop.isVisible());
  EXPECT_TRUE(Backdrop.Covers().empty());
}

TEST_F(BackdropMonitorsTest, MonitorsAddedAndRemovedMidwayAreCoveredAndReleased) {
  Play(true);
  EXPECT_TRUE(Backdrop.Covers().empty());
  Fake.Screens.SetOthers({{1280, 0, 2560, 1024}});
  EXPECT_EQ(CoverPlaces(), (std::vector<QRect>{{1280, 0, 1280, 1024}}));
  Fake.Screens.SetOthers({{1280, 0, 2560, 1024}, {0, 1024, 1280, 2048}});
  EXPECT_EQ(CoverPlaces(), (std::vector<QRect>{{1280, 0, 1280, 1024}, {0, 1024, 1280, 1024}}));
  Fake.Screens.SetOthers({{0, 1024, 1280, 2048}});
  EXPECT_EQ(CoverPlaces(), (std::vector<QRect>{{0, 1024, 1280, 1024}}));
  // The visualization plays on, the backdrop where it was.
  Fake.Advance(300);
  EXPECT_TRUE(Sequencer.VisualizationRunning());
  EXPECT_EQ(Log.filter("start").size(), 1);
  EXPECT_TRUE(Backdrop.isVisible());
  EXPECT_EQ(Backdrop.geometry(), QRect(0, 0, 1280, 1024));
  Fake.Screens.SetOthers({});
  EXPECT_TRUE(Backdrop.Covers().empty());
  // After the visualization a monitor change covers nothing.
  Sequencer.RequestStop();
  ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return !Sequencer.VisualizationRunning(); }, 1000));
  Fake.Screens.SetOthers({{1280, 0, 2560, 1024}});
  EXPECT_TRUE(Backdrop.Covers().empty());
  EXPECT_FALSE(Backdrop.isVisible());
}

TEST_F(BackdropMonitorsTest, WithoutBackdropOtherMonitorsAreLeftAlone) {
  Fake.Screens.Others = {{1280, 0, 2560, 1024}};
  Play(false);
  EXPECT_FALSE(Backdrop.isVisible());
  Fake.Screens.SetOthers({{1280, 0, 2560, 1024}, {-1280, 0, 0, 1024}});
  EXPECT_TRUE(Backdrop.Covers().empty());
  EXPECT_EQ(Fake.Screens.PlaceCount, 0);
}

} // namespace
