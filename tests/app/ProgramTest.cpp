#include "ShellFixture.h"

#include "app/TFmAbout.h"
#include "app/TProgram.h"

#include <QApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

namespace {
QApplication& App() {
  return *qobject_cast<QApplication*>(QCoreApplication::instance());
}
// The main window RunProgram made, while it exists.
TForm1* MainWindow() {
  for (QWidget* Widget : QApplication::topLevelWidgets()) {
    if (auto* Form = qobject_cast<TForm1*>(Widget)) {
      return Form;
    }
  }
  return nullptr;
}
} // namespace

using ProgramTest = ShellFixture;

TEST_F(ProgramTest, SecondInstanceEndsWithoutEnteringTheLoop) {
  Fake.Instance.OtherInstanceRuns = true;
  // Entering the loop would hang here: nothing would end it.
  EXPECT_EQ(RunProgram(App(), QString()), 0);
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Message, "已经运行"), 1);
  EXPECT_EQ(Fake.Instance.Broadcasts.size(), 1u);
  EXPECT_FALSE(Fake.Tray.Visible);
  EXPECT_EQ(Fake.Hook.UnHookCalls, 1);
  EXPECT_EQ(MainWindow(), nullptr);
  EXPECT_EQ(QCoreApplication::applicationName(), "Mirovale");
}

TEST_F(ProgramTest, FirstInstanceShowsTheOptionsPageRunsTheLoopAndShutsDown) {
  struct TSeen {
    bool Visible = false;
    bool OptionsInFront = false;
    bool Centred = false;
    bool AboutAndBackdrop = false;
  } Seen;
  // Should the look below fail before it quits, the guard ends the loop instead of the test's
  // time limit.
  QTimer Guard;
  Guard.setSingleShot(true);
  QObject::connect(&Guard, &QTimer::timeout, [] {
    ADD_FAILURE() << "the message loop was still running";
    QCoreApplication::exit(1);
  });
  Guard.start(60000);
  // Once the loop runs: look at the window, then quit as the confirmation's OK does.
  QTimer::singleShot(0, [&Seen] {
    TForm1* Form1 = MainWindow();
    ASSERT_NE(Form1, nullptr);
    Seen.Visible = Form1->isVisible();
    Seen.OptionsInFront = Find<QTabWidget>(*Form1, "PgCtrlMain")->currentWidget() ==
                          Find<QWidget>(*Form1, "TbShOptions");
    const QRect Screen = Form1->screen()->availableGeometry();
    Seen.Centred = std::abs(Form1->geometry().center().x() - Screen.center().x()) <= 2 &&
                   std::abs(Form1->geometry().center().y() - Screen.center().y()) <= 2;
    Seen.AboutAndBackdrop =
        Form1->FmAbout() && Form1->Sequencer() && !Form1->FmAbout()->isVisible();
    Find<QTabWidget>(*Form1, "PgCtrlMain")->setCurrentIndex(1);
    Form1->Exit2Click();
  });
  EXPECT_EQ(RunProgram(App(), QString()), 0);
  EXPECT_TRUE(Seen.Visible);
  EXPECT_TRUE(Seen.OptionsInFront);
  EXPECT_TRUE(Seen.Centred);
  EXPECT_TRUE(Seen.AboutAndBackdrop);
  EXPECT_EQ(Fake.Dialogs.CountOf(TDialogKind::Confirm, "你确实要退出程序吗?"), 1);
  // Shutdown took the set-up down.
  EXPECT_FALSE(Fake.Tray.Visible);
  EXPECT_FALSE(Fake.Hook.Hooked);
  EXPECT_FALSE(Fake.Instance.Held);
  EXPECT_EQ(MainWindow(), nullptr);
}
