#include "TForm1.h"

#include "TOptions.h"
#include "TStartNotice.h"
#include "platform/Platform.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <algorithm>

namespace {
const QString RemindersSection = QStringLiteral("Reminders");
// When the reminders' pause ends, as UTC ISO 8601 time; no key, or one that is no time: none.
const QString PausedUntilKey = QStringLiteral("PausedUntil");
constexpr std::int64_t MsPerHour = 3600 * 1000;
// A pause that ends within this is over: the wall clock is read in whole seconds in the file.
constexpr std::int64_t PauseEndSlackMs = 1000;
} // namespace

void TForm1::BuildRestMenu() {
  PpMnMain->addSeparator(); // N3
  RestNow1 = PpMnMain->addAction(tr("现在休息"));
  PauseReminders1 = PpMnMain->addMenu(tr("暂停提醒"));
  PauseHour1 = PauseReminders1->addAction(tr("1 小时"));
  PauseTomorrow1 = PauseReminders1->addAction(tr("直到明天"));
  PauseReminders1->addSeparator();
  ResumeReminders1 = PauseReminders1->addAction(tr("恢复"));
  ResumeReminders1->setEnabled(false);
  connect(RestNow1, &QAction::triggered, this, [this] { RestNow1Click(); });
  connect(PauseHour1, &QAction::triggered, this, [this] { PauseHour1Click(); });
  connect(PauseTomorrow1, &QAction::triggered, this, [this] { PauseTomorrow1Click(); });
  connect(ResumeReminders1, &QAction::triggered, this, [this] { ResumeReminders1Click(); });
  TmRemindersPaused.OnTimer = [this] { TmRemindersPausedTimer(); };
}

void TForm1::RestNow1Click() {
  if (VisualizationRunning() || !FSequencer) {
    return;
  }
  // A start the user brought forward: a notice or postponement of the old count has no start
  // left, an idle wait is over, and the interval counts from this start.
  CancelNotice();
  if (TmUserIdle.Enabled()) {
    TmUserIdle.SetEnabled(false);
    SetIntervalTimer(TOptions::Read(*FOptionsIni).Automation);
  } else {
    RestartRhythm();
  }
  StartVisualization(TVisualizationStart::Menu);
}

void TForm1::PauseHour1Click() {
  PauseReminders(Platform().Timers->SystemTimeMs() + MsPerHour);
}

void TForm1::PauseTomorrow1Click() {
  // The next midnight of the user's time zone.
  const QDateTime Now = QDateTime::fromMSecsSinceEpoch(Platform().Timers->SystemTimeMs());
  PauseReminders(QDateTime(Now.date().addDays(1), QTime(0, 0)).toMSecsSinceEpoch());
}

void TForm1::ResumeReminders1Click() {
  if (!RemindersPaused()) {
    return;
  }
  EndRemindersPause();
}

bool TForm1::RemindersPaused() const {
  return FRemindersPausedUntil > 0;
}

void TForm1::PauseReminders(std::int64_t AUntilMs) {
  const QString Until = QDateTime::fromMSecsSinceEpoch(AUntilMs, Qt::UTC).toString(Qt::ISODate);
  if (!FOptionsIni->WriteString(RemindersSection, PausedUntilKey, Until)) {
    Platform().Dialogs->ShowError(tr("Unable to write to %1").arg(FOptionsIni->FileName()));
  }
  // The notice or postponement of a start that the pause drops goes with it, and an idle wait
  // ends without its start.
  CancelNotice();
  if (TmUserIdle.Enabled()) {
    TmUserIdle.SetEnabled(false);
    SetIntervalTimer(TOptions::Read(*FOptionsIni).Automation);
  }
  ApplyRemindersPause(AUntilMs);
}

void TForm1::RestoreRemindersPause() {
  // A pause that ended while the program was not running is over.
  const QDateTime Until = QDateTime::fromString(
      FOptionsIni->ReadString(RemindersSection, PausedUntilKey, QString()), Qt::ISODate);
  if (Until.isValid() &&
      Until.toMSecsSinceEpoch() > Platform().Timers->SystemTimeMs() + PauseEndSlackMs) {
    ApplyRemindersPause(Until.toMSecsSinceEpoch());
  }
}

void TForm1::ApplyRemindersPause(std::int64_t AUntilMs) {
  FRemindersPausedUntil = AUntilMs;
  ResumeReminders1->setEnabled(true);
  ArmRemindersPaused();
  UpdateNextVisualizationText();
}

void TForm1::ArmRemindersPaused() {
  // The timer runs on the tick count, which stands still while the system sleeps; each firing
  // asks the wall clock whether the pause is over and, if not, waits the rest.
  const std::int64_t Left = FRemindersPausedUntil - Platform().Timers->SystemTimeMs();
  TmRemindersPaused.SetInterval(int(std::clamp<std::int64_t>(Left, 1, MsPerHour)));
  TmRemindersPaused.SetEnabled(true);
}

void TForm1::TmRemindersPausedTimer() {
  TmRemindersPaused.SetEnabled(false);
  if (!RemindersPaused()) {
    return;
  }
  if (FRemindersPausedUntil - Platform().Timers->SystemTimeMs() > PauseEndSlackMs) {
    ArmRemindersPaused();
    UpdateNextVisualizationText();
    return;
  }
  EndRemindersPause();
}

void TForm1::EndRemindersPause() {
  FRemindersPausedUntil = 0;
  TmRemindersPaused.SetEnabled(false);
  ResumeReminders1->setEnabled(false);
  FOptionsIni->WriteString(RemindersSection, PausedUntilKey, QString());
  // The interval counts anew from the end of the pause, in automatic mode.
  if (TmMainProc.Enabled()) {
    SetIntervalTimer(TOptions::Read(*FOptionsIni).Automation);
  } else {
    UpdateNextVisualizationText();
  }
}

QString TForm1::RemindersPausedText() const {
  const QDateTime Until = QDateTime::fromMSecsSinceEpoch(FRemindersPausedUntil);
  const QDateTime Now = QDateTime::fromMSecsSinceEpoch(Platform().Timers->SystemTimeMs());
  const QString Time = Until.toString(QStringLiteral("HH:mm"));
  return Until.date() == Now.date() ? tr("提醒已暂停至 %1").arg(Time)
                                    : tr("提醒已暂停至明天 %1").arg(Time);
}
