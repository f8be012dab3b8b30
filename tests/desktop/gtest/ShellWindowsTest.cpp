// The main window and the About box on a real X server with a window manager: frame, fixed size,
// snapping to the screen edges, and screenshots of the two pages and the About box.
#include "PlatformTestSupport.h"
#include "ScreenWaits.h"
#include "app/TFmAbout.h"
#include "app/TForm1.h"
#include "eyetest/TEyeTestPage.h"
#include "tests/support/FindControl.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Distinct colours inside ARect of AShot: a page with rendered text holds many, a blank one few.
int ColourCount(const QImage& AShot, const QRect& ARect) {
  QSet<QRgb> Colours;
  const QRect Inside = ARect.intersected(AShot.rect()); // a failed shot is empty
  for (int Y = Inside.top(); Y <= Inside.bottom(); ++Y) {
    for (int X = Inside.left(); X <= Inside.right(); ++X) {
      Colours.insert(AShot.pixel(X, Y));
    }
  }
  return int(Colours.size());
}

// The longest unbroken row of pixels of AColour inside ARect of AShot: an underline spans the
// whole text, the letters' own strokes are broken between letters.
int LongestRun(const QImage& AShot, const QRect& ARect, QRgb AColour) {
  int Longest = 0;
  const QRect Inside = ARect.intersected(AShot.rect());
  for (int Y = Inside.top(); Y <= Inside.bottom(); ++Y) {
    int Run = 0;
    for (int X = Inside.left(); X <= Inside.right(); ++X) {
      Run = (AShot.pixel(X, Y) & 0xFFFFFF) == (AColour & 0xFFFFFF) ? Run + 1 : 0;
      Longest = std::max(Longest, Run);
    }
  }
  return Longest;
}

QString WindowId(const QWidget* AWidget) {
  return QString::number(AWidget->winId());
}

} // namespace

TEST(ShellWindows, MainWindowFrameIsFixedAndTitled) {
  TForm1 Form({});
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form, WaitLimitMs));
  ASSERT_TRUE(WaitManaged(Form)) << "the window manager did not place the main window";
  EXPECT_EQ(RunTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), WindowId(&Form)}),
            QStringLiteral("Mirovale"));
  // The window manager is told the size cannot change.
  const QString Hints = RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), WindowId(&Form),
                                                          QStringLiteral("WM_NORMAL_HINTS")});
  EXPECT_TRUE(Hints.contains(QStringLiteral("minimum size: 504 by 438"))) << Hints.toStdString();
  EXPECT_TRUE(Hints.contains(QStringLiteral("maximum size: 504 by 438"))) << Hints.toStdString();
  EXPECT_EQ(Form.geometry().size(), QSize(504, 438));
  // The frame asks for neither a minimise nor a maximise button (motif decorations 0x20, 0x40).
  const QString Motif = RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), WindowId(&Form),
                                                          QStringLiteral("_MOTIF_WM_HINTS")});
  const QStringList Fields = Motif.section(u'=', 1).split(u',');
  ASSERT_GE(Fields.size(), 3) << Motif.toStdString();
  bool Ok = false;
  const uint Decorations = Fields[2].trimmed().toUInt(&Ok, 16);
  ASSERT_TRUE(Ok) << Motif.toStdString();
  EXPECT_EQ(Decorations & 0x60u, 0u) << Motif.toStdString();
  const QString Actions =
      RunTool(QStringLiteral("xprop"),
              {QStringLiteral("-id"), WindowId(&Form), QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
  EXPECT_FALSE(Actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE")))
      << Actions.toStdString();
  EXPECT_TRUE(Actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE"))) << Actions.toStdString();

  // On a loaded machine the first shots may come before the page has painted.
  const QRect Page(Find<QWidget>(Form, "TbShOptions")->mapToGlobal(QPoint(0, 0)),
                   Find<QWidget>(Form, "TbShOptions")->size());
  const QImage Options =
      ScreenshotWhen("MV_SHELL_SHOTS", QStringLiteral("shell_options"),
                     [&](const QImage& AShot) { return ColourCount(AShot, Page) > 8; });
  EXPECT_GT(ColourCount(Options, Page), 8) << "the options page shows no text";

  Find<QTabWidget>(Form, "PgCtrlMain")->setCurrentWidget(&Form.EyeTestPage());
  const QImage Eyes =
      ScreenshotWhen("MV_SHELL_SHOTS", QStringLiteral("shell_eyes"),
                     [&](const QImage& AShot) { return AShot.copy(Page) != Options.copy(Page); });
  EXPECT_NE(Eyes.copy(Page), Options.copy(Page)) << "the eye-test page did not show";
}

// What the X server shows of AWidget's window: "IsViewable", "IsUnMapped" or "IsUnviewable".
QString MapState(const QWidget* AWidget) {
  const QString Info =
      RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), WindowId(AWidget)});
  return Info.section(QStringLiteral("Map State:"), 1).section(u'\n', 0, 0).trimmed();
}

TEST(ShellWindows, MinimisingThroughTheWindowManagerOnlyHides) {
  TForm1 Form({});
  Form.ShowMainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form, WaitLimitMs));
  ASSERT_TRUE(
      WaitFor([&] { return MapState(&Form) == QStringLiteral("IsViewable"); }, WaitLimitMs));
  // Some window managers offer minimising whatever the frame asks for.
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), WindowId(&Form)});
  EXPECT_TRUE(
      WaitFor([&] { return MapState(&Form) == QStringLiteral("IsUnMapped"); }, WaitLimitMs));
  // Nothing maps it again behind the program's back, as an empty frame.
  Spin(1000);
  EXPECT_EQ(MapState(&Form).toStdString(), "IsUnMapped");
  EXPECT_FALSE(Form.isVisible());
  Form.ShowMainWindow();
  EXPECT_TRUE(
      WaitFor([&] { return MapState(&Form) == QStringLiteral("IsViewable"); }, WaitLimitMs));
  EXPECT_FALSE(Form.isMinimized());
  const QString State = RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), WindowId(&Form),
                                                          QStringLiteral("WM_STATE")});
  EXPECT_TRUE(State.contains(QStringLiteral("Normal"))) << State.toStdString();
  // The title bar's close button, found where the server has the frame: the window hides and
  // stays in memory.
  ASSERT_TRUE(WaitManaged(Form)) << "the window manager did not take the main window in again";
  QRect Frame;
  ASSERT_TRUE(WaitFor([&] { return !(Frame = ServerFrame(Form)).isEmpty(); }, WaitLimitMs));
  const QPoint CloseButton(Frame.right() - 9, (Frame.top() + NativeOrigin(Form).y()) / 2);
  RunTool(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(CloseButton.x()),
           QString::number(CloseButton.y()), QStringLiteral("click"), QStringLiteral("1")});
  EXPECT_TRUE(WaitFor([&] { return !Form.isVisible(); }, WaitLimitMs));
}

TEST(ShellWindows, MainWindowSnapsToTheScreenEdges) {
  TForm1 Form({});
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form, WaitLimitMs));
  ASSERT_TRUE(WaitManaged(Form)) << "the window manager did not place the main window";
  ASSERT_TRUE(WaitFor([&] { return Form.SnapReady(); }, WaitLimitMs)) << "snapping never got ready";
  const QRect Screen = Form.screen()->availableGeometry();
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QStringLiteral("--sync"),
                                      WindowId(&Form), QStringLiteral("7"), QStringLiteral("300")});
  EXPECT_TRUE(WaitFor([&] { return Form.frameGeometry().left() == Screen.left(); }, WaitLimitMs))
      << Form.frameGeometry().left();
  // Far from every edge, the window stays where it was put: once the program has seen the move
  // and the server agrees with it on the place, nothing has moved it on.
  RunTool(QStringLiteral("xdotool"),
          {QStringLiteral("windowmove"), QStringLiteral("--sync"), WindowId(&Form),
           QStringLiteral("200"), QStringLiteral("200")});
  EXPECT_TRUE(
      WaitFor([&] { return Form.frameGeometry().left() > Screen.left() + 100; }, WaitLimitMs))
      << "the program did not see the move";
  ASSERT_TRUE(WaitManaged(Form));
  EXPECT_GT(Form.frameGeometry().left(), Screen.left() + 100);
  EXPECT_GT(Form.frameGeometry().top(), Screen.top() + 100);
}

TEST(ShellWindows, AboutBoxOnScreen) {
  TFmAbout About;
  About.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&About, WaitLimitMs));
  ASSERT_TRUE(WaitManaged(About)) << "the window manager did not place the About box";
  EXPECT_EQ(RunTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), WindowId(&About)}),
            QStringLiteral("关于"));
  const QRect Box(About.mapToGlobal(QPoint(0, 0)), About.size());
  const QImage Shot =
      ScreenshotWhen("MV_SHELL_SHOTS", QStringLiteral("shell_about"),
                     [&](const QImage& AShot) { return ColourCount(AShot, Box) > 8; });
  EXPECT_GT(ColourCount(Shot, Box), 8) << "the About box shows no text";
  About.hide();
}

// The link is navy, bold and underlined while the pointer is over it, and green without the
// underline once the pointer has left.
TEST(ShellWindows, AboutLinkIsUnderlinedUnderThePointer) {
  TFmAbout About;
  About.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&About, WaitLimitMs));
  ASSERT_TRUE(WaitManaged(About)) << "the window manager did not place the About box";
  const QRect Link(About.LbSite->mapToGlobal(QPoint(0, 0)), About.LbSite->size());
  const int TextWidth = About.LbSite->fontMetrics().horizontalAdvance(About.LbSite->text());
  ASSERT_GT(TextWidth, 60);
  const QRgb Navy = qRgb(0, 0, 128);
  const QRgb Green = qRgb(0, 128, 0);
  const auto Underlined = [&](const QImage& AShot, QRgb AColour) {
    return LongestRun(AShot, Link, AColour) >= TextWidth * 9 / 10;
  };
  const auto Shows = [&](const QImage& AShot, QRgb AColour) {
    return LongestRun(AShot, Link, AColour) > 0;
  };

  const QPoint Over = Link.topLeft() + QPoint(TextWidth / 2, Link.height() / 2);
  RunTool(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove"), QString::number(Over.x()), QString::number(Over.y())});
  const QImage Hovered = ScreenshotWhen("MV_SHELL_SHOTS", QStringLiteral("shell_about_link"),
                                        [&](const QImage& AShot) { return Shows(AShot, Navy); });
  EXPECT_TRUE(Shows(Hovered, Navy)) << "the link did not turn navy under the pointer";
  EXPECT_TRUE(Underlined(Hovered, Navy)) << "no underline: longest navy row "
                                         << LongestRun(Hovered, Link, Navy) << " of " << TextWidth;

  const QPoint Away = About.Button1->mapToGlobal(About.Button1->rect().center());
  RunTool(QStringLiteral("xdotool"),
          {QStringLiteral("mousemove"), QString::number(Away.x()), QString::number(Away.y())});
  const QImage Left = ScreenshotWhen("MV_SHELL_SHOTS", QStringLiteral("shell_about_link_left"),
                                     [&](const QImage& AShot) { return Shows(AShot, Green); });
  EXPECT_TRUE(Shows(Left, Green)) << "the link did not turn green again";
  EXPECT_FALSE(Shows(Left, Navy));
  EXPECT_FALSE(Underlined(Left, Green));
  About.hide();
}
