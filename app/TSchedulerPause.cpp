// The reminders' pause (暂停提醒): until its end no automatic start comes and no notice. Its end
// is kept as UTC time in the settings file, so that it outlasts a restart of the program.
#include "TScheduler.h"

#include "platform/Platform.h"

#include <QDateTime>
#include <algorithm>

namespace {
const QString RemindersSection = QStringLiteral("Reminders");
// When the reminders' pause ends, as UTC ISO 8601 time; no key, or one that is no time: none.
const QString PausedUntilKey = QStringLiteral("PausedUntil");
constexpr std::int64_t MsPerHour = 3600 * 1000;
// A pause that ends within this is over: the wall clock is read in whole seconds in the file.
constexpr std::int64_t PauseEndSlackMs = 1000;
} // namespace

void TScheduler::PauseForAnHour() {
  PauseReminders(Platform().Timers->SystemTimeMs() + MsPerHour);
}

void TScheduler::PauseUntilTomorrow() {
  // The next midnight of the user's time zone.
  const QDateTime Now = QDateTime::fromMSecsSinceEpoch(Platform().Timers->SystemTimeMs());
  PauseReminders(QDateTime(Now.date().addDays(1), QTime(0, 0)).toMSecsSinceEpoch());
}

void TScheduler::ResumeReminders() {
  if (!RemindersPaused()) {
    return;
  }
  EndRemindersPause();
}

void TScheduler::PauseReminders(std::int64_t AUntilMs) {
  const QString Until = QDateTime::fromMSecsSinceEpoch(AUntilMs, Qt::UTC).toString(Qt::ISODate);
  if (!FOptionsIni->WriteString(RemindersSection, PausedUntilKey, Until)) {
    Platform().Dialogs->ShowError(tr("Unable to write to %1").arg(FOptionsIni->FileName()));
  }
  // The notice or postponement of a start that the pause drops goes with it, and an idle wait
  // ends without its start.
  CancelNotice();
  EndIdleWait();
  ApplyRemindersPause(AUntilMs);
}

void TScheduler::RestoreRemindersPause() {
  // A pause that ended while the program was not running is over.
  const QDateTime Until = QDateTime::fromString(
      FOptionsIni->ReadString(RemindersSection, PausedUntilKey, QString()), Qt::ISODate);
  if (Until.isValid() &&
      Until.toMSecsSinceEpoch() > Platform().Timers->SystemTimeMs() + PauseEndSlackMs) {
    ApplyRemindersPause(Until.toMSecsSinceEpoch());
  }
}

void TScheduler::ApplyRemindersPause(std::int64_t AUntilMs) {
  FRemindersPausedUntil = AUntilMs;
  ArmRemindersPaused();
  Changed();
}

void TScheduler::ArmRemindersPaused() {
  // The timer runs on the tick count, which stands still while the system sleeps; each firing
  // asks the wall clock whether the pause is over and, if not, waits the rest.
  const std::int64_t Left = FRemindersPausedUntil - Platform().Timers->SystemTimeMs();
  TmRemindersPaused.SetInterval(int(std::clamp<std::int64_t>(Left, 1, MsPerHour)));
  TmRemindersPaused.SetEnabled(true);
}

void TScheduler::TmRemindersPausedTimer() {
  TmRemindersPaused.SetEnabled(false);
  if (!RemindersPaused()) {
    return;
  }
  if (FRemindersPausedUntil - Platform().Timers->SystemTimeMs() > PauseEndSlackMs) {
    ArmRemindersPaused();
    Changed();
    return;
  }
  EndRemindersPause();
}

void TScheduler::EndRemindersPause() {
  FRemindersPausedUntil = 0;
  TmRemindersPaused.SetEnabled(false);
  FOptionsIni->WriteString(RemindersSection, PausedUntilKey, QString());
  // The interval counts anew from the end of the pause, in automatic mode.
  if (TmMainProc.Enabled()) {
    SetIntervalTimer(Automation());
  } else {
    Changed();
  }
}

QString TScheduler::RemindersPausedText() const {
  const QDateTime Until = QDateTime::fromMSecsSinceEpoch(FRemindersPausedUntil);
  const QDateTime Now = QDateTime::fromMSecsSinceEpoch(Platform().Timers->SystemTimeMs());
  const QString Time = Until.toString(QStringLiteral("HH:mm"));
  return Until.date() == Now.date() ? tr("提醒已暂停至 %1").arg(Time)
                                    : tr("提醒已暂停至明天 %1").arg(Time);
}
