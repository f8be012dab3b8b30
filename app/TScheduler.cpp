#include "TScheduler.h"

#include "TReminderOptions.h"
#include "base/TOptions.h"
#include "platform/Platform.h"

#include <algorithm>

namespace {
constexpr int IdlePollMs = 100;
constexpr int DeferLookMs = 5000;
} // namespace

TScheduler::TScheduler(IOwner& AOwner, int AMsPerMinute)
    : FOwner(AOwner), FMsPerMinute(AMsPerMinute) {
  TmMainProc.SetEnabled(false);
  TmMainProc.OnTimer = [this] { TmMainProcTimer(); };
  TmUserIdle.SetEnabled(false);
  TmUserIdle.SetInterval(IdlePollMs);
  TmUserIdle.OnTimer = [this] { TmUserIdleTimer(); };
  TmNotice.OnTimer = [this] { TmNoticeTimer(); };
  TmPostponed.OnTimer = [this] { TmPostponedTimer(); };
  TmDefer.SetInterval(DeferLookMs);
  TmDefer.OnTimer = [this] { TmDeferTimer(); };
  TmRemindersPaused.OnTimer = [this] { TmRemindersPausedTimer(); };
}

void TScheduler::UseSettings(TIniFile* AOptionsIni, const QString& AIconFile) {
  FOptionsIni = AOptionsIni;
  FIconFile = AIconFile;
  // Without settings nothing is scheduled: every timer reads them.
  if (!FOptionsIni) {
    CancelNotice();
    TmMainProc.SetEnabled(false);
    TmUserIdle.SetEnabled(false);
    TmRemindersPaused.SetEnabled(false);
  }
}

bool TScheduler::Automation() const {
  return TOptions::Read(*FOptionsIni).Automation;
}

void TScheduler::SetIntervalTimer(bool AEnabled) {
  // The interval counts anew: a notice, skip or postponement of the old count has no start left.
  CancelNotice();
  TmMainProc.SetEnabled(false);
  if (!AEnabled) {
    Changed();
    return;
  }
  // The stored index names an item of the interval list; a hand-edited index that names none
  // leaves automatic starts off until an interval is chosen and saved again.
  const TOptions Options = TOptions::Read(*FOptionsIni);
  const std::optional<int> Minutes = Options.IntervalMinutes();
  if (!Minutes) {
    Platform().Dialogs->ShowError(
        tr("训练间隔时间无效 (\"StartInterval\" = %1)。请选择训练间隔时间并保存设置。")
            .arg(Options.StartInterval));
    Changed();
    return;
  }
  TmMainProc.SetInterval(*Minutes * FMsPerMinute);
  TmMainProc.SetEnabled(true);
  FNextTickAt = Platform().Timers->TickCount() + TmMainProc.Interval();
  ArmNotice();
  Changed();
}

void TScheduler::TmMainProcTimer() {
  FNextTickAt = Platform().Timers->TickCount() + TmMainProc.Interval();
  FNoticeHeldForCall = false; // the tick's own start now waits instead, if the call goes on
  if (FPostponed && FPostponedAt <= Platform().Timers->TickCount()) {
    // A start postponed onto this very tick: the tick makes it, once.
    FPostponed = false;
    TmPostponed.SetEnabled(false);
  }
  // The countdown is over; only a postponed start still to come keeps its own notice.
  if (!(FPostponed && FNoticeIsPostponed)) {
    FStartNotice.Close();
  }
  if (FSkipNextTick) {
    FSkipNextTick = false;
    if (!Automation()) {
      TmMainProc.SetEnabled(false);
    }
  } else {
    TmMainProcTick();
  }
  ArmNotice();
  Changed();
}

void TScheduler::RestartRhythm() {
  // A start the user moved, later or sooner, begins the interval anew: the next start comes an
  // interval after it, not at the old rhythm's next tick, which could be minutes away.
  if (!TmMainProc.Enabled()) {
    return;
  }
  TmMainProc.SetEnabled(false);
  TmMainProc.SetEnabled(true);
  FNextTickAt = Platform().Timers->TickCount() + TmMainProc.Interval();
  FSkipNextTick = false;
  ArmNotice();
  Changed();
}

void TScheduler::TmMainProcTick() {
  if (!Automation()) {
    TmMainProc.SetEnabled(false);
    return;
  }
  // A visualization still playing takes this interval's turn, and the reminders' pause drops
  // it; the timer counts on.
  if (FOwner.VisualizationRunning() || RemindersPaused()) {
    return;
  }
  if (TOptions::Read(*FOptionsIni).Priority == 0) {
    BeginAutomaticStart(true);
    return;
  }
  TmMainProc.SetEnabled(false);
  TmUserIdle.SetEnabled(true);
}

void TScheduler::TmUserIdleTimer() {
  if (!FOwner.UserIdle()) {
    return;
  }
  TmUserIdle.SetEnabled(false);
  if (Automation()) {
    SetIntervalTimer(true);
  } else {
    Changed();
  }
  if (!FOwner.VisualizationRunning()) {
    BeginAutomaticStart(false);
  }
}

void TScheduler::EndIdleWait() {
  if (TmUserIdle.Enabled()) {
    TmUserIdle.SetEnabled(false);
    SetIntervalTimer(Automation());
  }
}

void TScheduler::RestNow() {
  if (!FOptionsIni || FOwner.VisualizationRunning()) {
    return;
  }
  // A start the user brought forward: a notice or postponement of the old count has no start
  // left, an idle wait is over, and the interval counts from this start.
  CancelNotice();
  if (TmUserIdle.Enabled()) {
    EndIdleWait();
  } else {
    RestartRhythm();
  }
  FOwner.StartVisualization(TVisualizationStart::Menu);
}

void TScheduler::MinimizeForegroundWindow() {
  const TWindowHandle Window = Platform().Desktop->GetForegroundWindow();
  Platform().Desktop->SendMinimizeCommand(Window);
  Platform().Desktop->SendMinimizeCommand(Window);
}

QString TScheduler::NextVisualizationText() const {
  if (FDeferring) {
    return FDeferredForCall ? tr("等待通话结束") : tr("等待全屏或锁屏结束");
  }
  if (TmUserIdle.Enabled()) {
    return tr("等待用户空闲");
  }
  if (!TmMainProc.Enabled()) {
    return tr("手动模式");
  }
  if (RemindersPaused()) {
    return RemindersPausedText();
  }
  const std::int64_t Tick = FSkipNextTick ? FNextTickAt + TmMainProc.Interval() : FNextTickAt;
  const std::int64_t Next = FPostponed ? std::min(FPostponedAt, Tick) : Tick;
  // Whole minutes left, rounded up: "1 分钟后" until the start.
  const std::int64_t Left = std::max<std::int64_t>(0, Next - Platform().Timers->TickCount());
  const std::int64_t Minutes = std::max<std::int64_t>(1, (Left + FMsPerMinute - 1) / FMsPerMinute);
  return tr("下次视觉训练: %1 分钟后").arg(Minutes);
}
