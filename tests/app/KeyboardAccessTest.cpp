// The main window and the About box from the keyboard and to assistive tools: the Tab order of
// each page, the link in the About box, and the swatches that say their colour.
#include "ShellFixture.h"
#include "app/ColorText.h"
#include "app/TFmAbout.h"
#include "app/TRadioGroup.h"
#include "eyetest/TEyeTestPage.h"
#include "eyetest/TTestPanel.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <vector>

namespace {

using KeyboardAccessTest = ShellFixture;

// Presses Tab from AStart until the focus comes back to it; the widgets it went through.
std::vector<QWidget*> TabRound(QWidget* AStart) {
  std::vector<QWidget*> Round;
  AStart->setFocus(Qt::TabFocusReason);
  // The limit ends a round that never comes back to AStart, such as when the focus gets caught
  // between two other widgets; the list then simply fails the comparison. The longest round
  // expected here has 16 stops.
  for (int Step = 0; Step < 40; ++Step) {
    QWidget* Focused = QApplication::focusWidget();
    if (Focused == nullptr) {
      break;
    }
    // Recorded before the key press, so AStart is the first entry and is not repeated at the end.
    Round.push_back(Focused);
    QTest::keyClick(Focused, Qt::Key_Tab);
    if (QApplication::focusWidget() == AStart) {
      break;
    }
  }
  return Round;
}

// Makes the failure message readable: accessible names in Tab order, with "?" for a widget that
// has no accessible interface.
std::string Names(const std::vector<QWidget*>& AWidgets) {
  std::string Text;
  for (QWidget* Widget : AWidgets) {
    QAccessibleInterface* Face = QAccessible::queryAccessibleInterface(Widget);
    Text += (Face ? Face->text(QAccessible::Name) : QStringLiteral("?")).toStdString() + " | ";
  }
  return Text;
}

// The cases share one window and run in order, so what the manual case clicks stays in force for
// the eye test case after it.
TEST_F(KeyboardAccessTest, TabGoesDownEachPageThenDownTheButtons) {
  TForm1& Window = Create();
  TEyeTestPage& Eye = Window.EyeTestPage();
  // Each round starts on the tab bar, which is the focus stop, not on the tab widget that holds
  // it.
  QWidget* Tabs = Find<QTabWidget>(Window, "PgCtrlMain")->tabBar();
  const std::vector<QWidget*> Buttons = {
      Find<QPushButton>(Window, "BtOk"),     Find<QPushButton>(Window, "BtApply"),
      Find<QPushButton>(Window, "BtCancel"), Find<QPushButton>(Window, "BtHelp"),
      Find<QPushButton>(Window, "BtAbout"),  Find<QPushButton>(Window, "BtQuit")};
  // Puts the tab bar before the page's own controls and the six window buttons after them. The eye
  // test page lists 9 controls, so its round has 1 + 9 + 6 = 16 stops.
  const auto With = [&](std::initializer_list<QWidget*> AOnPage) {
    std::vector<QWidget*> APage(AOnPage);
    APage.insert(APage.begin(), Tabs);
    APage.insert(APage.end(), Buttons.begin(), Buttons.end());
    return APage;
  };
  Window.show();
  Window.activateWindow();
  // Focus moves reliably only in the active window, so a window that never becomes active stops
  // the test here instead of giving misleading rounds.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));

  struct Case {
    const char* What;
    int Page;
    bool Manual;
    std::vector<QWidget*> Expected;
  };
  // In automatic mode the start and stop buttons are off, and the colour buttons while the
  // default colours are ticked; a group of radio buttons is one stop, the arrows choose in it.
  const Case Cases[] = {
      {"options, automatic", 0, false,
       With({Find<QCheckBox>(Window, "ChkBWindowsStartUp"),
             Find<QRadioButton>(Window, "RBAutomation"), Find<QComboBox>(Window, "CBStartInterval"),
             Find<TRadioGroup>(Window, "RGPriority")->Item(0),
             Find<QCheckBox>(Window, "ChkBDefaultColor")})},
      {"options, manual with own colours", 0, true,
       With({Find<QCheckBox>(Window, "ChkBWindowsStartUp"), Find<QRadioButton>(Window, "RBManual"),
             Find<QPushButton>(Window, "BtStartVisualization"),
             Find<QPushButton>(Window, "BtStopVisualization"),
             Find<QCheckBox>(Window, "ChkBDefaultColor"), Find<QPushButton>(Window, "BtColor1"),
             Find<QPushButton>(Window, "BtColor2")})},
      {"eye test", 1, false,
       With({Eye.BtStartTest, Eye.CBTestType, Eye.CBDificult, Eye.ChBInvertColor, Eye.Pn1, Eye.Pn4,
             Eye.Pn2, Eye.Pn3, Eye.BtHistory})}};
  for (const Case& C : Cases) {
    Find<QTabWidget>(Window, "PgCtrlMain")->setCurrentIndex(C.Page);
    // The click on the colour box toggles it from ticked to clear. A second manual row would tick
    // it again and lose the colour buttons from the round.
    if (C.Manual) {
      Find<QRadioButton>(Window, "RBManual")->click();
      Find<QCheckBox>(Window, "ChkBDefaultColor")->click();
    }
    const std::vector<QWidget*> Round = TabRound(Tabs);
    EXPECT_EQ(Round, C.Expected) << C.What << ": " << Names(Round);
  }
}

TEST_F(KeyboardAccessTest, OnAFocusedPanelEnterAnswersAndEscStillAsksToQuit) {
  TForm1& Window = Create();
  TEyeTestPage& Eye = Window.EyeTestPage();
  Find<QTabWidget>(Window, "PgCtrlMain")->setCurrentWidget(&Eye);
  Window.show();
  Window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  Eye.BtStartTest->click();
  ASSERT_TRUE(Eye.TestRunning);
  // Looked up after the start, once a task is running, because the odd panel belongs to the
  // current task.
  TTestPanel* Odd = Eye.PanelOf(Eye.OddPanel);
  Odd->setFocus(Qt::TabFocusReason);

  // Enter answers with the panel, not with the window's default button.
  QTest::keyClick(Odd, Qt::Key_Return);
  EXPECT_EQ(Eye.RightCount, 1);
  EXPECT_TRUE(Window.isVisible());
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Confirm), 0);

  // Scripts a "no" to the quit question, so Esc must ask exactly once and then leave both the
  // window and the running test as they were.
  Fake.Dialogs.ConfirmAnswers = {false};
  // Sent to whatever holds the focus now, since the answer may have moved it off Odd.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Confirm, "你确实要退出程序吗?"), 1);
  EXPECT_FALSE(Window.Terminated());
  EXPECT_TRUE(Eye.TestRunning);
}

TEST_F(KeyboardAccessTest, TheAboutBoxOpensOnItsButtonAndTabReachesTheLink) {
  TFmAbout About;
  // The same box is shown twice, to prove that the focus starts on the button again and not where
  // the last showing left it.
  for (int Showing = 0; Showing < 2; ++Showing) {
    About.show();
    About.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&About));
    EXPECT_EQ(QApplication::focusWidget(), About.Button1);
    QTest::keyClick(About.Button1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), About.LbSite);
    // The focused link looks as under the mouse.
    EXPECT_EQ(About.LbSite->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_TRUE(About.LbSite->font().underline());
    QTest::keyClick(About.LbSite, Qt::Key_Return);
    QTest::keyClick(About.LbSite, Qt::Key_Space);
    // Enter and Space each open the site once per showing: 2 openings after the first round, 4
    // after the second.
    EXPECT_EQ(Fake.Desktop.Opened.size(), std::size_t(2 * (Showing + 1)));
    EXPECT_TRUE(About.isVisible()) << "Enter on the link opens the site, not the button";
    QTest::keyClick(About.LbSite, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), About.Button1);
    // Losing the focus must bring back the plain link colour, or the link would go on looking
    // active.
    EXPECT_EQ(About.LbSite->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    // The box has two stops, so two Tabs from the button lead back to the button.
    QTest::keyClick(About.LbSite, Qt::Key_Tab);
    QTest::keyClick(About.LbSite, Qt::Key_Tab); // the button again; Enter closes the box
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(About.isVisible());
  }
  EXPECT_EQ(Fake.Desktop.Opened.front(), "https://mirovale.example/");
}

// Checks ColorText() by itself first, then that the swatches and colour buttons carry its text at
// start, after a pick and after a load. The last table row is no pure colour: 250, 10, 40 gets the
// name of red but keeps its exact numbers.
TEST_F(KeyboardAccessTest, SwatchesAndTheirButtonsSayTheColour) {
  struct Case {
    TColor Color;
    const char* Text;
  };
  const Case Cases[] = {
      {RGB(255, 255, 255), "白色 (255, 255, 255)"}, {RGB(0, 0, 0), "黑色 (0, 0, 0)"},
      {RGB(128, 128, 128), "灰色 (128, 128, 128)"}, {RGB(255, 0, 0), "红色 (255, 0, 0)"},
      {RGB(255, 128, 0), "橙色 (255, 128, 0)"},     {RGB(255, 255, 0), "黄色 (255, 255, 0)"},
      {RGB(0, 128, 0), "绿色 (0, 128, 0)"},         {RGB(0, 255, 255), "青色 (0, 255, 255)"},
      {RGB(0, 0, 255), "蓝色 (0, 0, 255)"},         {RGB(128, 0, 255), "紫色 (128, 0, 255)"},
      {RGB(255, 0, 255), "品红色 (255, 0, 255)"},   {RGB(250, 10, 40), "红色 (250, 10, 40)"}};
  for (const Case& C : Cases) {
    EXPECT_EQ(ColorText(C.Color), QString::fromUtf8(C.Text));
  }

  TForm1& Window = Create();
  // With no colours stored, the first is white and the second black.
  EXPECT_EQ(Find<QFrame>(Window, "PlColor1")->accessibleName(), "白色 (255, 255, 255)");
  EXPECT_EQ(Find<QFrame>(Window, "PlColor2")->accessibleName(), "黑色 (0, 0, 0)");
  EXPECT_EQ(Find<QPushButton>(Window, "BtColor1")->accessibleDescription(), "白色 (255, 255, 255)");
  // A colour the user picks is said at once.
  Find<QCheckBox>(Window, "ChkBDefaultColor")->click();
  // One scripted answer for the colour dialog: accepted, with blue. The default colour box was
  // cleared before this because the colour buttons are disabled while it is ticked.
  Fake.Dialogs.ColorAnswers = {{true, RGB(0, 0, 255)}};
  Find<QPushButton>(Window, "BtColor2")->click();
  EXPECT_EQ(Find<QFrame>(Window, "PlColor2")->accessibleName(), "蓝色 (0, 0, 255)");
  EXPECT_EQ(Find<QPushButton>(Window, "BtColor2")->accessibleDescription(), "蓝色 (0, 0, 255)");
  // Loading the settings file says the stored colours.
  WriteOptions("[Options]\nColor1=255\n");
  // The stored number has red in its lowest byte, so 255 loads as (255, 0, 0), not as blue.
  Window.LoadSettings();
  EXPECT_EQ(Find<QFrame>(Window, "PlColor1")->accessibleName(), "红色 (255, 0, 0)");
}

} // namespace
