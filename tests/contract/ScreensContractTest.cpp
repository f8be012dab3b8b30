// The screens service: every monitor, the primary one first with its top-left corner at 0,0 and
// the size the desktop service gives the screen; the change handler runs when monitors come, go
// or move; a window placed anywhere (another monitor, negative coordinates, odd sizes) is shown
// exactly there, as the service reports it, and a window covering a monitor lies over it. The
// desktop makes monitors with xrandr --setmonitor on its one screen, and also runs this at a
// scale factor of 2.
#include "ContractHarness.h"

#include <QWidget>
#include <algorithm>
#include <ostream>
#include <vector>

void PrintTo(const TRect& ARect, std::ostream* AOut) {
  *AOut << ARect.Width() << 'x' << ARect.Height() << '+' << ARect.Left << '+' << ARect.Top;
}

namespace {

using TLayout = std::vector<TRect>;

// The primary monitor first, then the others in no particular order.
TLayout Normalised(TLayout ALayout) {
  if (ALayout.size() > 1) {
    std::sort(ALayout.begin() + 1, ALayout.end(), [](const TRect& A, const TRect& B) {
      return std::tie(A.Left, A.Top, A.Right, A.Bottom) <
             std::tie(B.Left, B.Top, B.Right, B.Bottom);
    });
  }
  return ALayout;
}

struct TLayoutCase {
  const char* Name;
  TLayout Monitors;
};

// Each fits on the desktop's 1280 x 1024 screen.
const TLayoutCase Layouts[] = {
    {"one monitor", {{0, 0, 1280, 1024}}},
    {"primary on the left", {{0, 0, 640, 1024}, {640, 0, 1280, 1024}}},
    {"primary on the right", {{0, 0, 640, 1024}, {-640, 0, 0, 1024}}},
    {"three, primary in the middle", {{0, 0, 426, 1024}, {-427, 0, 0, 1024}, {426, 0, 853, 1024}}},
    {"one above the primary", {{0, 0, 1280, 512}, {0, -512, 1280, 0}}},
};

TEST_P(ScreensContract, MonitorsListThePrimaryFirstAtTheOrigin) {
  IScreens& Screens = *Platform().Screens;
  int Changes = 0;
  Screens.SetOnChange([&Changes] { ++Changes; });
  for (const TLayoutCase& Case : Layouts) {
    SCOPED_TRACE(Case.Name);
    const bool First = &Case == &Layouts[0];
    const int Before = Changes;
    ASSERT_TRUE(H->SetMonitors(Case.Monitors));
    ASSERT_TRUE(H->RunUntil(
        [&] { return Normalised(Screens.Monitors()) == Normalised(Case.Monitors); }, 10000))
        << ::testing::PrintToString(Screens.Monitors());
    EXPECT_EQ(Platform().Desktop->ScreenWidth(), Case.Monitors.front().Width());
    EXPECT_EQ(Platform().Desktop->ScreenHeight(), Case.Monitors.front().Height());
    if (!First) {
      EXPECT_TRUE(H->RunUntil([&] { return Changes > Before; }, 10000)) << "no change reported";
    }
  }
  Screens.SetOnChange({});
}

TEST_P(ScreensContract, TheHandlerHearsAMonitorComeAndGo) {
  IScreens& Screens = *Platform().Screens;
  int Changes = 0;
  Screens.SetOnChange([&Changes] { ++Changes; });
  const TLayout Steps[] = {{{0, 0, 640, 1024}, {640, 0, 1280, 1024}},
                           {{0, 0, 640, 1024}},
                           {{0, 0, 640, 1024}, {640, 0, 1280, 512}}};
  for (const TLayout& Step : Steps) {
    SCOPED_TRACE(Step.size());
    const int Before = Changes;
    ASSERT_TRUE(H->SetMonitors(Step));
    ASSERT_TRUE(H->RunUntil([&] { return Changes > Before; }, 10000)) << "no change reported";
    EXPECT_TRUE(
        H->RunUntil([&] { return Normalised(Screens.Monitors()) == Normalised(Step); }, 10000));
  }
  // Without a handler, changes go unheard.
  Screens.SetOnChange({});
  const int Final = Changes;
  ASSERT_TRUE(H->SetMonitors({{0, 0, 1280, 1024}}));
  H->RunFor(200);
  EXPECT_EQ(Changes, Final);
}

TEST_P(ScreensContract, AWindowIsShownExactlyWhereItIsPlaced) {
  IScreens& Screens = *Platform().Screens;
  ASSERT_TRUE(H->SetMonitors({{0, 0, 640, 1024}, {-640, 0, 0, 1024}}));
  ASSERT_TRUE(H->RunUntil([&] { return Screens.Monitors().size() == 2; }, 10000));
  const struct {
    const char* Name;
    TRect Bounds;
  } Cases[] = {
      {"the whole primary monitor", {0, 0, 640, 1024}},
      {"the whole other monitor", {-640, 0, 0, 1024}},
      {"odd size and place", {17, 9, 350, 186}},
      {"odd size at negative coordinates", {-333, 101, -10, 378}},
      {"one pixel", {5, 5, 6, 6}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    QWidget Window;
    Window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    Screens.PlaceWindow(Window, Case.Bounds);
    Window.show();
    ASSERT_TRUE(H->RunUntil([&] { return H->WindowOnScreen(Window) == Case.Bounds; }, 10000))
        << "shown at " << ::testing::PrintToString(H->WindowOnScreen(Window));
    // The service may hear of the place a moment after the screen shows it.
    EXPECT_TRUE(H->RunUntil([&] { return Screens.WindowBounds(Window) == Case.Bounds; }, 10000))
        << "reported at " << ::testing::PrintToString(Screens.WindowBounds(Window));
    // Placed again while shown, it moves there.
    const TRect Moved{Case.Bounds.Left + 3, Case.Bounds.Top + 1, Case.Bounds.Right + 5,
                      Case.Bounds.Bottom + 7};
    Screens.PlaceWindow(Window, Moved);
    ASSERT_TRUE(H->RunUntil([&] { return H->WindowOnScreen(Window) == Moved; }, 10000))
        << "moved to " << ::testing::PrintToString(H->WindowOnScreen(Window));
    EXPECT_TRUE(H->RunUntil([&] { return Screens.WindowBounds(Window) == Moved; }, 10000))
        << "reported at " << ::testing::PrintToString(Screens.WindowBounds(Window));
  }
}

} // namespace

namespace {

// A window that covers a monitor (the backdrop) lies over that monitor as the screen shows it,
// also after being sent to another monitor while shown and back again.
TEST_P(ScreensContract, ACoveringWindowLiesOverItsMonitorAndFollowsWhereItIsSent) {
  IScreens& Screens = *Platform().Screens;
  const TLayout Monitors{{0, 0, 640, 1024}, {640, 0, 1280, 1024}};
  ASSERT_TRUE(H->SetMonitors(Monitors));
  ASSERT_TRUE(H->RunUntil([&] { return Screens.Monitors().size() == 2; }, 10000));
  QWidget Window;
  Window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  for (const TRect& Monitor : {Monitors[0], Monitors[1], Monitors[0]}) {
    SCOPED_TRACE(::testing::PrintToString(Monitor));
    Screens.CoverMonitor(Window, Monitor);
    Window.show();
    ASSERT_TRUE(H->RunUntil([&] { return H->WindowOnScreen(Window) == Monitor; }, 10000))
        << "shown at " << ::testing::PrintToString(H->WindowOnScreen(Window));
    EXPECT_TRUE(H->RunUntil([&] { return Screens.WindowBounds(Window) == Monitor; }, 10000))
        << "reported at " << ::testing::PrintToString(Screens.WindowBounds(Window));
  }
}

} // namespace
