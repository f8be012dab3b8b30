// The eye test from the keyboard: the keys 1 ... 4 answer while a test runs, the arrow keys move
// among the panels and Space or Enter answers with the focused one; the focus frame lies outside
// every panel; assistive tools see four pressable panels that say nothing of the answer.
#include "EyeTestFixture.h"
#include "eyetest/TPanelGroup.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class EyeTestKeyboard : public EyeTestFixture {
protected:
  EyeTestKeyboard() {
    Page.show();
    Page.activateWindow();
    Active = QTest::qWaitForWindowActive(&Page);
  }

  // A key as the user types it: to the widget with the focus.
  void Key(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) {
    QWidget* Target = QApplication::focusWidget();
    QTest::keyClick(Target ? Target : &Page, Qt::Key(AKey), AModifiers);
  }
  QWidget* Focused() const { return QApplication::focusWidget(); }

  // Moves the focus from the focused panel to the panel ATag with the arrow keys.
  void ArrowTo(int ATag) {
    const auto Column = [](int ATagOf) { return ATagOf == 1 || ATagOf == 2 ? 0 : 1; };
    const auto Row = [](int ATagOf) { return ATagOf == 1 || ATagOf == 4 ? 0 : 1; };
    const int From = static_cast<TTestPanel*>(Focused())->Tag;
    if (Column(From) != Column(ATag)) {
      Key(Column(ATag) == 0 ? Qt::Key_Left : Qt::Key_Right);
    }
    if (Row(From) != Row(ATag)) {
      Key(Row(ATag) == 0 ? Qt::Key_Up : Qt::Key_Down);
    }
  }

  bool Active = false;
};

TEST_F(EyeTestKeyboard, AWholeColourTestTakenWithTheDigitKeysReachesItsScore) {
  ASSERT_TRUE(Active);
  struct Case {
    const char* Where;
    QWidget* Focus;
    Qt::KeyboardModifiers Modifiers;
  };
  const Case Cases[] = {{"the stop button", Page.BtStopTest, Qt::NoModifier},
                        {"the difficulty list", Page.CBDificult, Qt::NoModifier},
                        {"a panel", Page.Pn3, Qt::NoModifier},
                        {"the keypad", Page.ChBInvertColor, Qt::KeypadModifier}};
  for (const Case& C : Cases) {
    Start(0, 0, false);
    C.Focus->setFocus(Qt::TabFocusReason);
    while (Page.TestRunning) {
      // A wrong key first in tasks 3 and 7.
      if (Page.TaskNo == 3 || Page.TaskNo == 7) {
        const int Wrong = Page.OddPanel % 4 + 1;
        const int Task = Page.TaskNo;
        Key(Qt::Key_0 + Wrong, C.Modifiers);
        ASSERT_EQ(Page.TaskNo, Task) << C.Where;
      }
      Key(Qt::Key_0 + Page.OddPanel, C.Modifiers);
    }
    EXPECT_EQ(Page.RightCount, 20) << C.Where;
    EXPECT_EQ(Page.WrongCount, 2) << C.Where;
    EXPECT_EQ(Page.LbResult->text(), "结果:  90%") << C.Where;
    // The keys answered; the list under the focus kept its item.
    EXPECT_EQ(Page.CBDificult->currentIndex(), 0) << C.Where;
  }
}

TEST_F(EyeTestKeyboard, DigitsTypeAsUsualWhenNoTestRuns) {
  ASSERT_TRUE(Active);
  Page.CBDificult->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_1);
  EXPECT_EQ(Page.CBDificult->currentText(), "10%");

  // Nor once a test has been stopped.
  Start(0, 0, false);
  Page.BtStopTestClick();
  Page.CBDificult->setFocus(Qt::TabFocusReason);
  const int Before = Page.CBDificult->currentIndex();
  Key(Qt::Key_5);
  EXPECT_NE(Page.CBDificult->currentIndex(), Before);
  EXPECT_EQ(Page.RightCount + Page.WrongCount, 0);
}

TEST_F(EyeTestKeyboard, ArrowsMoveAmongThePanelsAndSpaceOrEnterAnswers) {
  ASSERT_TRUE(Active);
  // Started from the keyboard, the test hands the focus to the first panel.
  Page.BtStartTest->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_Space);
  ASSERT_TRUE(Page.TestRunning);
  ASSERT_EQ(Focused(), Page.Pn1);

  // Pn1 top left, Pn4 top right, Pn2 bottom left, Pn3 bottom right; at an edge the focus stays.
  struct Move {
    int From, Key, To;
  };
  const Move Moves[] = {{1, Qt::Key_Right, 4}, {1, Qt::Key_Down, 2}, {1, Qt::Key_Left, 1},
                        {1, Qt::Key_Up, 1},    {4, Qt::Key_Left, 1}, {4, Qt::Key_Down, 3},
                        {4, Qt::Key_Right, 4}, {2, Qt::Key_Up, 1},   {2, Qt::Key_Right, 3},
                        {2, Qt::Key_Down, 2},  {3, Qt::Key_Left, 2}, {3, Qt::Key_Up, 4},
                        {3, Qt::Key_Right, 3}, {3, Qt::Key_Down, 3}};
  for (const Move& M : Moves) {
    Page.PanelOf(M.From)->setFocus(Qt::TabFocusReason);
    Key(M.Key);
    EXPECT_EQ(Focused(), Page.PanelOf(M.To)) << "from panel " << M.From << ", key " << M.Key;
  }
  EXPECT_EQ(Page.TaskNo, 1) << "moving answers nothing";

  // A held Space on a wrong panel answers once.
  Page.PanelOf(Page.OddPanel % 4 + 1)->setFocus(Qt::TabFocusReason);
  Key(Qt::Key_Space);
  QKeyEvent Repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
  QApplication::sendEvent(Focused(), &Repeat);
  EXPECT_EQ(Page.WrongCount, 1);

  bool Space = true;
  while (Page.TestRunning) {
    ArrowTo(Page.OddPanel);
    ASSERT_EQ(Focused(), Page.PanelOf(Page.OddPanel));
    Key(Space ? Qt::Key_Space : Qt::Key_Return);
    Space = !Space;
  }
  EXPECT_EQ(Page.RightCount, 20);
  EXPECT_EQ(Page.LbResult->text(), "结果:  95%");
}

TEST_F(EyeTestKeyboard, ATestStartedFromTheKeyboardHandsTheFocusToThePanels) {
  ASSERT_TRUE(Active);
  // A translation may give the button a mnemonic; Alt and the letter start the test too.
  Page.BtStartTest->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
  for (const bool Mnemonic : {false, true}) {
    // The start button was last pressed with the mouse.
    QTest::mouseClick(Page.BtStartTest, Qt::LeftButton);
    Page.BtStopTestClick();
    Page.BtStartTest->setFocus(Qt::TabFocusReason);
    if (Mnemonic) {
      Key(Qt::Key_S, Qt::AltModifier);
      // The button clicks itself a moment after its mnemonic.
      ASSERT_TRUE(QTest::qWaitFor([&] { return Page.TestRunning; }));
    } else {
      Key(Qt::Key_Space);
    }
    ASSERT_TRUE(Page.TestRunning) << (Mnemonic ? "mnemonic" : "Space");
    EXPECT_EQ(Focused(), Page.Pn1) << (Mnemonic ? "mnemonic" : "Space");
    Page.BtStopTestClick();
  }
}

TEST_F(EyeTestKeyboard, TheMouseLeavesTheFocusWhereItWas) {
  ASSERT_TRUE(Active);
  QTest::mouseClick(Page.BtStartTest, Qt::LeftButton);
  ASSERT_TRUE(Page.TestRunning);
  const int Odd = Page.OddPanel;
  QTest::mouseClick(Page.PanelOf(Odd), Qt::LeftButton);
  EXPECT_EQ(Page.RightCount, 1);
  for (int Tag = 1; Tag <= 4; ++Tag) {
    EXPECT_FALSE(Page.PanelOf(Tag)->hasFocus()) << "panel " << Tag;
  }
}

TEST_F(EyeTestKeyboard, TheFocusFrameLiesOutsideThePanelsAndLooksTheSameOnEach) {
  ASSERT_TRUE(Active);
  const QColor Highlight = Page.GroupBox5->palette().color(QPalette::Highlight);
  for (const int Type : {0, 1, 2}) {
    Start(Type, 0, false);
    Page.CBTestType->setFocus(Qt::TabFocusReason);
    const QImage Unfocused = Page.GroupBox5->grab().toImage();
    for (int Tag = 1; Tag <= 4; ++Tag) {
      TTestPanel* Panel = Page.PanelOf(Tag);
      Panel->setFocus(Qt::TabFocusReason);
      const QImage Focused = Page.GroupBox5->grab().toImage();
      ASSERT_EQ(Focused.size(), Unfocused.size());
      const QRect Outer = TPanelGroup::FrameRect(Panel);
      const QRect Inner = Outer.adjusted(TPanelGroup::FrameWidth, TPanelGroup::FrameWidth,
                                         -TPanelGroup::FrameWidth, -TPanelGroup::FrameWidth);
      int Changed = 0;
      for (int Y = 0; Y < Focused.height(); ++Y) {
        for (int X = 0; X < Focused.width(); ++X) {
          const bool OnFrame = Outer.contains(X, Y) && !Inner.contains(X, Y);
          if (OnFrame) {
            ASSERT_EQ(Focused.pixelColor(X, Y), Highlight)
                << "type " << Type << ", panel " << Tag << " at " << X << "," << Y;
          } else {
            // The panel, its stimulus and the gap around it look as without the focus.
            ASSERT_EQ(Focused.pixel(X, Y), Unfocused.pixel(X, Y))
                << "type " << Type << ", panel " << Tag << " at " << X << "," << Y;
          }
          Changed += Focused.pixel(X, Y) != Unfocused.pixel(X, Y);
        }
      }
      EXPECT_EQ(Changed, Outer.width() * Outer.height() - Inner.width() * Inner.height())
          << "the whole frame shows";
      EXPECT_TRUE(
          Inner.contains(Panel->geometry().adjusted(-TPanelGroup::FrameGap, -TPanelGroup::FrameGap,
                                                    TPanelGroup::FrameGap, TPanelGroup::FrameGap)));
    }
  }
}

TEST_F(EyeTestKeyboard, AssistiveToolsSeeFourPressablePanelsThatKeepTheAnswer) {
  Start(0, 0, false);
  const auto Said = [](TTestPanel* APanel) {
    QAccessibleInterface* Face = QAccessible::queryAccessibleInterface(APanel);
    return std::make_tuple(Face->role(), Face->text(QAccessible::Name),
                           Face->text(QAccessible::Description), Face->text(QAccessible::Value),
                           Face->state().focusable, Face->childCount());
  };
  for (int Task = 0; Task < 5; ++Task) {
    for (int Tag = 1; Tag <= 4; ++Tag) {
      const auto [Role, Name, Description, Value, Focusable, Children] = Said(Page.PanelOf(Tag));
      EXPECT_EQ(Role, QAccessible::Button);
      EXPECT_EQ(Name, QStringLiteral("面板 %1").arg(Tag));
      EXPECT_TRUE(Description.contains(QString::number(Tag))) << Description.toStdString();
      // Only the number differs between the odd panel and the others.
      const auto Other = Said(Page.PanelOf(Tag % 4 + 1));
      EXPECT_EQ(std::get<2>(Other),
                QString(Description).replace(QString::number(Tag), QString::number(Tag % 4 + 1)));
      EXPECT_EQ(Value, std::get<3>(Other));
      EXPECT_TRUE(Focusable);
      EXPECT_EQ(Children, 0);
    }
    // Pressing through the accessibility interface answers as a click.
    QAccessibleInterface* Odd = QAccessible::queryAccessibleInterface(Page.PanelOf(Page.OddPanel));
    ASSERT_NE(Odd->actionInterface(), nullptr);
    ASSERT_TRUE(
        Odd->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    Odd->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Page.RightCount, Task + 1);
  }
}

} // namespace
