#include "TForm1.h"

#include "TOptions.h"
#include "TOptionsPage.h"
#include "TReminderOptions.h"
#include "TStartNotice.h"
#include "platform/Platform.h"
#include "script/TFmBackGround.h"

#include <QAction>

namespace {
constexpr int MsPerMinute = 60000;
constexpr int PauseBeforeStartMs = 1500;
constexpr int KeyHintMs = 3000; // how long the keys' hint shows at the start
const QString IconFileName = QStringLiteral("Icon.ico");
} // namespace

void TForm1::SetIntervalTimer(bool AEnabled) {
  // The interval counts anew: a notice, skip or postponement of the old count has no start left.
  CancelNotice();
  TmMainProc.SetEnabled(false);
  if (!AEnabled) {
    UpdateNextVisualizationText();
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
    UpdateNextVisualizationText();
    return;
  }
  TmMainProc.SetInterval(*Minutes * MsPerMinute);
  TmMainProc.SetEnabled(true);
  FNextTickAt = Platform().Timers->TickCount() + TmMainProc.Interval();
  ArmNotice();
  UpdateNextVisualizationText();
}

void TForm1::TmMainProcTimer() {
  FNextTickAt = Platform().Timers->TickCount() + TmMainProc.Interval();
  FNoticeHeldForCall = false; // the tick's own start now waits instead, if the call goes on
  if (FPostponed && FPostponedAt <= Platform().Timers->TickCount()) {
    // A start postponed onto this very tick: the tick makes it, once.
    FPostponed = false;
    TmPostponed.SetEnabled(false);
  }
  // The countdown is over; only a postponed start still to come keeps its own notice.
  if (!(FPostponed && FNoticeIsPostponed)) {
    FStartNotice->Close();
  }
  if (FSkipNextTick) {
    FSkipNextTick = false;
    if (!TOptions::Read(*FOptionsIni).Automation) {
      TmMainProc.SetEnabled(false);
    }
  } else {
    TmMainProcTick();
  }
  ArmNotice();
  UpdateNextVisualizationText();
}

void TForm1::ArmNotice() {
  TmNotice.SetEnabled(false);
  const int Lead = TReminderOptions::Read(*FOptionsIni).NoticeSeconds * 1000;
  const std::int64_t Due = FNextTickAt - Lead - Platform().Timers->TickCount();
  if (Lead > 0 && TmMainProc.Enabled() && Due > 0) {
    TmNotice.SetInterval(int(Due));
    TmNotice.SetEnabled(true);
  }
}

void TForm1::CancelNotice() {
  FDeferring = false;
  FDeferredForCall = false;
  FNoticeHeldForCall = false;
  TmDefer.SetEnabled(false);
  FStartNotice->Close();
  TmNotice.SetEnabled(false);
  TmPostponed.SetEnabled(false);
  FSkipNextTick = false;
  FPostponed = false;
  FHeldStart = false;
  FStartNoticed = false;
}

void TForm1::TmNoticeTimer() {
  TmNotice.SetEnabled(false);
  ShowTickNotice();
}

void TForm1::ShowTickNotice() {
  const TReminderOptions Options = TReminderOptions::Read(*FOptionsIni);
  // A postponed start due first has its own notice; one that plays now takes this tick's turn.
  if (Options.NoticeSeconds == 0 || (FPostponed && FPostponedAt <= FNextTickAt) || FSkipNextTick ||
      VisualizationRunning() || RemindersPaused() || !TOptions::Read(*FOptionsIni).Automation) {
    return;
  }
  // The notice waits with the start it announces; the call's end brings it.
  if (CallHolds()) {
    FNoticeHeldForCall = true;
    return;
  }
  if (!Options.Defer) {
    ShowTickNoticeNow();
    return;
  }
  // A start that will be held back gets no notice now: it gets one once it can come.
  if (Platform().Session->FrontWindowFullScreen()) {
    return;
  }
  const std::uint64_t Question = ++FDeferQuestion;
  Platform().Session->AskScreenSaverActive([this, Question](bool AActive) {
    if (Question == FDeferQuestion && !AActive && !FDeferring && !VisualizationRunning() &&
        TmMainProc.Enabled() && !FSkipNextTick) {
      ShowTickNoticeNow();
    }
  });
}

void TForm1::ShowTickNoticeNow() {
  const TReminderOptions Options = TReminderOptions::Read(*FOptionsIni);
  const std::int64_t Left = FNextTickAt - Platform().Timers->TickCount();
  FNoticeIsPostponed = false;
  FStartNoticed = true;
  FStartNotice->Show(int(std::clamp<std::int64_t>((Left + 999) / 1000, 1, Options.NoticeSeconds)),
                     Options.PostponeMinutes, FAppDir + IconFileName,
                     [this](TStartNotice::TChoice AChoice) { NoticeChoice(int(AChoice), false); });
}

void TForm1::ShowHeldNotice() {
  // The held-back start now comes its notice's time from now, as a start that will happen; the
  // notice's choices act on it as on a postponed one.
  const TReminderOptions Options = TReminderOptions::Read(*FOptionsIni);
  FHeldStart = true;
  FStartNoticed = true;
  FPostponed = true;
  FPostponedAt = Platform().Timers->TickCount() + std::int64_t(Options.NoticeSeconds) * 1000;
  FPostponedNoticeDue = false;
  FNoticeIsPostponed = true;
  TmPostponed.SetInterval(Options.NoticeSeconds * 1000);
  TmPostponed.SetEnabled(true);
  FStartNotice->Show(Options.NoticeSeconds, Options.PostponeMinutes, FAppDir + IconFileName,
                     [this](TStartNotice::TChoice AChoice) { NoticeChoice(int(AChoice), true); });
}

void TForm1::NoticeChoice(int AChoice, bool APostponed) {
  const auto Choice = TStartNotice::TChoice(AChoice);
  // The start announced: the next tick's, or the postponed one's.
  const std::int64_t Announced = APostponed ? FPostponedAt : FNextTickAt;
  if (APostponed) {
    FPostponed = false;
    // A held-back start the user moves or drops is no longer the held one.
    FHeldStart = false;
    TmPostponed.SetEnabled(false);
  } else {
    FSkipNextTick = true;
  }
  if (Choice == TStartNotice::TChoice::Postpone) {
    FPostponed = true;
    FPostponedAt = Announced +
                   std::int64_t(TReminderOptions::Read(*FOptionsIni).PostponeMinutes) * MsPerMinute;
    ArmPostponed();
  } else if (Choice == TStartNotice::TChoice::StartNow && !VisualizationRunning()) {
    RestartRhythm();
    MinimizeForegroundWindow();
    Sleep(PauseBeforeStartMs);
    StartVisualization(TVisualizationStart::Manual);
  }
  UpdateNextVisualizationText();
}

void TForm1::ArmPostponed() {
  const std::int64_t Now = Platform().Timers->TickCount();
  const int Lead = TReminderOptions::Read(*FOptionsIni).NoticeSeconds * 1000;
  FPostponedNoticeDue = Lead > 0 && FPostponedAt - Lead > Now;
  const std::int64_t Due = FPostponedNoticeDue ? FPostponedAt - Lead : FPostponedAt;
  TmPostponed.SetInterval(int(std::max<std::int64_t>(1, Due - Now)));
  TmPostponed.SetEnabled(true);
}

void TForm1::TmPostponedTimer() {
  TmPostponed.SetEnabled(false);
  if (FPostponedNoticeDue) {
    const TReminderOptions Options = TReminderOptions::Read(*FOptionsIni);
    if (!VisualizationRunning()) {
      FNoticeIsPostponed = true;
      FStartNoticed = true;
      FStartNotice->Show(
          int((FPostponedAt - Platform().Timers->TickCount() + 999) / 1000),
          Options.PostponeMinutes, FAppDir + IconFileName,
          [this](TStartNotice::TChoice AChoice) { NoticeChoice(int(AChoice), true); });
    }
    FPostponedNoticeDue = false;
    TmPostponed.SetInterval(
        int(std::max<std::int64_t>(1, FPostponedAt - Platform().Timers->TickCount())));
    TmPostponed.SetEnabled(true);
    return;
  }
  FPostponed = false;
  FStartNotice->Close();
  if (FHeldStart) {
    // The held-back start after its notice: the interval's rhythm is its own.
    FHeldStart = false;
    BeginAutomaticStart(FDeferPause);
    UpdateNextVisualizationText();
    return;
  }
  if (!VisualizationRunning()) {
    RestartRhythm();
  }
  TmMainProcTick();
  ArmNotice();
  UpdateNextVisualizationText();
}

void TForm1::RestartRhythm() {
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
  UpdateNextVisualizationText();
}

void TForm1::TmMainProcTick() {
  const bool Automation = TOptions::Read(*FOptionsIni).Automation;
  if (!Automation) {
    TmMainProc.SetEnabled(false);
    return;
  }
  // A visualization still playing takes this interval's turn, and the reminders' pause drops
  // it; the timer counts on.
  if (VisualizationRunning() || RemindersPaused()) {
    return;
  }
  if (TOptions::Read(*FOptionsIni).Priority == 0) {
    BeginAutomaticStart(true);
    return;
  }
  TmMainProc.SetEnabled(false);
  TmUserIdle.SetEnabled(true);
}

void TForm1::TmUserIdleTimer() {
  if (!FUserIdle) {
    return;
  }
  TmUserIdle.SetEnabled(false);
  if (TOptions::Read(*FOptionsIni).Automation) {
    SetIntervalTimer(true);
  } else {
    UpdateNextVisualizationText();
  }
  if (!VisualizationRunning()) {
    BeginAutomaticStart(false);
  }
}

void TForm1::BeginAutomaticStart(bool APause) {
  const TReminderOptions Options = TReminderOptions::Read(*FOptionsIni);
  if (!Options.Defer && !Options.DeferInCall) {
    FinishAutomaticStart(APause);
    return;
  }
  FDeferPause = FDeferring ? FDeferPause || APause : APause;
  if (!FDeferring) {
    FDeferring = true;
    CheckDeferred();
  }
}

void TForm1::CheckDeferred() {
  const TReminderOptions Options = TReminderOptions::Read(*FOptionsIni);
  const bool HeldForCall = FDeferredForCall;
  // A call's end is told (CallStateChange): nothing to look at while it goes on.
  FDeferredForCall = CallHolds();
  if (FDeferredForCall) {
    // A notice shown before is stale: the start gets a new one when it can come.
    FStartNoticed = false;
    TmDefer.SetEnabled(false);
    UpdateNextVisualizationText();
    return;
  }
  if (!Options.Defer) {
    FDeferring = false;
    if (HeldForCall && Options.NoticeSeconds > 0 && !FStartNoticed && !VisualizationRunning()) {
      ShowHeldNotice();
    } else {
      FinishAutomaticStart(FDeferPause);
    }
    UpdateNextVisualizationText();
    return;
  }
  if (Platform().Session->FrontWindowFullScreen()) {
    // A notice shown before is stale: the start gets a new one when it can come.
    FStartNoticed = false;
    TmDefer.SetEnabled(true);
    UpdateNextVisualizationText();
    return;
  }
  const std::uint64_t Question = ++FDeferQuestion;
  Platform().Session->AskScreenSaverActive([this, Question](bool AActive) {
    if (Question != FDeferQuestion || !FDeferring) {
      return;
    }
    if (AActive) {
      FStartNoticed = false;
      TmDefer.SetEnabled(true);
    } else if (CallHolds()) {
      FDeferredForCall = true; // a call began while the screen saver answered
    } else {
      FDeferring = false;
      if (TReminderOptions::Read(*FOptionsIni).NoticeSeconds > 0 && !FStartNoticed &&
          !VisualizationRunning()) {
        ShowHeldNotice();
      } else {
        FinishAutomaticStart(FDeferPause);
      }
    }
    UpdateNextVisualizationText();
  });
}

void TForm1::TmDeferTimer() {
  TmDefer.SetEnabled(false);
  if (FDeferring) {
    CheckDeferred();
  }
}

void TForm1::FinishAutomaticStart(bool APause) {
  FStartNoticed = false;
  // A visualization begun meanwhile (by hand, while the start waited) takes this start's turn.
  if (VisualizationRunning()) {
    return;
  }
  MinimizeForegroundWindow();
  if (APause) {
    Sleep(PauseBeforeStartMs);
  }
  // Only a start at the interval pauses first; the end of an idle wait starts at once.
  StartVisualization(APause ? TVisualizationStart::Interval : TVisualizationStart::IdleWait);
}

void TForm1::MinimizeForegroundWindow() {
  const TWindowHandle Window = Platform().Desktop->GetForegroundWindow();
  Platform().Desktop->SendMinimizeCommand(Window);
  Platform().Desktop->SendMinimizeCommand(Window);
}

void TForm1::RequestStop(TVisualizationEnd AEnd) const {
  if (FSequencer) {
    FSequencer->RequestStop(AEnd);
  }
}

void TForm1::StartVisualization(TVisualizationStart AStart) {
  if (!FSequencer) {
    return;
  }
  // The hint option also has the backdrop say when the visualization is paused.
  const bool Hint = TReminderOptions::Read(*FOptionsIni).Hint;
  FSequencer->PausedNote = Hint;
  FSequencer->StartVisualization(AStart);
  if (FSequencer->VisualizationRunning() && FSequencer->HasBackColor() && Hint) {
    FSequencer->FmBackGround().ShowKeyHint(KeyHintMs);
  }
}

void TForm1::ContinueVisualization(bool AContinue) {
  if (FSequencer) {
    FSequencer->ContinueVisualization(AContinue);
  }
}

void TForm1::ToggleVisualizationPause() {
  ContinueVisualization(VisualizationPaused());
}

QString TForm1::NextVisualizationText() const {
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
  const std::int64_t Minutes = std::max<std::int64_t>(1, (Left + MsPerMinute - 1) / MsPerMinute);
  return tr("下次视觉训练: %1 分钟后").arg(Minutes);
}

void TForm1::UpdateNextVisualizationText() {
  const QString Text = NextVisualizationText();
  // An unchanged text is not sent again: a tray host that reads the tip over D-Bus would hear
  // of every change.
  if (Text == FNextVisualizationText) {
    return;
  }
  FNextVisualizationText = Text;
  TbShOptions->SetNextVisualizationText(Text);
  Platform().Tray->SetTip(QStringLiteral("Mirovale\n") + Text);
}

bool TForm1::VisualizationRunning() const {
  return FSequencer && FSequencer->VisualizationRunning();
}

bool TForm1::VisualizationPaused() const {
  return FSequencer && FSequencer->VisualizationPaused();
}

void TForm1::BtStartVisualizationClick() {
  if (VisualizationRunning()) {
    if (VisualizationPaused()) {
      ContinueVisualization(true);
    }
    return;
  }
  SaveSettings();
  if (TbShOptions->Manual()) {
    StartVisualization(TVisualizationStart::Manual);
  }
}

void TForm1::BtStopVisualizationClick() {
  RequestStop(TVisualizationEnd::Stop);
}

void TForm1::Start1Click() {
  if (VisualizationRunning()) {
    if (VisualizationPaused()) {
      ContinueVisualization(true);
    }
    return;
  }
  LoadSettings();
  if (TbShOptions->Manual()) {
    StartVisualization(TVisualizationStart::Menu);
  }
}

void TForm1::Stop1Click() {
  RequestStop(TVisualizationEnd::Stop);
}

void TForm1::Automation1Click() {
  const bool Automatic = !Automation1->isChecked();
  Automation1->setChecked(Automatic);
  TbShOptions->SetAutomatic(Automatic);
  SaveSettings();
}
