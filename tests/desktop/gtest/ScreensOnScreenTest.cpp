// A visualization on the real X server at any scale factor and over several monitors. The
// helpers here are run by tests/desktop/screens_*.sh, which set up the scale factor and the
// monitors (xrandr --setmonitor) before this process starts; checks read screenshots of the
// root window and the windows' X geometry, as a user would see them.
#include "PlatformTestSupport.h"
#include "figures/TFigureWindow.h"
#include "script/TFmBackGround.h"
#include "script/TSequencer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr QRgb StandInColour = 0xFF008080;
constexpr QRgb BackdropColour = 0xFF402010; // BackColor=1056832 of the scripts below
constexpr QRgb FigureColour = 0xFF2080F0;   // Color=15761440

// The root window as the screen shows it.
QImage RootShot() {
  QProcess Import;
  Import.start(QStringLiteral("import"),
               {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
  Import.waitForFinished(20000);
  return QImage::fromData(Import.readAllStandardOutput(), "PNG")
      .convertToFormat(QImage::Format_RGB32);
}

std::vector<TFigureWindow*> ShownFigureWindows() {
  std::vector<TFigureWindow*> Result;
  for (QWidget* Widget : QApplication::topLevelWidgets()) {
    if (auto* Window = qobject_cast<TFigureWindow*>(Widget); Window && Window->isVisible()) {
      Result.push_back(Window);
    }
  }
  return Result;
}

QString Hex(QRgb AColour) {
  return QString::number(AColour & 0xFFFFFF, 16);
}

class ScreensOnScreen : public ::testing::Test {
protected:
  ScreensOnScreen() {
    Desktop().Messages.SetMessageFilter([this](TMessage& AMsg, bool&) {
      if (AMsg.Msg == WM_KEYDOWN && AMsg.WParam == VK_ESCAPE) {
        Sequencer.RequestStop();
      }
    });
  }
  ~ScreensOnScreen() override {
    Desktop().Messages.SetMessageFilter(nullptr);
    if (Sequencer.VisualizationRunning()) {
      Sequencer.RequestStop();
      WaitFor([this] { return !Sequencer.VisualizationRunning(); }, WaitLimitMs);
    }
  }

  // Every script number plays AText.
  void UseScript(const QString& AText) {
    for (int N = 1; N <= 5; ++N) {
      QFile File(Scripts.filePath(QStringLiteral("Script%1.ini").arg(N)));
      ASSERT_TRUE(File.open(QIODevice::WriteOnly));
      File.write(AText.toUtf8());
    }
  }

  // A stand-in window of a known colour in the middle of every monitor, for the user's desktop.
  void ShowStandIns() {
    const std::vector<QRect> Monitors = XMonitors();
    for (const QRect& Monitor : Monitors) {
      auto StandIn = std::make_unique<QWidget>();
      StandIn->setWindowTitle(QStringLiteral("StandIn"));
      QPalette Palette = StandIn->palette();
      Palette.setColor(QPalette::Window, QColor::fromRgb(StandInColour));
      StandIn->setPalette(Palette);
      StandIn->setAutoFillBackground(true);
      // The screens service counts from the primary monitor's corner.
      const QRect Area = QRect(Monitor.center() - QPoint(150, 100), QSize(300, 200))
                             .translated(-Monitors.front().topLeft());
      Desktop().Screens.PlaceWindow(*StandIn,
                                    {Area.left(), Area.top(), Area.right() + 1, Area.bottom() + 1});
      StandIn->show();
      StandIns.push_back(std::move(StandIn));
      Centres.push_back(Monitor.center());
    }
  }

  // Waits until the pixel at each monitor's centre passes AShows(monitor index, pixel); the
  // last shot is kept in Shot.
  bool WaitForCentres(const std::function<bool(std::size_t, QRgb)>& AShows, int ALimitMs) {
    return WaitFor(
        [&] {
          Shot = RootShot();
          for (std::size_t I = 0; I < Centres.size(); ++I) {
            if (!AShows(I, Shot.pixel(Centres[I]))) {
              return false;
            }
          }
          return true;
        },
        ALimitMs);
  }

  std::string Describe() const {
    QString Text;
    for (const QPoint& Centre : Centres) {
      Text += QStringLiteral("(%1,%2)=%3 ")
                  .arg(Centre.x())
                  .arg(Centre.y())
                  .arg(Hex(Shot.pixel(Centre)));
    }
    return Text.toStdString();
  }

  void Save(const QString& AName) {
    const QString Dir = qEnvironmentVariable("MV_SHOTS");
    if (!Dir.isEmpty() && QDir().mkpath(Dir)) {
      Shot.save(Dir + u'/' + AName + QStringLiteral(".png"));
    }
  }

  void PressEscape() {
    // The key goes to the window that has the focus; that is one of ours while the backdrop
    // shows, and the next look resends it when the window had not yet got the focus.
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
  }

  bool StopByEscape() {
    return WaitFor(
        [this] {
          if (Sequencer.VisualizationRunning()) {
            PressEscape();
          }
          return WaitFor([this] { return !Sequencer.VisualizationRunning(); }, 1000);
        },
        WaitLimitMs);
  }

  QTemporaryDir Scripts;
  TSequencer Sequencer{Scripts.path() + u'/', TestAppDir() + QStringLiteral("Image/"), nullptr};
  TFmBackGround& Backdrop = Sequencer.FmBackGround();
  std::vector<std::unique_ptr<QWidget>> StandIns;
  std::vector<QPoint> Centres;
  QImage Shot;
};

// A still figure over the backdrop, shot when it shows: the script's one figure is a still
// rectangle or a still chequerboard (MV_STILL = rectangle | plane); the shot goes to MV_STILL_SHOT
// for the calling script to compare between scale factors.
TEST_F(ScreensOnScreen, DISABLED_StillFigure) {
  const QString Kind = qEnvironmentVariable("MV_STILL");
  const QString Figure =
      Kind == QLatin1String("plane")
          ? QStringLiteral("[Board]\nObjectType=3\nLeft=101\nTop=77\nRight=903\nBottom=691\n"
                           "Color=15761440\nSecondColor=16777215\nRectMinWidth=37\n"
                           "RectMaxWidth=400\nTmSizeStep=0\nSizeStep=30\nCountMove=8\n")
          : QStringLiteral("[Still]\nObjectType=5\nLeft=101\nTop=77\nRight=603\nBottom=511\n"
                           "Color=15761440\nSecondColor=3151880\nDirection=0\nTmSizeStep=0\n"
                           "SizeStep=3\nMode=1\n");
  UseScript(QStringLiteral("[Settings]\nObjectType=7\nBackColor=1056832\nSmallPause=0\n\n") +
            Figure);
  // The scale factor the calling script set up is the one Qt uses.
  const QString Ratio = qEnvironmentVariable("MV_EXPECT_RATIO", QStringLiteral("1"));
  EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), Ratio.toDouble());
  const QSize Screen(Desktop().Desktop.ScreenWidth(), Desktop().Desktop.ScreenHeight());
  Sequencer.StartVisualization();
  ASSERT_TRUE(WaitFor([] { return !ShownFigureWindows().empty(); }, WaitLimitMs));
  TFigureWindow* Window = ShownFigureWindows().front();

  // The figure's surface is on the screen, pixel for pixel, at its place in device pixels.
  QRect Placed;
  const auto SurfaceShows = [&] {
    // Surface copies what the window shows: once per look.
    const TBitmap& Surface = Window->Surface();
    Placed = XGeometry(Window->winId());
    if (Placed.size() != QSize(Surface.Width(), Surface.Height())) {
      return false;
    }
    Shot = RootShot();
    for (int Y = 0; Y < Surface.Height(); ++Y) {
      for (int X = 0; X < Surface.Width(); ++X) {
        const TColor C = Surface.Pixel(X, Y);
        if (Shot.pixel(Placed.x() + X, Placed.y() + Y) !=
            qRgb(GetRValue(C), GetGValue(C), GetBValue(C))) {
          return false;
        }
      }
    }
    return true;
  };
  EXPECT_TRUE(WaitFor(SurfaceShows, WaitLimitMs))
      << "at " << Placed.x() << "," << Placed.y() << " " << Placed.width() << "x" << Placed.height()
      << " surface " << Window->Surface().Width() << "x" << Window->Surface().Height();
  EXPECT_EQ(Shot.size(), Screen);
  // The backdrop covers exactly the screen.
  EXPECT_EQ(XGeometry(Backdrop.winId()), QRect(QPoint(0, 0), Screen));
  EXPECT_EQ(Shot.pixel(Screen.width() - 1, Screen.height() - 1), BackdropColour);
  Shot.save(qEnvironmentVariable("MV_STILL_SHOT"));
  EXPECT_TRUE(StopByEscape());
}

// A still figure in the middle of the primary monitor, with a backdrop unless MV_BACKDROP is 0:
// every other monitor shows the backdrop's colour (without one, the desktop), the figure shows
// on the primary one only, and after Esc every monitor shows the desktop again. With
// MV_REMOVE_MONITOR, the last monitor listed, that one is removed while the figure plays and
// added again (MV_READD_MONITOR, xrandr --setmonitor's arguments): its area is released and
// covered again, and the visualization plays on.
TEST_F(ScreensOnScreen, DISABLED_EveryMonitorCovered) {
  const bool WithBackdrop = qEnvironmentVariable("MV_BACKDROP") != QLatin1String("0");
  UseScript((WithBackdrop
                 ? QStringLiteral("[Settings]\nObjectType=7\nBackColor=1056832\nSmallPause=0\n\n")
                 : QString()) +
            QStringLiteral("[Still]\nObjectType=5\nLeft=312\nTop=184\nRight=712\nBottom=584\n"
                           "Color=15761440\nSecondColor=3151880\nDirection=0\nTmSizeStep=0\n"
                           "SizeStep=3\nMode=1\n"));
  const std::vector<QRect> Monitors = XMonitors();
  ASSERT_GE(Monitors.size(), 2u);
  ShowStandIns();
  const auto Desktop = [](std::size_t, QRgb APixel) { return APixel == StandInColour; };
  ASSERT_TRUE(WaitForCentres(Desktop, WaitLimitMs)) << Describe();
  const auto During = [WithBackdrop](std::size_t AMonitor, QRgb APixel) {
    return APixel == (AMonitor == 0 ? FigureColour : WithBackdrop ? BackdropColour : StandInColour);
  };

  Sequencer.StartVisualization();
  EXPECT_TRUE(WaitForCentres(During, WaitLimitMs)) << Describe();
  Save(QStringLiteral("monitors-%1-%2")
           .arg(Monitors.size())
           .arg(WithBackdrop ? QStringLiteral("backdrop") : QStringLiteral("none")));
  for (TFigureWindow* Window : ShownFigureWindows()) {
    EXPECT_TRUE(Monitors.front().contains(XGeometry(Window->winId())))
        << "a figure off the primary";
  }
  if (WithBackdrop) {
    EXPECT_EQ(XGeometry(Backdrop.winId()), Monitors.front());
    // Full screen as the window manager has it, so that no panel or dock shows through.
    const auto State = [](const QWidget& AWindow) {
      return RunTool(QStringLiteral("xprop"),
                     {QStringLiteral("-id"), QString::number(AWindow.winId()),
                      QStringLiteral("_NET_WM_STATE")});
    };
    EXPECT_TRUE(State(Backdrop).contains(u"_NET_WM_STATE_FULLSCREEN"));
    for (const auto& Cover : Backdrop.Covers()) {
      EXPECT_TRUE(State(*Cover).contains(u"_NET_WM_STATE_FULLSCREEN"));
    }
  }

  // The removed monitor's area is no monitor any more: the backdrop leaves it (Qt moves the
  // stand-in that was there onto a monitor that is left, so the desktop there is the root).
  const std::size_t Gone = Centres.size() - 1;
  const QString Removed = qEnvironmentVariable("MV_REMOVE_MONITOR");
  if (!Removed.isEmpty()) {
    RunTool(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), Removed});
    EXPECT_TRUE(WaitForCentres(
        [&](std::size_t AMonitor, QRgb APixel) {
          return AMonitor == Gone ? APixel != BackdropColour : During(AMonitor, APixel);
        },
        WaitLimitMs))
        << Describe();
    Save(QStringLiteral("monitor-removed"));
    RunTool(QStringLiteral("xrandr"), QStringList{QStringLiteral("--setmonitor")} +
                                          qEnvironmentVariable("MV_READD_MONITOR").split(u' '));
    EXPECT_TRUE(WaitForCentres(During, WaitLimitMs)) << Describe();
    EXPECT_TRUE(Sequencer.VisualizationRunning());
  }

  EXPECT_TRUE(StopByEscape());
  EXPECT_TRUE(WaitForCentres(
      [&](std::size_t AMonitor, QRgb APixel) {
        return !Removed.isEmpty() && AMonitor == Gone ? APixel != BackdropColour
                                                      : Desktop(AMonitor, APixel);
      },
      WaitLimitMs))
      << Describe();
}

} // namespace
