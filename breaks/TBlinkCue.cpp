#include "TBlinkCue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Eases 0 -> 1 as AFraction goes 0 -> 1, slow at both ends as a lid moves.
double Ease(double AFraction) {
  return (1.0 - std::cos(std::clamp(AFraction, 0.0, 1.0) * std::numbers::pi)) / 2.0;
}

} // namespace

double TBlinkCue::Openness(std::int64_t AElapsedMs, std::int64_t ALengthMs) {
  const std::int64_t SlowCloseAt = ALengthMs - ClosedAtEndMs - SlowCloseMs;
  if (AElapsedMs >= SlowCloseAt) {
    return 1.0 - Ease(double(AElapsedMs - SlowCloseAt) / SlowCloseMs);
  }
  // Blinks at every BlinkEveryMs that end before the slow close begins.
  const std::int64_t BlinkAt = AElapsedMs / BlinkEveryMs * BlinkEveryMs;
  const std::int64_t Into = AElapsedMs - BlinkAt;
  if (BlinkAt == 0 || BlinkAt + CloseMs + OpenMs > SlowCloseAt || Into >= CloseMs + OpenMs) {
    return 1.0;
  }
  return Into < CloseMs ? 1.0 - Ease(double(Into) / CloseMs)
                        : Ease(double(Into - CloseMs) / OpenMs);
}
