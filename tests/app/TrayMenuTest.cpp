/*
 * Drives the main window through its tray icon, menus, buttons and keys against a fake platform,
 * and checks what is shown, which dialogs are asked for and whether the program ends. The fixture
 * creates the form with /minimize, so a test starts with the window hidden. A posted message only
 * waits in a queue until the fake is advanced, even by 0, so a check made before that sees the old
 * state. Results are read from the form and from what the fake recorded, which adds up over a test
 * unless it is cleared. The about box is also tested without the form.
 */
#include "ShellFixture.h"

#include "app/TFmAbout.h"
#include "app/THelpWindow.h"
#include "eyetest/TEyeTestPage.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

class TrayMenuTest : public ShellFixture {
protected:
  // The form gets the fixture's own about box, so that a test can compare its address with the
  // last modal dialog. What was shown during creation is dropped, so that exact counts and checks
  // for an empty list see only the test's own dialogs.
  TrayMenuTest() {
    Create({QStringLiteral("/minimize")});
    Form->UseAboutBox(&About);
    Fake.Dialogs.Shown.clear(); // the missing icon's message
  }
  // Members are destroyed before the base class, so About would go while the form that was given
  // its address still exists. Resetting Form in this body ends the form first.
  ~TrayMenuTest() override { Form.reset(); }
  // The tray's callback message with a mouse event, delivered as the message loop does.
  void Tray(std::intptr_t AMouseEvent) {
    // The mouse event goes in as the last argument, lParam. Posting only queues the message;
    // advancing by 0 delivers it without moving the clock, so the form has reacted by the time
    // Tray returns.
    Fake.Messages.PostMessage(Form->Handle(), 1075, 1, AMouseEvent);
    Fake.Advance(0);
  }
  TFmAbout About;
};

// The first double click shows the window and makes it the foreground one, the second hides it.
// Neither may leave a pause behind when there is nothing to pause.
TEST_F(TrayMenuTest, DoubleClickTogglesTheWindowWhenNothingRuns) {
  ASSERT_FALSE(Form->isVisible());
  Tray(WM_LBUTTONDBLCLK);
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Fake.Desktop.Foreground, Form->Handle());
  Tray(WM_LBUTTONDBLCLK);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_FALSE(Form->VisualizationPaused());
}

// The same event now changes only the pause: the window stays hidden both times. A foreground of 0
// at the end shows that neither click brought the form to the front.
TEST_F(TrayMenuTest, DoubleClickDuringAVisualizationPausesAndResumesIt) {
  StartVisualization();
  Tray(WM_LBUTTONDBLCLK);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(Form->VisualizationPaused());
  Tray(WM_LBUTTONDBLCLK);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_FALSE(Form->VisualizationPaused());
  EXPECT_EQ(Fake.Desktop.Foreground, 0u);
}

// A host that sends each click (a double click is two): one shows the window, the next leaves
// it shown; during a visualization each one pauses or resumes it, as the double click does.
TEST_F(TrayMenuTest, AHostsSingleClickShowsTheWindowOrPausesAVisualization) {
  Tray(NIN_SELECT);
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Fake.Desktop.Foreground, Form->Handle());
  Tray(NIN_SELECT);
  EXPECT_TRUE(Form->isVisible());
  Form->HideMainWindow();
  // The first half made the form the foreground window. Without this reset the last check for 0
  // would fail whatever the clicks below do.
  Fake.Desktop.Foreground = 0;

  StartVisualization();
  Tray(NIN_SELECT);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(Form->VisualizationPaused());
  Tray(NIN_SELECT);
  EXPECT_FALSE(Form->VisualizationPaused());
  EXPECT_EQ(Fake.Desktop.Foreground, 0u);
}

TEST_F(TrayMenuTest, RightClickOpensTheMenuAtTheCursorThenPostsAnEmptyMessage) {
  Fake.Desktop.Cursor = {612, 737};
  std::size_t DeliveredWhenOpen = 0;
  // Runs while the menu is open and notes how many messages were delivered by then. Exactly one
  // more afterwards proves that the empty message came after the menu and not before it.
  Fake.Dialogs.OnPopup = [&](QMenu*) { DeliveredWhenOpen = Fake.Messages.Delivered.size(); };
  Tray(WM_RBUTTONDOWN);
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Popup), 1);
  EXPECT_EQ(Fake.Dialogs.LastMenu, Find<QMenu>(*Form, "PpMnMain"));
  EXPECT_EQ(Fake.Dialogs.LastMenuPos, (TPoint{612, 737}));
  // The hidden window still has to become the foreground one: Windows does not close a tray icon's
  // menu on a click elsewhere unless its owner is in front. The WM_NULL posted afterwards is the
  // known second half of that rule.
  EXPECT_EQ(Fake.Desktop.Foreground, Form->Handle());
  EXPECT_FALSE(Form->isVisible());
  ASSERT_EQ(Fake.Messages.Delivered.size(), DeliveredWhenOpen + 1);
  const TMessage& Null = Fake.Messages.Delivered.back();
  EXPECT_EQ(Null.Msg, WM_NULL);
  EXPECT_EQ(Null.Window, Form->Handle());
  EXPECT_EQ(Null.WParam, 0u);
  EXPECT_EQ(Null.LParam, 0);
}

TEST_F(TrayMenuTest, OtherMouseEventsAreIgnored) {
  for (std::intptr_t Event : {0x200, 0x201, 0x202, 0x205, 0x206, 0x207}) {
    Tray(Event);
  }
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(Fake.Dialogs.Shown.empty());
}

TEST_F(TrayMenuTest, MenuHasItsItemsInOrder) {
  QStringList Captions;
  for (QAction* Action : Find<QMenu>(*Form, "PpMnMain")->actions()) {
    // A separator has no caption to compare, so it becomes "-" and its place in the order is
    // checked too.
    Captions << (Action->isSeparator() ? QStringLiteral("-") : Action->text());
  }
  EXPECT_EQ(Captions, QStringList({"选项", "视力测试", "视力记录", "-", "视觉训练", "-", "帮助",
                                   "关于", "-", "离开", "-", "现在休息", "暂停提醒"}));
  QStringList Sub;
  // actions() gives a menu's own entries only, not those of a menu nested in it, so this one is
  // read by itself.
  for (QAction* Action : Find<QMenu>(*Form, "Visualisation1")->actions()) {
    Sub << (Action->isSeparator() ? QStringLiteral("-") : Action->text());
  }
  EXPECT_EQ(Sub, QStringList({"自动", "-", "开始", "停止"}));
}

TEST_F(TrayMenuTest, MenuItemsShowTheWindowOnTheirPage) {
  Find<QAction>(*Form, "EyesExamination1")->trigger();
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Find<QTabWidget>(*Form, "PgCtrlMain")->currentWidget(), &Form->EyeTestPage());
  // Hidden without touching the tabs, so the next item has to show the window and also turn away
  // from the eye test page.
  Form->hide();
  Find<QAction>(*Form, "ShowMainWindow1")->trigger();
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Find<QTabWidget>(*Form, "PgCtrlMain")->currentWidget(),
            Find<QWidget>(*Form, "TbShOptions"));
}

TEST_F(TrayMenuTest, HelpFromTheButtonAndTheMenu) {
  Find<QPushButton>(*Form, "BtHelp")->click();
  Find<QAction>(*Form, "Help1")->trigger();
  EXPECT_EQ(Fake.Desktop.Opened,
            (std::vector<QString>{AppDir + "Help.html", AppDir + "Help.html"}));
}

// A translated program opens its language's page when there is one, else the Chinese page.
TEST_F(TrayMenuTest, HelpInTheLanguageInUse) {
  struct TCase {
    const char* Language;
    bool EnglishPage; // Help_en.html exists
    const char* Opened;
  };
  const TCase Cases[] = {
      {"", true, "Help.html"},
      {"en", true, "Help_en.html"},
      {"en", false, "Help.html"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Language) + (Case.EnglishPage ? " with" : " without"));
    // The page may be left over from the case before, so each case starts without it. The third
    // case rests on this: "en" gets Help.html only because the second case's Help_en.html is gone.
    QFile::remove(AppDir + "Help_en.html");
    if (Case.EnglishPage) {
      QFile Page(AppDir + "Help_en.html");
      ASSERT_TRUE(Page.open(QIODevice::WriteOnly));
    }
    Fake.Desktop.Opened.clear();
    Form->UseLanguage(QString::fromLatin1(Case.Language));
    Find<QPushButton>(*Form, "BtHelp")->click();
    EXPECT_EQ(Fake.Desktop.Opened, std::vector<QString>{AppDir + Case.Opened});
  }
}

// Without a viewer the program shows the page itself; a page that is not there is reported.
TEST_F(TrayMenuTest, HelpWithoutAViewerShowsThePageInItsOwnWindow) {
  Fake.Desktop.OpenFails = true;
  // With the page gone too, the program's own window has nothing to show. The message is therefore
  // expected once the loop has run, and no help window is created.
  QFile::remove(AppDir + "Help.html");
  Find<QPushButton>(*Form, "BtHelp")->click();
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Message), 0) << "the failure comes later";
  Fake.Advance(0);
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Message, "Cannot open file: " + AppDir + "Help.html"),
            1);
  EXPECT_EQ(Form->HelpWindow(), nullptr);

  {
    // The inner scope closes the file, so its text is on the disk before the program reads it.
    QFile Page(AppDir + "Help.html");
    ASSERT_TRUE(Page.open(QIODevice::WriteOnly));
    Page.write("<html><body><h1>Mirovale</h1><p id=\"keys\">托盘图标</p></body></html>");
  }
  // Drops the message from the failed attempt; otherwise the check for an empty list would find
  // it.
  Fake.Dialogs.Shown.clear();
  Find<QAction>(*Form, "Help1")->trigger();
  Fake.Advance(0);
  EXPECT_TRUE(Fake.Dialogs.Shown.empty());
  ASSERT_NE(Form->HelpWindow(), nullptr);
  EXPECT_TRUE(Form->HelpWindow()->isVisible());
  EXPECT_EQ(Form->HelpWindow()->Browser->source().toLocalFile(), AppDir + "Help.html");
  EXPECT_TRUE(Form->HelpWindow()->Browser->toPlainText().contains("托盘图标"));

  // Esc there closes it alone; F1 again brings it back.
  Form->show();
  QTest::keyClick(Form->HelpWindow(), Qt::Key_Escape);
  EXPECT_FALSE(Form->HelpWindow()->isVisible());
  EXPECT_TRUE(Form->isVisible());
  Find<QPushButton>(*Form, "BtHelp")->click();
  Fake.Advance(0);
  EXPECT_TRUE(Form->HelpWindow()->isVisible());
}

// Both ways to the box do nothing during a visualization. Once it has stopped each opens the box,
// hence the count of 2.
TEST_F(TrayMenuTest, AboutOpensModallyUnlessAVisualizationRuns) {
  StartVisualization();
  Find<QAction>(*Form, "About1")->trigger();
  Find<QPushButton>(*Form, "BtAbout")->click();
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Modal), 0);
  StopVisualization();
  Find<QAction>(*Form, "About1")->trigger();
  Find<QPushButton>(*Form, "BtAbout")->click();
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Modal, "关于"), 2);
  EXPECT_EQ(Fake.Dialogs.LastModal, &About);
}

TEST_F(TrayMenuTest, CloseAndMinimiseOnlyHide) {
  Form->show();
  // close() returns false when the widget did not accept the close event, so the window is hidden
  // here without being closed for Qt.
  EXPECT_FALSE(Form->close());
  EXPECT_FALSE(Form->isVisible());
  Form->show();
  Fake.Messages.SendMessage(Form->Handle(), WM_SYSCOMMAND, 0xF030, 0); // maximise: not ours
  EXPECT_TRUE(Form->isVisible());
  Fake.Messages.SendMessage(Form->Handle(), WM_DISPLAYCHANGE, 32, 0);
  EXPECT_TRUE(Form->isVisible());
  Fake.Desktop.SendMinimizeCommand(Form->Handle());
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(Fake.Tray.Visible);
  EXPECT_FALSE(Form->Terminated());
}

TEST_F(TrayMenuTest, EscAsksToQuitAndEnterActsAsOk) {
  Form->show();
  // One queued answer, false, cancels the question that the second Esc brings up. The window is
  // already hidden by then, and the question must come all the same.
  Fake.Dialogs.ConfirmAnswers = {false};
  // The message filter sees the key first and hides the window; then the window's cancel button.
  Fake.Messages.KeyDown(VK_ESCAPE, Form->Handle());
  EXPECT_FALSE(Form->isVisible());
  QTest::keyClick(Form.get(), Qt::Key_Escape);
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Confirm, "你确实要退出程序吗?"), 1);
  EXPECT_FALSE(Form->Terminated());

  // Enter with no button focused: OK saves and hides.
  Form->show();
  QTest::keyClick(Form.get(), Qt::Key_Return);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(ReadOptions().contains("Automation=1"));
}

// The tray menu and the colour dialog take their own keys: Esc there closes the menu or cancels
// the dialog, and neither hides the main window nor stops a visualization.
TEST_F(TrayMenuTest, EscInTheTrayMenuOrTheColourDialogOnlyClosesIt) {
  Form->show();
  const TColor Before = SwatchColor("PlColor1");
  // Both hooks send Esc while the menu or the dialog is open, by the same route that hides the
  // window in the test above. The window staying visible shows that the key was left to them.
  Fake.Dialogs.OnPopup = [&](QMenu*) { Fake.Messages.KeyDown(VK_ESCAPE, Form->Handle()); };
  Fake.Dialogs.WhileOpen = [&](const TDialogRecord& ARecord, TColor AStart) {
    if (ARecord.Kind == TDialogKind::Color) {
      Fake.Messages.KeyDown(VK_ESCAPE, Form->Handle());
      // Ends the dialog as cancelled with the colour it started from, ahead of any answer already
      // waiting.
      Fake.Dialogs.ColorAnswers.push_front({false, AStart});
    }
  };
  Tray(WM_RBUTTONDOWN);
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Popup), 1);
  EXPECT_TRUE(Form->isVisible()) << "Esc in the tray menu";
  Find<QCheckBox>(*Form, "ChkBDefaultColor")
      ->click(); // the user's colours, so that the colour buttons work
  Find<QPushButton>(*Form, "BtColor1")->click();
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Color), 1);
  EXPECT_TRUE(Form->isVisible()) << "Esc in the colour dialog";
  EXPECT_EQ(SwatchColor("PlColor1"), Before);

  StartVisualization();
  // The popup hook is still set, so this menu gets an Esc as well. The stop request is checked
  // besides the running state, because a stop asked for need not have taken effect yet.
  Tray(WM_RBUTTONDOWN);
  EXPECT_TRUE(Form->VisualizationRunning()) << "Esc in the tray menu stopped the visualization";
  EXPECT_FALSE(Form->Sequencer()->StopRequested());
}

TEST_F(TrayMenuTest, EnterOnAnotherFocusedButtonPressesThatButton) {
  Form->show();
  Find<QPushButton>(*Form, "BtHelp")->setFocus();
  // Without the focus on this button Enter would act as OK, and the checks below would test
  // something else.
  ASSERT_EQ(Form->focusWidget(), Find<QPushButton>(*Form, "BtHelp"));
  QTest::keyClick(Find<QPushButton>(*Form, "BtHelp"), Qt::Key_Return);
  EXPECT_EQ(Fake.Desktop.Opened.size(), 1u);
  EXPECT_TRUE(Form->isVisible());
  EXPECT_TRUE(ReadOptions().isEmpty());
}

TEST_F(TrayMenuTest, QuitAsksFirstFromTheButtonAndTheMenu) {
  // One answer for each of the first two requests. The third finds the list used up, and the fake
  // then confirms.
  Fake.Dialogs.ConfirmAnswers = {false, false};
  Find<QPushButton>(*Form, "BtQuit")->click();
  Find<QAction>(*Form, "Exit2")->trigger();
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Confirm, "你确实要退出程序吗?"), 2);
  EXPECT_FALSE(Form->Terminated());
  EXPECT_TRUE(Fake.Tray.Visible);
  Find<QAction>(*Form, "Exit2")->trigger(); // OK
  EXPECT_TRUE(Form->Terminated());
}

TEST_F(TrayMenuTest, QuitCancelledLeavesAVisualizationRunning) {
  StartVisualization();
  Fake.Dialogs.ConfirmAnswers = {false};
  Form->BtQuitClick();
  EXPECT_TRUE(Form->VisualizationRunning());
  EXPECT_FALSE(Form->VisualizationPaused());
  EXPECT_FALSE(Form->Terminated());
}

TEST_F(TrayMenuTest, TheSessionsEndQuitsWithoutAskingAndSavesNothing) {
  StartVisualization();
  // Leaves a choice pending in the controls, so that the empty options at the end prove that
  // nothing was saved on the way out.
  Find<QRadioButton>(*Form, "RBManual")->setChecked(true); // changed, not applied
  // Only a message for the application with wParam set says that the session ends.
  Fake.Messages.PostMessage(0, WM_ENDSESSION, 0, 0);
  Fake.Messages.PostMessage(Form->Handle(), WM_ENDSESSION, 1, 0);
  Fake.Advance(0);
  EXPECT_FALSE(Form->Terminated());
  Fake.Messages.PostMessage(0, WM_ENDSESSION, 1, 0);
  Fake.Advance(0);
  EXPECT_TRUE(Form->Terminated());
  EXPECT_TRUE(Fake.Dialogs.Shown.empty());
  // The shutdown that follows the loop's end ends the visualization as a quit does.
  Form->FormDestroy();
  EXPECT_FALSE(Fake.Tray.Visible);
  EXPECT_FALSE(Fake.Instance.Held);
  EXPECT_TRUE(ReadOptions().isEmpty());
}

TEST(AboutBoxTest, VersionLinkColoursAndButtons) {
  // Declared before the box, so it is there when the box is built and outlives it.
  TFakePlatform Fake;
  TFmAbout About;
  EXPECT_EQ(About.windowTitle(), "关于");
  EXPECT_EQ(About.size(), QSize(289, 241));
  EXPECT_EQ(About.LbVersion->text(), "版本: 2.0");
  // A function and not a stored value, since the palette changes with the events below and has to
  // be read anew.
  const auto Colour = [&] { return About.LbSite->palette().color(QPalette::WindowText); };
  EXPECT_EQ(Colour(), QColor(0, 128, 0));
  EXPECT_TRUE(About.LbSite->font().bold());
  EXPECT_FALSE(About.LbSite->font().underline());
  EXPECT_EQ(About.LbSite->cursor().shape(), Qt::PointingHandCursor);

  // Sent straight to the label, so no real pointer is needed. Entering turns green (0, 128, 0)
  // into navy (0, 0, 128) and underlines the text; leaving undoes both.
  QEvent Enter(QEvent::Enter);
  QCoreApplication::sendEvent(About.LbSite, &Enter);
  EXPECT_EQ(Colour(), QColor(0, 0, 128));
  EXPECT_TRUE(About.LbSite->font().underline());
  EXPECT_TRUE(About.LbSite->font().bold());
  QEvent Leave(QEvent::Leave);
  QCoreApplication::sendEvent(About.LbSite, &Leave);
  EXPECT_EQ(Colour(), QColor(0, 128, 0));
  EXPECT_FALSE(About.LbSite->font().underline());

  // Shown twice: the same version, the link green; Esc leaves it open, OK closes it.
  for (int Showing = 0; Showing < 2; ++Showing) {
    // Puts the link in its navy state first, so that the green found after show() can only come
    // from the showing itself.
    QCoreApplication::sendEvent(About.LbSite, &Enter);
    About.show();
    EXPECT_EQ(Colour(), QColor(0, 128, 0));
    EXPECT_EQ(About.LbVersion->text(), "版本: 2.0");
    // A plain QDialog is rejected by Esc, so staying open is the box's own behaviour.
    QTest::keyClick(&About, Qt::Key_Escape);
    EXPECT_TRUE(About.isVisible());
    About.Button1->click();
    EXPECT_FALSE(About.isVisible());
    EXPECT_EQ(About.result(), QDialog::Accepted);
  }
}

TEST_F(TrayMenuTest, TheLinkOpensTheMakersSiteAndTheBoxStaysOpen) {
  About.show();
  QTest::mouseClick(About.LbSite, Qt::LeftButton);
  ASSERT_EQ(Fake.Desktop.Opened.size(), 1u);
  EXPECT_TRUE(Fake.Desktop.Opened[0].startsWith("https://"));
  EXPECT_TRUE(About.isVisible());
  About.hide();
}
