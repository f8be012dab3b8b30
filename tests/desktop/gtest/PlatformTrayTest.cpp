// The tray icon in a real XEmbed tray (trayer): it appears, a double click reaches the window
// once as WM_LBUTTONDBLCLK, a right click as WM_RBUTTONDOWN, and it goes when deleted.
#include "PlatformTestSupport.h"

#include <QProcess>
#include <QSystemTrayIcon>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Lies above WM_USER, the range left to a window's own messages, so the handler in SetUp can tell
// tray reports from other messages.
constexpr unsigned Callback = WM_USER + 51;

class PlatformTray : public ::testing::Test {
protected:
  void SetUp() override {
    Tray.start(QStringLiteral("trayer"),
               {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                QStringLiteral("left"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                QStringLiteral("--width"), QStringLiteral("200"), QStringLiteral("--heighttype"),
                QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("32")});
    ASSERT_TRUE(Tray.waitForStarted());
    // A started trayer process may not have claimed the tray yet, so adding an icon has to wait
    // until Qt sees a tray.
    ASSERT_TRUE(WaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000));
    // The handler captures this fixture, so TearDown must unregister it. It keeps only LParam,
    // which carries the mouse message.
    Handle = Desktop().Messages.RegisterWindow(&Window, [this](const TMessage& AMsg) {
      if (AMsg.Msg == Callback) {
        Events.push_back(AMsg.LParam);
      }
    });
  }
  void TearDown() override {
    Desktop().Tray.Delete();
    Desktop().Messages.UnregisterWindow(Handle);
    Tray.kill();
    Tray.waitForFinished();
  }
  // Dereferences the icon, so call it only between Add and Delete: after Delete, Icon() is null.
  QPoint Centre() const { return Desktop().Tray.Icon()->geometry().center(); }
  // Each click is its own xdotool run. With ARepeat 2 the 60 ms pause is short enough for the pair
  // to count as a double click.
  void Click(const QString& AButton, int ARepeat) {
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(Centre().x()),
                                        QString::number(Centre().y())});
    Spin(200);
    for (int I = 0; I < ARepeat; ++I) {
      RunTool(QStringLiteral("xdotool"), {QStringLiteral("click"), AButton});
      Spin(60);
    }
    // Lets late events arrive before the caller checks Events, and keeps the next Click from
    // pairing with this one.
    Spin(800);
  }
  QProcess Tray;
  QWidget Window;
  TWindowHandle Handle = 0;
  std::vector<std::intptr_t> Events;
};

TEST_F(PlatformTray, ClicksReachTheWindowAsTheCallbackMessage) {
  ASSERT_TRUE(Desktop().Tray.Add(Handle, Callback, QIcon(TestAppDir() + QStringLiteral("Icon.ico")),
                                 QStringLiteral("Mirovale")));
  // Centre needs a real geometry, or the pointer would go to the wrong place.
  ASSERT_TRUE(WaitFor(
      [] {
        return Desktop().Tray.Icon()->geometry().isValid() &&
               !Desktop().Tray.Icon()->geometry().isEmpty();
      },
      10000));
  EXPECT_EQ(Desktop().Tray.Icon()->toolTip(), QStringLiteral("Mirovale"));

  Click(QStringLiteral("1"), 2);
  // Comparing the whole list also catches a repeated report or an extra one for the single clicks
  // inside the pair.
  EXPECT_EQ(Events, (std::vector<std::intptr_t>{WM_LBUTTONDBLCLK})) << "one double click, once";
  Events.clear();
  Click(QStringLiteral("1"), 1);
  EXPECT_TRUE(Events.empty()) << "a single click does nothing";
  Click(QStringLiteral("3"), 1);
  EXPECT_EQ(Events, (std::vector<std::intptr_t>{WM_RBUTTONDOWN}));
}

TEST_F(PlatformTray, AnEntryWithoutAPictureIsStillThere) {
  ASSERT_TRUE(Desktop().Tray.Add(Handle, Callback, QIcon(), QStringLiteral("Mirovale")));
  EXPECT_TRUE(Desktop().Tray.Icon()->isVisible());
  EXPECT_TRUE(WaitFor([] { return !Desktop().Tray.Icon()->geometry().isEmpty(); }, 10000));
  Desktop().Tray.Delete();
  EXPECT_EQ(Desktop().Tray.Icon(), nullptr);
  Desktop().Tray.Delete(); // twice is harmless
}

} // namespace
