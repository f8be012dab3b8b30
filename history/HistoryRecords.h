#pragma once
// What is kept of one eye test, one visualization and one eye break once it has ended: the
// eye-test page, the sequencer and the eye breaks fill these in, the history store keeps them.
// Times are the wall clock in milliseconds since 1970-01-01 UTC.
#include <cstdint>

struct TEyeTestRecord {
  std::int64_t StartedMs = 0;
  std::int64_t EndedMs = 0;
  int TestType = 0;   // 0 colour, 1 lines, 2 symbols
  int Difficulty = 0; // the difficulty list's index: 0 "默认", d = d × 5 %; -1 none chosen
  bool Inverted = false;
  int Right = 0;
  int Wrong = 0;
  bool Completed = false; // all twenty tasks done; otherwise stopped
  int Score = 0;          // in percent; only a completed test has one
};

enum class TVisualizationStart { Interval, IdleWait, Manual, Menu };
enum class TVisualizationEnd { Finished, Escape, Stop, Quit };

struct TVisualizationRecord {
  std::int64_t StartedMs = 0;
  std::int64_t EndedMs = 0;
  int Script = 0; // 1 ... 5
  TVisualizationStart Start = TVisualizationStart::Interval;
  TVisualizationEnd End = TVisualizationEnd::Finished;
  double PlayedSeconds = 0; // from start to end, the pauses left out
  double PausedSeconds = 0;
};

enum class TEyeBreakEnd { Finished, Escape, Click, Quit };

struct TEyeBreakRecord {
  std::int64_t StartedMs = 0;
  std::int64_t EndedMs = 0;
  int PlannedSeconds = 0; // how long it was to show
  double ShownSeconds = 0;
  TEyeBreakEnd End = TEyeBreakEnd::Finished; // anything but Finished ended it early
};
