// Timers on the real event loop: they fire inside modal loops, and Sleep blocks with one late
// tick afterwards instead of a burst.
#include "PlatformTestSupport.h"

#include "platform/TTimer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// Timers and dialogs are tested on the live Qt event loop. A modal dialog call returns only when
// the dialog is answered, so each dialog test first arms a timer whose handler, run by the
// dialog's own loop, finds the active modal widget, reads it and answers it. The dialog tests thus
// depend on timers ticking inside modal loops: without that the call would not come back. Handlers
// capture the test's locals by reference, so the timers live no longer than the test.
TEST(PlatformTimers, SleepBlocksAndEachDueTimerFiresOnceAfterwards) {
  TTimer Timer;
  int Fired = 0;
  Timer.OnTimer = [&] { ++Fired; };
  Timer.SetInterval(20);
  Timer.SetEnabled(true);
  const std::int64_t Start = Desktop().Timers.TickCount();
  Sleep(300);
  EXPECT_GE(Desktop().Timers.TickCount() - Start, 300);
  EXPECT_EQ(Fired, 0) << "nothing is dispatched while the thread sleeps";
  // Shorter than the 20 ms interval, so a regular next tick is not due yet. The sleep covered
  // about 15 intervals, of which one tick may remain.
  Spin(10);
  EXPECT_EQ(Fired, 1) << "ticks missed while sleeping are not queued up";
}

TEST(PlatformTimers, IntervalZeroNeverFiresAndDisablingStops) {
  TTimer Timer;
  int Fired = 0;
  Timer.OnTimer = [&] { ++Fired; };
  Timer.SetInterval(0);
  Timer.SetEnabled(true);
  Spin(100);
  EXPECT_EQ(Fired, 0);
  // The timer is still enabled, so a new interval alone must set it going.
  Timer.SetInterval(10);
  EXPECT_TRUE(WaitFor([&] { return Fired >= 2; }, 2000));
  Timer.SetEnabled(false);
  const int Before = Fired;
  Spin(100);
  EXPECT_EQ(Fired, Before);
}

TEST(PlatformTimers, ATimerThatDestroysItselfInItsHandler) {
  auto* Timer = new TTimer;
  bool Fired = false;
  Timer->OnTimer = [&] {
    // Set before the delete, because the lambda is stored in the timer's OnTimer and its captures
    // die with the timer.
    Fired = true;
    delete Timer;
  };
  Timer->SetInterval(5);
  Timer->SetEnabled(true);
  EXPECT_TRUE(WaitFor([&] { return Fired; }, 2000));
  // Gives a leftover tick for the deleted timer time to show itself.
  Spin(50);
}

// Closes the modal box in front with the button of ARole once the timer has ticked three times.
void AnswerBoxFromTimer(TTimer& ATimer, int& AFired, QMessageBox::ButtonRole ARole,
                        QString* ATitle = nullptr, QString* AText = nullptr,
                        QMessageBox::Icon* AIcon = nullptr) {
  ATimer.OnTimer = [&ATimer, &AFired, ARole, ATitle, AText, AIcon] {
    if (++AFired < 3) {
      return;
    }
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The timer may tick before the box is up; the next tick tries again.
    if (!Box) {
      return;
    }
    // Stopped before the click, so no later tick can answer another box.
    ATimer.SetEnabled(false);
    if (ATitle) {
      *ATitle = Box->windowTitle();
    }
    if (AText) {
      *AText = Box->text();
    }
    if (AIcon) {
      *AIcon = Box->icon();
    }
    for (QAbstractButton* Button : Box->buttons()) {
      if (Box->buttonRole(Button) == ARole) {
        Button->click();
      }
    }
  };
  ATimer.SetInterval(30);
  ATimer.SetEnabled(true);
}

TEST(PlatformDialogs, MessageBoxesAreModalAndTimersTickInside) {
  TTimer Timer;
  int Fired = 0;
  QString Title;
  QString Text;
  // Starts as an icon other than the expected one, so a handler that never filled it in would be
  // noticed.
  QMessageBox::Icon Icon = QMessageBox::Warning;
  AnswerBoxFromTimer(Timer, Fired, QMessageBox::AcceptRole, &Title, &Text, &Icon);
  Desktop().Dialogs.ShowMessage(QStringLiteral("已经运行"));
  EXPECT_GE(Fired, 3);
  EXPECT_EQ(Title, QStringLiteral("Mirovale"));
  EXPECT_EQ(Text, QStringLiteral("已经运行"));
  EXPECT_EQ(Icon, QMessageBox::NoIcon);
}

TEST(PlatformDialogs, ConfirmIsAnInformationBoxWithOkAndCancel) {
  // Run once for each button, so both results of Confirm are seen; cancelling must give false.
  for (const bool Ok : {true, false}) {
    TTimer Timer;
    int Fired = 0;
    QString Title;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    AnswerBoxFromTimer(Timer, Fired, Ok ? QMessageBox::AcceptRole : QMessageBox::RejectRole, &Title,
                       nullptr, &Icon);
    EXPECT_EQ(Desktop().Dialogs.Confirm(QStringLiteral("你确实要退出程序吗?")), Ok);
    EXPECT_EQ(Title, QStringLiteral("Information"));
    EXPECT_EQ(Icon, QMessageBox::Information);
  }
}

TEST(PlatformDialogs, ColourDialogGivesTheChosenColourAsBgr) {
  for (const bool Accept : {true, false}) {
    TTimer Timer;
    QColor Start;
    Timer.OnTimer = [&] {
      auto* Dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      if (!Dialog) {
        return;
      }
      Timer.SetEnabled(false);
      // Read before the dialog's colour is changed, to show that it opened with the caller's
      // colour.
      Start = Dialog->currentColor();
      // Changed in the rejected round too, which shows that cancelling discards the choice and
      // leaves Color at 200, 100, 50.
      Dialog->setCurrentColor(QColor(10, 20, 30));
      Accept ? Dialog->accept() : Dialog->reject();
    };
    Timer.SetInterval(30);
    Timer.SetEnabled(true);
    TColor Color = RGB(200, 100, 50);
    EXPECT_EQ(Desktop().Dialogs.ChooseColor(Color), Accept);
    EXPECT_EQ(Start, QColor(200, 100, 50));
    EXPECT_EQ(Color, Accept ? RGB(10, 20, 30) : RGB(200, 100, 50));
  }
}

} // namespace
