// A figure that refuses to start shows its box in the middle of a visualization: the box comes up
// above the backdrop and the figures' windows with the keyboard, and the visualization plays on
// behind it while it is open.
#include "PlatformTestSupport.h"
#include "platform/TTimer.h"
#include "script/TSequencer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Black backdrop; a figure that refuses to start; a still red square.
constexpr char Backdrop[] = "[Settings]\nObjectType=7\nBackColor=0\nSmallPause=200\n";
constexpr char RedSquare[] = "[Red]\nObjectType=5\nLeft=312\nTop=184\nRight=712\n"
                             "Bottom=584\nColor=255\nSecondColor=255\nDirection=0\n"
                             "SizeStep=2\nTmSizeStep=60000\nMode=0\n";
// A grid whose stripes come out one pixel wide, which it refuses.
constexpr char NarrowGrid[] = "[Refused]\nObjectType=1\nLeft=112\nTop=84\nRight=912\n"
                              "Bottom=684\nColor=2105376\nSecondColor=12632256\n"
                              "ColumnCount=10\nColumnWidth=100\nTmSizeStep=120\n";
constexpr char MissingPicture[] = "[Refused]\nObjectType=6\nLeft=0\nTop=0\nRight=1024\n"
                                  "Bottom=768\nImageRoot=Missing.jpg\nTmInterval=3000\n";

QImage GrabScreen() {
  return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
      QImage::Format_RGB32);
}

// The client window the window manager stacks on top of all others.
QString TopmostWindow() {
  const QString Line =
      RunTool(QStringLiteral("xprop"),
              {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
  bool Ok = false;
  const qulonglong Id = Line.section(u',', -1).section(u'#', -1).trimmed().toULongLong(&Ok, 16);
  return Ok ? QString::number(Id) : QString();
}

class BoxOverVisualization : public ::testing::TestWithParam<const char*> {};

TEST_P(BoxOverVisualization, TheRefusedFiguresBoxIsOnTopWhileTheNextFigurePlays) {
  QTemporaryDir Scripts;
  for (int N = 1; N <= 5; ++N) {
    QFile File(Scripts.filePath(QStringLiteral("Script%1.ini").arg(N)));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(QByteArray(Backdrop) + GetParam() + RedSquare);
  }
  const QString ImageDir = TestAppDir() + QStringLiteral("Image/");
  const QString Text = GetParam() == NarrowGrid
                           ? QStringLiteral("Error width or height")
                           : QStringLiteral("Cannot open file: ") + ImageDir + "Missing.jpg";
  TSequencer Sequencer(Scripts.path() + u'/', ImageDir, nullptr);

  // Looks at the screen from a timer, which ticks inside the box's modal loop.
  bool BoxSeen = false;
  bool RedWhileOpen = false;
  bool BoxOnTop = false;
  bool BoxPainted = false;
  int Looks = 0;
  TTimer Look;
  Look.OnTimer = [&] {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!Box || Box->text() != Text || !Box->isVisible()) {
      return;
    }
    BoxSeen = true;
    const QImage Shot = GrabScreen();
    const QRect BoxArea = Box->frameGeometry();
    // A point of the square (half side 250 around the screen's centre) that the box leaves free.
    const QPoint InSquare(Shot.width() / 2 - 200, Shot.height() / 2 - 200);
    RedWhileOpen = Shot.pixel(InSquare) == qRgb(255, 0, 0);
    BoxOnTop = TopmostWindow() == QString::number(Box->winId()) && Box->isActiveWindow();
    BoxPainted =
        Shot.pixel(Box->geometry().center()) == Box->palette().color(QPalette::Window).rgb() ||
        Shot.pixel(BoxArea.topLeft() + QPoint(BoxArea.width() / 2, BoxArea.height() - 4)) ==
            Box->palette().color(QPalette::Window).rgb();
    if ((RedWhileOpen && BoxOnTop && BoxPainted) || ++Looks > 100) {
      if (const QString Dir = qEnvironmentVariable("MV_SHELL_SHOTS"); !Dir.isEmpty()) {
        Shot.save(Dir + QStringLiteral("/box_over_visualization_%1.png")
                            .arg(GetParam() == NarrowGrid ? "grid" : "image"));
      }
      Box->accept();
    }
  };
  Look.SetInterval(100);
  Look.SetEnabled(true);

  Sequencer.StartVisualization();
  ASSERT_TRUE(WaitFor([&] { return BoxSeen && !QApplication::activeModalWidget(); }, WaitLimitMs));
  EXPECT_TRUE(RedWhileOpen) << "the next figure did not play while the box was open";
  EXPECT_TRUE(BoxOnTop) << "the box is not the topmost window with the keyboard";
  EXPECT_TRUE(BoxPainted) << "the box does not show on the screen";

  Sequencer.RequestStop();
  WaitFor([&] { return !Sequencer.VisualizationRunning(); }, WaitLimitMs);
}

INSTANTIATE_TEST_SUITE_P(Refused, BoxOverVisualization,
                         ::testing::Values(NarrowGrid, MissingPicture));

} // namespace
