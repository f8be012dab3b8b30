// The Options page's start and stop buttons and the popup menu's training items.
#include "SchedulerFixture.h"
#include "support/FindControl.h"

#include <QAction>
#include <QRadioButton>

namespace {

const QString Options = QStringLiteral("Options");

class ManualControlsTest : public TSchedulerFixture {
protected:
  void SetUp() override { WriteScripts(10 * Minute); }

  bool StoredAutomation() const {
    return Form->OptionsIni()->ReadBool(Options, QStringLiteral("Automation"), true);
  }
  bool StoredManual() const {
    return Form->OptionsIni()->ReadBool(Options, QStringLiteral("Manual"), false);
  }
};

TEST_F(ManualControlsTest, StartButtonSavesThePageFirst) {
  Create();
  // Automatic mode on the page: the click stores the page and starts nothing.
  Form->BtStartVisualizationClick();
  EXPECT_FALSE(Running());
  EXPECT_TRUE(Form->Scheduler().IntervalRunning());

  // Manual mode chosen but not saved: the click stores it, stops the interval and starts.
  Find<QRadioButton>(*Form, "RBManual")->setChecked(true);
  Form->BtStartVisualizationClick();
  EXPECT_TRUE(Running());
  EXPECT_FALSE(StoredAutomation());
  EXPECT_TRUE(StoredManual());
  EXPECT_FALSE(Form->Scheduler().IntervalRunning());
  EXPECT_TRUE(Fake.Desktop.Minimized.empty()); // a manual start leaves the window in front
}

TEST_F(ManualControlsTest, StartItemReloadsThePageFromTheFileFirst) {
  StoreOption(QStringLiteral("Automation"), 0);
  StoreOption(QStringLiteral("Manual"), 1);
  Create();

  // Unsaved switch to automatic: dropped, and the stored manual mode starts.
  Find<QRadioButton>(*Form, "RBAutomation")->setChecked(true);
  Form->Start1Click();
  EXPECT_TRUE(Running());
  EXPECT_TRUE(Find<QRadioButton>(*Form, "RBManual")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>(*Form, "RBAutomation")->isChecked());
  Form->RequestStop(TVisualizationEnd::Stop);
  ASSERT_TRUE(Fake.Clock.AdvanceUntil([&] { return !Running(); }, Second));

  // Stored automatic, page edited to manual without saving: nothing starts.
  Form->OptionsIni()->WriteBool(Options, QStringLiteral("Automation"), true);
  Form->OptionsIni()->WriteBool(Options, QStringLiteral("Manual"), false);
  Find<QRadioButton>(*Form, "RBManual")->setChecked(true);
  Form->Start1Click();
  EXPECT_FALSE(Running());
  EXPECT_TRUE(Find<QRadioButton>(*Form, "RBAutomation")->isChecked());
}

TEST_F(ManualControlsTest, StartWhilePausedResumesAndWhilePlayingDoesNothing) {
  StoreOption(QStringLiteral("Automation"), 0);
  StoreOption(QStringLiteral("Manual"), 1);
  Create();
  Form->Start1Click();
  Fake.Advance(Second);
  const int Script = Form->Sequencer()->ScriptNumber();

  Form->ContinueVisualization(false);
  Fake.Advance(Second);
  ASSERT_TRUE(Form->VisualizationPaused());
  Form->BtStartVisualizationClick();
  EXPECT_FALSE(Form->VisualizationPaused());
  Form->ContinueVisualization(false);
  Fake.Advance(Second);
  Form->Start1Click();
  EXPECT_FALSE(Form->VisualizationPaused());

  // A second click while it plays neither restarts it nor saves.
  const int Writes = Fake.Profiles.WriteCount;
  Form->BtStartVisualizationClick();
  Form->Start1Click();
  EXPECT_EQ(Fake.Profiles.WriteCount, Writes);
  EXPECT_EQ(Form->Sequencer()->ScriptNumber(), Script);
  EXPECT_TRUE(Running());
}

TEST_F(ManualControlsTest, StopWhilePausedResumesAndEnds) {
  StoreOption(QStringLiteral("Automation"), 0);
  StoreOption(QStringLiteral("Manual"), 1);
  Create();
  using TStop = void (TForm1::*)();
  for (const TStop Stop : {&TForm1::BtStopVisualizationClick, &TForm1::Stop1Click}) {
    Form->BtStartVisualizationClick();
    Fake.Advance(Second);
    Form->ContinueVisualization(false);
    Fake.Advance(Minute);
    ASSERT_TRUE(Running());
    ASSERT_TRUE(Form->VisualizationPaused());

    (Form.get()->*Stop)();
    EXPECT_FALSE(Form->VisualizationPaused());
    EXPECT_TRUE(Fake.Clock.AdvanceUntil([&] { return !Running(); }, Second));
    EXPECT_FALSE(Form->Sequencer()->StopRequested());
  }
}

TEST_F(ManualControlsTest, StopWithNothingRunningLeavesTheNextVisualizationAlone) {
  StoreOption(QStringLiteral("Automation"), 0);
  StoreOption(QStringLiteral("Manual"), 1);
  Create();
  Form->BtStopVisualizationClick();
  Form->Stop1Click();
  EXPECT_FALSE(Form->Sequencer()->StopRequested());

  Form->Start1Click();
  Fake.Advance(5 * Minute);
  EXPECT_TRUE(Running());
}

TEST_F(ManualControlsTest, AutomationItemTogglesTheModeAndStoresItAtOnce) {
  Create();
  ASSERT_TRUE(Find<QAction>(*Form, "Automation1")->isChecked());

  Form->Automation1Click();
  EXPECT_FALSE(Find<QAction>(*Form, "Automation1")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(*Form, "RBManual")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>(*Form, "RBAutomation")->isChecked());
  EXPECT_FALSE(StoredAutomation());
  EXPECT_TRUE(StoredManual());
  EXPECT_FALSE(Form->Scheduler().IntervalRunning());

  // Back to automatic through the menu, as the user picks it; the interval counts from now.
  Fake.Advance(10 * Minute);
  Find<QAction>(*Form, "Automation1")->trigger();
  EXPECT_TRUE(Find<QAction>(*Form, "Automation1")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(*Form, "RBAutomation")->isChecked());
  EXPECT_TRUE(StoredAutomation());
  EXPECT_FALSE(StoredManual());
  EXPECT_EQ(StartsUntil(51 * Minute), (std::vector<std::int64_t>{50 * Minute + 1500}));
}

} // namespace
