#pragma once
// The paced blink the eye break's drawn eye shows: a gentle blink every BlinkEveryMs, and one
// slow full close at the end, so that the user's eyes follow and blink fully, which screen work
// makes them forget.
#include <cstdint>

struct TBlinkCue {
  static constexpr int BlinkEveryMs = 4000;
  static constexpr int CloseMs = 150; // a blink closes quickly and opens more slowly
  static constexpr int OpenMs = 250;
  static constexpr int SlowCloseMs = 1500; // the last close, and then the eye stays closed
  static constexpr int ClosedAtEndMs = 1000;

  // How open the eye is, 1 open to 0 closed, AElapsedMs into a break of ALengthMs.
  static double Openness(std::int64_t AElapsedMs, std::int64_t ALengthMs);
};
