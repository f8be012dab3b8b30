#pragma once
// When eye breaks come and how long they last: the interval counts from the end of the last
// break (or from Apply), a break that falls due while its owner says it must wait (Holds) comes
// once it no longer must, and a break ends after its seconds or earlier when asked. A held break
// wakes nothing: the owner tells it when what held it may have ended (HoldMayHaveEnded); only a
// hold whose end nothing tells is looked at again, every LookAgainMs. The length of a minute is
// the owner's, so that a test can run the schedule on a virtual clock, or quickly on a real one.
#include "TEyeBreakOptions.h"
#include "history/HistoryRecords.h"
#include "platform/TTimer.h"

#include <cstdint>
#include <functional>

// Whether a due break must wait, and how its end is learnt.
enum class TEyeBreakHold {
  None,   // it may come now
  Told,   // it waits until the owner calls HoldMayHaveEnded
  Looked, // what holds it tells no end: it is looked at again every LookAgainMs
};

class TEyeBreakTimer {
public:
  static constexpr int LookAgainMs = 5000;

  explicit TEyeBreakTimer(int AMinuteMs = 60000);
  TEyeBreakTimer(const TEyeBreakTimer&) = delete;
  TEyeBreakTimer& operator=(const TEyeBreakTimer&) = delete;

  // The interval counts anew with AOptions; off, nothing more comes. A break showing goes on to
  // its end, and the next one counts from there.
  void Apply(const TEyeBreakOptions& AOptions);
  const TEyeBreakOptions& Options() const { return FOptions; }

  // Asked when a break is due, and again as the hold may have ended.
  std::function<TEyeBreakHold()> Holds;
  // What held a waiting break may have ended: it comes now unless Holds still says otherwise.
  // Nothing when no break waits.
  void HoldMayHaveEnded();
  // A break begins: show it for Options().Seconds.
  std::function<void()> OnBegin;
  // A break has ended, as ARecord says.
  std::function<void(const TEyeBreakRecord& ARecord)> OnEnd;

  bool Showing() const { return FShowing; }
  // Whether a due break is waiting for Holds to let it come.
  bool Waiting() const { return FWaiting; }
  // Ends the break showing, for AEnd; nothing when none shows.
  void End(TEyeBreakEnd AEnd);
  // How long the break showing has shown, and how long it is to show, in milliseconds.
  std::int64_t ShownMs() const;
  std::int64_t LengthMs() const { return std::int64_t(FPlannedSeconds) * 1000; }

private:
  void Due();
  // Begins the break unless Holds says it must wait.
  void TryBegin();
  void Begin();
  void ArmInterval();
  const int FMinuteMs;
  TEyeBreakOptions FOptions;
  bool FShowing = false;
  bool FWaiting = false;
  int FPlannedSeconds = 0;
  std::int64_t FStartedMs = 0;   // wall clock
  std::int64_t FStartedTick = 0; // the platform's tick count
  TTimer TmInterval;
  TTimer TmLookAgain;
  TTimer TmLength;
};
