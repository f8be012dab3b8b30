#include "TActivityMonitor.h"

#include "platform/Platform.h"

TActivityMonitor::TActivityMonitor(int AMsPerMinute, std::function<void()> AOnMinute)
    : FOnMinute(std::move(AOnMinute)) {
  // The number is the same as the one the program entry obtained before any window existed.
  FKeyboardActionMessage =
      Platform().Messages->RegisterWindowMessage(QStringLiteral("MyKeyboardAction_EX"));
  TmSpyUser.SetInterval(AMsPerMinute);
  TmSpyUser.OnTimer = [this] { TmSpyUserTimer(); };
  TmSpyUser.SetEnabled(true);
}

bool TActivityMonitor::Hook(const QString& ALibrary, TWindowHandle AWindow) {
  return Platform().Hook->SetUserHook(ALibrary, AWindow, FKeyboardActionMessage);
}

void TActivityMonitor::UnHook() {
  Platform().Hook->UserUnHook();
}

bool TActivityMonitor::ActivityMessage(const TMessage& AMsg) {
  if (AMsg.Msg != FKeyboardActionMessage || FKeyboardActionMessage == 0) {
    return false;
  }
  FActivitySeen = true;
  return true;
}

void TActivityMonitor::TmSpyUserTimer() {
  FOnMinute();
  TPoint Pos;
  // While the cursor cannot be read (a locked desktop) the verdict and the last position stay.
  if (!Platform().Desktop->SampleCursorPos(Pos)) {
    return;
  }
  const bool WasIdle = FUserIdle;
  if (Pos.X == FLastCursorX && Pos.Y == FLastCursorY && !FActivitySeen) {
    FUserIdle = true;
  } else {
    FActivitySeen = false;
    FUserIdle = false;
  }
  FLastCursorX = Pos.X;
  FLastCursorY = Pos.Y;
  if (WasIdle && !FUserIdle && OnUserBack) {
    OnUserBack();
  }
}
