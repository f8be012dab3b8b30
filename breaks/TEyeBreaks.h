#pragma once
// The eye breaks: their timing (TEyeBreakTimer) and, while one shows, a window on every monitor
// (TFmEyeBreak) that runs the blink cue. Esc, taken from every window while a break shows
// (IKeyGrab), or a click on a window ends the break early. The owner answers whether a due break
// must wait and keeps each break's record.
#include "TEyeBreakTimer.h"

#include <QObject>
#include <memory>
#include <vector>

class TFmEyeBreak;

class TEyeBreaks : public QObject {
  Q_OBJECT
public:
  static constexpr int FrameMs = 40;

  explicit TEyeBreaks(int AMinuteMs = 60000);
  // A break showing ends, recorded as ended by the program's end.
  ~TEyeBreaks() override;

  void Apply(const TEyeBreakOptions& AOptions) { FTimer.Apply(AOptions); }
  // Whether a due break must wait (TEyeBreakTimer::Holds).
  std::function<TEyeBreakHold()> Holds;
  // What held a waiting break may have ended.
  void HoldMayHaveEnded() { FTimer.HoldMayHaveEnded(); }
  // A break has ended.
  std::function<void(const TEyeBreakRecord& ARecord)> OnRecord;

  TEyeBreakTimer& Timer() { return FTimer; }
  bool Showing() const { return FTimer.Showing(); }
  // The windows of the break showing, the primary monitor's first; empty between breaks.
  const std::vector<std::unique_ptr<TFmEyeBreak>>& Windows() const { return FWindows; }
  void End(TEyeBreakEnd AEnd) { FTimer.End(AEnd); }

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
  void Begin();
  void Ended(const TEyeBreakRecord& ARecord);
  void Frame();
  TEyeBreakTimer FTimer;
  std::vector<std::unique_ptr<TFmEyeBreak>> FWindows;
  bool FInClick = false; // a click on a window is ending the break
  TTimer TmFrame;
};
