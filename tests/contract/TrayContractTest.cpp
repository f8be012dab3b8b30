// The tray icon: once added it is shown with its tip, with or without a picture, until it is
// deleted, and its tip can be changed while it shows; a double click reaches the window once as the
// callback message with WM_LBUTTONDBLCLK, a single click sends nothing, and a right click sends
// WM_RBUTTONDOWN while the menu given to SetMenu stays closed, since the program pops up its own.
// The desktop runs this in an XEmbed tray. Exceptions, desktop only (a StatusNotifierItem host
// reports each click as an activation, NIN_SELECT, and reads the menu over D-Bus, and the choice of
// host is made once per process): tests/desktop/gtest/PlatformTraySniTest.cpp and
// tests/desktop/tray_sni_menu.sh.
#include "ContractHarness.h"

#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QWidget>
#include <vector>

namespace {

constexpr unsigned Callback = WM_USER + 51;
const QString Tip = QStringLiteral("Mirovale");

// A window of ours that records the mouse events the tray sends it; takes the icon down after.
class TTrayWindow {
public:
  TTrayWindow() {
    Handle = Platform().Messages->RegisterWindow(&Window, [this](const TMessage& AMsg) {
      if (AMsg.Msg == Callback) {
        Events.push_back(AMsg.LParam);
      }
    });
  }
  ~TTrayWindow() {
    Platform().Tray->Delete();
    Platform().Tray->SetMenu(nullptr);
    Platform().Messages->UnregisterWindow(Handle);
  }
  QWidget Window;
  TWindowHandle Handle = 0;
  std::vector<std::intptr_t> Events;
};

QIcon Picture() {
  QPixmap Pixmap(16, 16);
  Pixmap.fill(Qt::darkGreen);
  return QIcon(Pixmap);
}

TEST_P(TrayContract, AnIconIsShownWithItsTipUntilDeleted) {
  ASSERT_TRUE(H->StartTrayHost());
  TTrayWindow Tray;
  const struct {
    const char* Name;
    QIcon Icon;
  } Cases[] = {{"with a picture", Picture()}, {"without a picture", QIcon()}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_FALSE(H->TrayEntry()) << "nothing added yet";
    ASSERT_TRUE(Platform().Tray->Add(Tray.Handle, Callback, Case.Icon, Tip));
    ASSERT_TRUE(H->RunUntil([&] { return H->TrayEntry().has_value(); }, 10000));
    EXPECT_EQ(H->TrayEntry()->Tip, Tip);
    const QString TwoLines = Tip + QStringLiteral("\n手动模式");
    Platform().Tray->SetTip(TwoLines);
    EXPECT_TRUE(
        H->RunUntil([&] { return H->TrayEntry() && H->TrayEntry()->Tip == TwoLines; }, 5000));
    Platform().Tray->Delete();
    EXPECT_FALSE(H->TrayEntry());
    Platform().Tray->SetTip(Tip); // no icon: nothing to change, nothing shown
    EXPECT_FALSE(H->TrayEntry());
    Platform().Tray->Delete(); // twice is harmless
    EXPECT_FALSE(H->TrayEntry());
  }
}

TEST_P(TrayContract, ClicksReachTheWindowAsTheCallbackMessage) {
  ASSERT_TRUE(H->StartTrayHost());
  TTrayWindow Tray;
  QMenu Menu;
  Menu.addAction(QStringLiteral("退出"));
  Platform().Tray->SetMenu(&Menu);
  ASSERT_TRUE(Platform().Tray->Add(Tray.Handle, Callback, Picture(), Tip));
  ASSERT_TRUE(H->RunUntil([&] { return H->TrayEntry().has_value(); }, 10000));

  H->ClickTray(TTrayClick::Double);
  ASSERT_TRUE(H->RunUntil([&] { return !Tray.Events.empty(); }, 5000));
  H->ClickTray(TTrayClick::Single);
  H->ClickTray(TTrayClick::Right);
  // Whatever the double and the single click sent arrives before the right button.
  ASSERT_TRUE(H->RunUntil(
      [&] { return !Tray.Events.empty() && Tray.Events.back() == WM_RBUTTONDOWN; }, 5000));
  EXPECT_EQ(Tray.Events, (std::vector<std::intptr_t>{WM_LBUTTONDBLCLK, WM_RBUTTONDOWN}))
      << "one double click, once; a single click sends nothing";
  EXPECT_FALSE(Menu.isVisible()) << "the program pops up its menu itself";
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
