// The screens service: every monitor, the primary one first with its top-left corner at 0,0 and
// the size the desktop service gives the screen; the change handler runs when monitors come, go
// or move; a window placed anywhere (another monitor, negative coordinates, odd sizes) is shown
// exactly there, as the service reports it, and a window covering a monitor lies over it. Where
// the service shows pixels itself, a frame or black it shows is what a screenshot of the window
// shows. The desktop makes monitors with xrandr --setmonitor on its one screen, and also runs
// this at a scale factor of 2.
#include "ContractHarness.h"

#include "platform/Graphics.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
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

namespace {

// A window whose pixels only the screens service puts, as a figure window's are where the
// service shows pixels: Qt paints nothing into it.
class TPixelWindow : public QWidget {
public:
  TPixelWindow()
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_PaintOnScreen);
  }
  QPaintEngine* paintEngine() const override { return nullptr; }

protected:
  void paintEvent(QPaintEvent*) override {}
};

constexpr std::uint32_t Black = TBitmap::Opaque;
constexpr std::uint32_t White = 0xFFFFFFFFu;

// A colour of its own for each pixel of a picture of up to 256 x 256 (never black or white), so
// that a pixel shown at the wrong place shows.
std::uint32_t PatternAt(int AX, int AY) {
  return TBitmap::Opaque | std::uint32_t(AX & 0xFF) << 16 | std::uint32_t(AY & 0xFF) << 8 |
         std::uint32_t(0x40 | ((AX + AY) & 0x3F));
}

void Fill(TBitmap& ABitmap, const std::function<std::uint32_t(int, int)>& AColour) {
  for (int Y = 0; Y < ABitmap.Height(); ++Y) {
    std::uint32_t* Row = ABitmap.ScanLine(Y);
    for (int X = 0; X < ABitmap.Width(); ++X) {
      Row[X] = AColour(X, Y);
    }
  }
}

// Where the pixels differ, for the failure message; empty when they do not.
std::string Difference(const std::optional<QImage>& AShown, const QImage& AExpected) {
  if (!AShown) {
    return "the window is not shown";
  }
  if (AShown->size() != AExpected.size()) {
    return "shown at " + std::to_string(AShown->width()) + 'x' + std::to_string(AShown->height());
  }
  int Count = 0;
  std::string First;
  for (int Y = 0; Y < AExpected.height(); ++Y) {
    for (int X = 0; X < AExpected.width(); ++X) {
      const QRgb Is = AShown->pixel(X, Y) | 0xFF000000u;
      const QRgb Was = AExpected.pixel(X, Y) | 0xFF000000u;
      if (Is != Was && Count++ == 0) {
        char Text[80];
        std::snprintf(Text, sizeof Text, " first at %d,%d: %08X instead of %08X", X, Y, Is, Was);
        First = Text;
      }
    }
  }
  return Count == 0 ? std::string() : std::to_string(Count) + " pixels differ," + First;
}

// The pixel path where the service has one: a window placed at an odd place and size, shown.
// Each look at the screen is a screenshot, which a loaded machine takes its time over.
class TPixelScreen {
public:
  static constexpr int LimitMs = 30000;
  static constexpr TRect Bounds{37, 23, 37 + 200, 23 + 150};
  explicit TPixelScreen(TContractHarness& AHarness) : H(AHarness) {}
  bool Show() {
    Platform().Screens->PlaceWindow(Window, Bounds);
    Window.show();
    return H.RunUntil([&] { return H.WindowOnScreen(Window) == Bounds; }, LimitMs);
  }
  // Waits until the screen shows AExpected in the window; what differs, if it never does.
  std::string WaitShows(const QImage& AExpected) {
    std::string Differs;
    H.RunUntil([&] { return (Differs = Difference(H.ShownOnScreen(Window), AExpected)).empty(); },
               LimitMs);
    return Differs;
  }
  QImage Filled(std::uint32_t AColour) const {
    QImage Image(Bounds.Width(), Bounds.Height(), QImage::Format_RGB32);
    Image.fill(AColour);
    return Image;
  }
  TContractHarness& H;
  TPixelWindow Window;
};

// The memory windows show their pixels from: there where the service shows pixels, of at least
// the size asked, each block its own; none for nothing or for more than can be had, and none
// at all where the service shows no pixels.
TEST_P(ScreensContract, ShownPixelsAreMemoryOfTheSizeAskedOrNone) {
  IScreens& Screens = *Platform().Screens;
  const bool Shows = Screens.ShowsPixels();
  EXPECT_EQ(Screens.ShowsPixels(), Shows) << "the answer changed";
  for (const std::size_t Bytes :
       {std::size_t(4), std::size_t(4097), std::size_t(1280 * 1024 * 4)}) {
    SCOPED_TRACE(Bytes);
    const std::unique_ptr<TPixelMemory> Block = Screens.ShownPixels(Bytes);
    if (!Shows) {
      EXPECT_EQ(Block, nullptr);
      continue;
    }
    ASSERT_NE(Block, nullptr);
    ASSERT_GE(Block->Bytes(), Bytes);
    ASSERT_NE(Block->Pixels(), nullptr);
    const std::size_t Count = Bytes / 4;
    FillPixels(Block->Pixels(), Count, White);
    EXPECT_EQ(Block->Pixels()[0], White);
    EXPECT_EQ(Block->Pixels()[Count - 1], White);
  }
  if (Shows) {
    const auto First = Screens.ShownPixels(4096);
    const auto Second = Screens.ShownPixels(4096);
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);
    FillPixels(First->Pixels(), 1024, 1);
    FillPixels(Second->Pixels(), 1024, 2);
    EXPECT_TRUE(std::all_of(First->Pixels(), First->Pixels() + 1024, [](std::uint32_t APixel) {
      return APixel == 1;
    })) << "two blocks share memory";
  }
  EXPECT_EQ(Screens.ShownPixels(0), nullptr);
  EXPECT_EQ(Screens.ShownPixels(SIZE_MAX), nullptr);
  EXPECT_EQ(Screens.ShownPixels(SIZE_MAX / 2), nullptr);
  EXPECT_EQ(Screens.ShowsPixels(), Shows) << "the answer changed";
}

// A frame shown is what the screen shows in the window: the source clipped to the bitmap, put
// at its place and clipped to the window, with memory from ShownPixels or the bitmap's own; the
// bitmap may change as soon as ShowPixels returns. Where the service shows no pixels, windows
// paint through the toolkit and these calls do nothing.
TEST_P(ScreensContract, AShownFrameIsWhatTheScreenShows) {
  IScreens& Screens = *Platform().Screens;
  const TRect Whole{0, 0, TPixelScreen::Bounds.Width(), TPixelScreen::Bounds.Height()};
  if (!Screens.ShowsPixels()) {
    QWidget Window;
    Window.show();
    TBitmap Picture(120, 90);
    Screens.ShowPixels(Window, Picture, {0, 0, 120, 90}, {0, 0});
    Screens.ShowBlack(Window, Whole);
    H->RunFor(50);
    return;
  }
  TPixelScreen Screen(*H);
  ASSERT_TRUE(Screen.Show()) << "shown at "
                             << ::testing::PrintToString(H->WindowOnScreen(Screen.Window));
  const struct {
    const char* Name;
    TRect Source;
    TPoint To;
  } Cases[] = {
      {"the whole bitmap at the corner", {0, 0, 120, 90}, {0, 0}},
      {"a part of it at an odd place", {13, 7, 77, 51}, {101, 59}},
      {"a source beyond the bitmap on every side", {-10, -20, 130, 100}, {5, 6}},
      {"reaching past the window's edges", {0, 0, 120, 90}, {150, 100}},
      {"from before the window's corner", {0, 0, 120, 90}, {-30, -40}},
      {"an empty source", {50, 50, 50, 60}, {0, 0}},
      {"an inverted source", {60, 60, 10, 10}, {0, 0}},
      {"a source wholly outside the bitmap", {130, 0, 200, 90}, {0, 0}},
  };
  for (const bool Shared : {true, false}) {
    for (const auto& Case : Cases) {
      SCOPED_TRACE(std::string(Case.Name) +
                   (Shared ? ", memory from ShownPixels" : ", own memory"));
      Screens.ShowBlack(Screen.Window, Whole);
      ASSERT_EQ(Screen.WaitShows(Screen.Filled(Black)), "") << "ShowBlack of the whole window";
      TBitmap Picture;
      bool Given = false;
      if (Shared) {
        Picture.SetPixelSource([&](std::size_t ABytes) {
          auto Block = Screens.ShownPixels(ABytes);
          Given = Block != nullptr;
          return Block;
        });
      }
      ASSERT_TRUE(Picture.SetSize(120, 90));
      EXPECT_EQ(Given, Shared);
      Fill(Picture, PatternAt);
      Screens.ShowPixels(Screen.Window, Picture, Case.Source, Case.To);
      // The display has the pixels: the bitmap is drawn on again at once.
      Fill(Picture, [](int, int) { return White; });
      QImage Expected = Screen.Filled(Black);
      for (int Y = std::max(Case.Source.Top, 0); Y < std::min(Case.Source.Bottom, 90); ++Y) {
        for (int X = std::max(Case.Source.Left, 0); X < std::min(Case.Source.Right, 120); ++X) {
          const QPoint At(Case.To.X + X - Case.Source.Left, Case.To.Y + Y - Case.Source.Top);
          if (Expected.rect().contains(At)) {
            Expected.setPixel(At, PatternAt(X, Y));
          }
        }
      }
      EXPECT_EQ(Screen.WaitShows(Expected), "");
    }
  }
  // A bitmap without pixels (never sized, or refused its size) shows nothing.
  TBitmap Empty;
  Screens.ShowPixels(Screen.Window, Empty, {0, 0, 10, 10}, {0, 0});
  TBitmap Refused;
  EXPECT_FALSE(Refused.SetSize(-1, 10));
  Screens.ShowPixels(Screen.Window, Refused, {0, 0, 10, 10}, {0, 0});
  EXPECT_EQ(Screen.WaitShows(Screen.Filled(Black)), "");
}

// ShowBlack blackens what of its rectangle lies in the window, and nothing else; on its own,
// with nothing shown after it.
TEST_P(ScreensContract, ShowBlackBlackensOnlyItsRectangle) {
  IScreens& Screens = *Platform().Screens;
  if (!Screens.ShowsPixels()) {
    GTEST_SKIP() << "windows paint through the toolkit here";
  }
  TPixelScreen Screen(*H);
  ASSERT_TRUE(Screen.Show());
  const int Width = TPixelScreen::Bounds.Width();
  const int Height = TPixelScreen::Bounds.Height();
  const struct {
    const char* Name;
    TRect Rect;
  } Cases[] = {
      {"inside", {10, 20, 60, 70}},
      {"past the window's edges", {150, 100, 260, 200}},
      {"from before the window's corner", {-20, -20, 15, 15}},
      {"the whole window", {0, 0, Width, Height}},
      {"empty", {30, 30, 30, 80}},
      {"inverted", {80, 80, 20, 20}},
  };
  TBitmap Lit(Width, Height);
  Fill(Lit, [](int, int) { return White; });
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Screens.ShowPixels(Screen.Window, Lit, {0, 0, Width, Height}, {0, 0});
    ASSERT_EQ(Screen.WaitShows(Screen.Filled(White)), "");
    Screens.ShowBlack(Screen.Window, Case.Rect);
    QImage Expected = Screen.Filled(White);
    for (int Y = std::max(Case.Rect.Top, 0); Y < std::min(Case.Rect.Bottom, Height); ++Y) {
      for (int X = std::max(Case.Rect.Left, 0); X < std::min(Case.Rect.Right, Width); ++X) {
        Expected.setPixel(X, Y, Black);
      }
    }
    EXPECT_EQ(Screen.WaitShows(Expected), "");
  }
}

} // namespace
