#pragma once
// Whether the user is at work: the hook library reports input to the main window as a
// registered message (MyKeyboardAction_EX), and once a minute TmSpyUser samples the pointer; a
// minute without a report and with the pointer where it was finds the user idle.
#include "platform/TTimer.h"
#include "platform/Types.h"

#include <QString>
#include <functional>

class TActivityMonitor {
public:
  // AMsPerMinute: the sample's period (tests shorten it). AOnMinute is called at every sample,
  // before it: what counts in minutes is kept current without a timer of its own.
  TActivityMonitor(int AMsPerMinute, std::function<void()> AOnMinute);
  TActivityMonitor(const TActivityMonitor&) = delete;
  TActivityMonitor& operator=(const TActivityMonitor&) = delete;

  // Loads the hook library ALibrary, which reports to the window AWindow; false when it cannot.
  bool Hook(const QString& ALibrary, TWindowHandle AWindow);
  void UnHook();
  // True when AMsg is the hook's report, which is then noted for the next sample.
  bool ActivityMessage(const TMessage& AMsg);
  unsigned KeyboardActionMessage() const { return FKeyboardActionMessage; }

  // The once-a-minute sample.
  void TmSpyUserTimer();
  // A hook report came since the last activity sample.
  bool ActivitySeen() const { return FActivitySeen; }
  bool UserIdle() const { return FUserIdle; }
  // A sample has found the user back after finding the user idle.
  std::function<void()> OnUserBack;
  bool Sampling() const { return TmSpyUser.Enabled(); }
  int SampleMs() const { return TmSpyUser.Interval(); }

private:
  std::function<void()> FOnMinute;
  TTimer TmSpyUser;
  unsigned FKeyboardActionMessage = 0;
  bool FActivitySeen = false;
  bool FUserIdle = false;
  int FLastCursorX = 0;
  int FLastCursorY = 0;
};
