/*
 * Announces a coming start and passes the user's answer to a callback at most once. Show tries a
 * desktop notification first, and a failure event switches to the corner window, which takes its
 * remaining time from the same start tick. The answers of both end in Choose. FOnChoice doubles as
 * the state: while it is set, a notice is pending.
 */
#include "TStartNotice.h"

#include "platform/Platform.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {
const QString PostponeKey = QStringLiteral("postpone");
const QString SkipKey = QStringLiteral("skip");
const QString StartNowKey = QStringLiteral("now");
} // namespace

TStartNotice::TStartNotice() {
  TmCountdown.SetInterval(1000);
  // The seconds are worked out afresh from the clock at each tick, so late ticks add up to no
  // error.
  TmCountdown.OnTimer = [this] {
    if (FCorner) {
      FCorner->SetSecondsLeft(SecondsLeft());
    }
  };
}

TStartNotice::~TStartNotice() {
  Close();
}

void TStartNotice::Show(int ASeconds, int APostponeMinutes, const QString& AIconFile,
                        std::function<void(TChoice)> AOnChoice) {
  // Must come before FOnChoice is assigned, since Close clears it. A notice still pending is
  // dropped without its callback being called.
  Close();
  FOnChoice = std::move(AOnChoice);
  FStartAt = Platform().Timers->TickCount() + std::int64_t(ASeconds) * 1000;
  FPostponeMinutes = APostponeMinutes;
  const TNotice Notice{QStringLiteral("mirovale"),
                       QStringLiteral("Mirovale"),
                       TFmStartNotice::CountdownText(ASeconds),
                       {{PostponeKey, TFmStartNotice::PostponeText(APostponeMinutes)},
                        {SkipKey, TFmStartNotice::SkipText()},
                        {StartNowKey, TFmStartNotice::StartNowText()}},
                       ASeconds * 1000,
                       AIconFile};
  Platform().Notifications->Show(Notice, [this](TNoticeEvent AEvent, const QString& AAction) {
    if (AEvent == TNoticeEvent::Failed) {
      ShowCorner();
    } else if (AEvent == TNoticeEvent::Action) {
      if (AAction == PostponeKey) {
        Choose(TChoice::Postpone);
      } else if (AAction == SkipKey) {
        Choose(TChoice::Skip);
      } else if (AAction == StartNowKey) {
        Choose(TChoice::StartNow);
      }
    }
    // Shown, or Closed (dismissed, expired): the countdown goes on.
  });
}

void TStartNotice::ShowCorner() {
  // A failure that arrives after a choice or after Close must not bring up a window whose buttons
  // would have no one to answer.
  if (!FOnChoice) {
    return;
  }
  // The window is built once and then reused, so its buttons are connected once and a click makes
  // one choice.
  if (!FCorner) {
    FCorner = std::make_unique<TFmStartNotice>();
    connect(FCorner->BtPostpone, &QPushButton::clicked, this,
            [this] { Choose(TChoice::Postpone); });
    connect(FCorner->BtSkip, &QPushButton::clicked, this, [this] { Choose(TChoice::Skip); });
    connect(FCorner->BtStartNow, &QPushButton::clicked, this,
            [this] { Choose(TChoice::StartNow); });
  }
  FCorner->ShowCountdown(SecondsLeft(), FPostponeMinutes);
  TmCountdown.SetEnabled(true);
}

void TStartNotice::Close() {
  FOnChoice = nullptr;
  Platform().Notifications->Close();
  TmCountdown.SetEnabled(false);
  if (FCorner) {
    FCorner->hide();
  }
}

void TStartNotice::Choose(TChoice AChoice) {
  // The callback is moved out first because Close clears FOnChoice. It runs last, so it may call
  // Show again without the new notice being closed here.
  std::function<void(TChoice)> OnChoice = std::move(FOnChoice);
  Close();
  if (OnChoice) {
    OnChoice(AChoice);
  }
}

int TStartNotice::SecondsLeft() const {
  // Whole seconds, rounded up: the last second shows as 1.
  const std::int64_t Left = std::max<std::int64_t>(0, FStartAt - Platform().Timers->TickCount());
  // With 9001 ms left this gives 10, with 9000 ms 9, and with nothing left 0.
  return int((Left + 999) / 1000);
}
