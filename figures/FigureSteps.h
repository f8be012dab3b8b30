#pragma once
// The step toward a limit that sizes, dot positions and colour components take.
#include "FigureArea.h"

#include <cstdint>

// Moves AValue by AStep toward ALimit, upward (AUp) or downward. A step that would reach or pass
// the limit puts AValue on it instead and returns false: that is not a step.
inline bool StepToward(int& AValue, int ALimit, int AStep, bool AUp) {
  if (AUp ? std::int64_t(ALimit) - AStep < AValue : std::int64_t(ALimit) + AStep > AValue) {
    AValue = ALimit;
    return false;
  }
  AValue = ClampToInt(AUp ? std::int64_t(AValue) + AStep : std::int64_t(AValue) - AStep);
  return true;
}
