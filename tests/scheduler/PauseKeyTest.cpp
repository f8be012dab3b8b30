// Space pauses and resumes a running visualization through the application's message filter,
// as the tray's double click does.
#include "SchedulerFixture.h"

namespace {

constexpr std::intptr_t AutoRepeat = std::intptr_t{1} << 30;

class PauseKeyTest : public TSchedulerFixture {
protected:
  void SetUp() override {
    WriteScripts(10 * Second);
    Create();
  }
  // A key-down as the desktop's keyboard hook queues it for one of the program's windows.
  void PressSpace(TWindowHandle AWindow = 0, std::intptr_t ALParam = 1) {
    Fake.Messages.PostMessage(AWindow, WM_KEYDOWN, VK_SPACE, ALParam);
    Fake.Advance(0);
  }
  // Whether the sequencer still ticks a second on (a pause stops its timer).
  bool Moving() {
    Fake.Advance(Second);
    return Form->Sequencer()->TmProcessor.Enabled();
  }
};

TEST_F(PauseKeyTest, SpacePausesAndResumesAsTheTrayDoubleClickDoes) {
  Form->StartVisualization();
  Fake.Advance(100);
  ASSERT_TRUE(Running());

  PressSpace();
  EXPECT_TRUE(Form->VisualizationPaused());
  EXPECT_FALSE(Moving());
  EXPECT_FALSE(Form->MainWindowVisible());

  // A held key repeats its key-down: the pause stays.
  PressSpace(0, 1 | AutoRepeat);
  EXPECT_TRUE(Form->VisualizationPaused());

  // The next press resumes, from where it stood; the double click and Space share one state.
  PressSpace();
  EXPECT_FALSE(Form->VisualizationPaused());
  EXPECT_TRUE(Moving());
  Fake.Messages.PostMessage(Fake.Tray.Window, Fake.Tray.CallbackMessage, 1, WM_LBUTTONDBLCLK);
  Fake.Advance(0);
  EXPECT_TRUE(Form->VisualizationPaused());
  PressSpace();
  EXPECT_FALSE(Form->VisualizationPaused());

  // Esc still stops it, paused or not.
  PressSpace();
  Fake.Messages.KeyDown(VK_ESCAPE);
  EXPECT_TRUE(Fake.Clock.AdvanceUntil([&] { return !Running(); }, Second));
}

TEST_F(PauseKeyTest, SpaceDoesNothingWithoutAVisualizationOrInTheMainWindow) {
  Form->ShowMainWindow();
  PressSpace();
  EXPECT_TRUE(Form->MainWindowVisible());
  EXPECT_FALSE(Running());

  // In the main window Space belongs to the focused control (a button clicks on it).
  Form->StartVisualization();
  Fake.Advance(100);
  PressSpace(Form->Handle());
  EXPECT_FALSE(Form->VisualizationPaused());
}

} // namespace
