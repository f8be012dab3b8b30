#pragma once
// When automatic visualizations come: the interval's rhythm (TmMainProc), the wait for an idle
// user (TmUserIdle), the notice before a start and its choices (TmNotice, TmPostponed), the
// deferral while the session is busy (TmDefer) or a call goes on, and the reminders' pause
// (TmRemindersPaused). It knows no widget: its owner starts the visualizations, says whether
// the user is idle and shows what the schedule does next (NextVisualizationText).
//
// Where each group is implemented:
//   TScheduler.cpp        the interval and idle timers, what the schedule says, rest now
//   TSchedulerNotice.cpp  the notice, postponed starts, deferral and calls
//   TSchedulerPause.cpp   the reminders' pause (暂停提醒)
#include "TStartNotice.h"
#include "history/HistoryRecords.h"
#include "platform/TIniFile.h"
#include "platform/TTimer.h"

#include <QCoreApplication>
#include <cstdint>

class TScheduler {
  Q_DECLARE_TR_FUNCTIONS(TScheduler)
public:
  // What the scheduler asks of its owner and tells it.
  class IOwner {
  public:
    virtual bool VisualizationRunning() const = 0;
    virtual void StartVisualization(TVisualizationStart AStart) = 0;
    // The activity sample's verdict.
    virtual bool UserIdle() const = 0;
    // NextVisualizationText or RemindersPaused may have changed.
    virtual void ScheduleChanged() = 0;

  protected:
    ~IOwner() = default;
  };

  // AMsPerMinute: the length of a minute of the interval and the postponement (tests shorten it).
  explicit TScheduler(IOwner& AOwner, int AMsPerMinute = 60000);
  TScheduler(const TScheduler&) = delete;
  TScheduler& operator=(const TScheduler&) = delete;

  // The settings file the options are read from and the program's icon for the notice; null
  // (none yet, or no more) stops every timer.
  void UseSettings(TIniFile* AOptionsIni, const QString& AIconFile);
  int MsPerMinute() const { return FMsPerMinute; }

  // The interval counts anew from now when AEnabled (the stored interval), else it stops.
  void SetIntervalTimer(bool AEnabled);
  // The interval's tick, as TmMainProc gives it.
  void TmMainProcTimer();
  // A visualization now, in either mode; the interval counts from it (the tray's 现在休息).
  void RestNow();
  // Drops the notice showing, a skip or postponement chosen, a postponed start and a deferred one.
  void CancelNotice();
  static void MinimizeForegroundWindow();
  // Listens to the call state while the option asks for it.
  void WatchCalls();

  // Until the wall-clock time AUntilMs no automatic start comes and no notice; kept in the
  // settings file, so that it outlasts a restart of the program.
  void PauseReminders(std::int64_t AUntilMs);
  void PauseForAnHour();
  void PauseUntilTomorrow();
  void ResumeReminders();
  // The pause kept in the settings file, at start-up.
  void RestoreRemindersPause();
  bool RemindersPaused() const { return FRemindersPausedUntil > 0; }
  std::int64_t RemindersPausedUntil() const { return FRemindersPausedUntil; }

  // What the schedule does next, as the tray tip's second line and the Options page say it.
  QString NextVisualizationText() const;
  bool IntervalRunning() const { return TmMainProc.Enabled(); }
  int IntervalMs() const { return TmMainProc.Interval(); }
  // When the interval's next tick comes, on the platform's tick count; while IntervalRunning.
  std::int64_t NextTickAt() const { return FNextTickAt; }
  bool WaitingForIdle() const { return TmUserIdle.Enabled(); }
  bool NoticeArmed() const { return TmNotice.Enabled(); }
  bool Deferring() const { return FDeferring; }
  // The deferred start looks again at the session on its own timer (not while a call holds it).
  bool DeferLookArmed() const { return TmDefer.Enabled(); }
  // The notice before an automatic start; its choices move or drop that one start only.
  TStartNotice& StartNotice() { return FStartNotice; }
  const TStartNotice& StartNotice() const { return FStartNotice; }

private:
  bool Automation() const;
  void TmUserIdleTimer();
  void TmMainProcTick(); // what an interval tick does, also for a postponed start
  // The interval counts anew from now, for a start the user moved; nothing in manual mode.
  void RestartRhythm();
  // An idle wait ends without its start.
  void EndIdleWait();
  void Changed() { FOwner.ScheduleChanged(); }

  // TSchedulerNotice.cpp
  // Arms TmNotice to show the notice its time before the next interval tick, if asked for.
  void ArmNotice();
  void TmNoticeTimer();
  void ShowTickNotice(); // the notice for the next interval tick, if it is due one
  void ShowTickNoticeNow();
  // The notice of a start held back by deferral, once the session is free; the start follows
  // the notice's time later.
  void ShowHeldNotice();
  // The user's choice on the notice; APostponed: the notice was for a postponed start.
  void NoticeChoice(TStartNotice::TChoice AChoice, bool APostponed);
  void ArmPostponed();
  void TmPostponedTimer();
  // An automatic start: minimise the window in front, the pause when APause, then start; with
  // deferral on, first wait while a full-screen window is in front or the screen saver runs,
  // and with deferral in calls, while a call goes on.
  void BeginAutomaticStart(bool APause);
  void CheckDeferred();
  void TmDeferTimer();
  void FinishAutomaticStart(bool APause);
  bool CallHolds() const;
  void CallStateChange();

  // TSchedulerPause.cpp
  void ApplyRemindersPause(std::int64_t AUntilMs);
  void ArmRemindersPaused();
  void TmRemindersPausedTimer();
  void EndRemindersPause();
  QString RemindersPausedText() const;

  IOwner& FOwner;
  const int FMsPerMinute;
  TIniFile* FOptionsIni = nullptr;
  QString FIconFile;
  TStartNotice FStartNotice;
  TTimer TmMainProc;
  TTimer TmUserIdle;
  TTimer TmNotice;          // the notice before the next interval tick
  TTimer TmPostponed;       // a postponed start, and the notice before it
  TTimer TmDefer;           // looks again whether a deferred start may come
  TTimer TmRemindersPaused; // the end of the reminders' pause
  // When TmMainProc fires next, on the platform's tick count; meaningful while it is enabled.
  std::int64_t FNextTickAt = 0;
  bool FSkipNextTick = false; // the next interval tick starts nothing (skipped, postponed, done)
  bool FPostponed = false;    // a postponed start is due at FPostponedAt
  bool FPostponedNoticeDue = false; // TmPostponed next shows the notice, then starts
  bool FNoticeIsPostponed = false;  // the notice last shown is the postponed start's
  std::int64_t FPostponedAt = 0;
  bool FDeferring = false;                // an automatic start waits for the session
  bool FDeferPause = false;               // it takes the pause before its start
  bool FHeldStart = false;                // the postponed start is a held-back one after its notice
  bool FStartNoticed = false;             // the coming automatic start has had its notice
  std::uint64_t FDeferQuestion = 0;       // counts questions to the screen saver
  std::int64_t FRemindersPausedUntil = 0; // wall-clock ms; 0 while the reminders run
  bool FDeferredForCall = false;          // the deferred start waits for a call to end
  bool FNoticeHeldForCall = false;        // the next tick's notice waits for a call to end
};
