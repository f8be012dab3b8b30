#pragma once
// The step toward a limit that sizes, dot positions and colour components take.
#include "FigureArea.h"
#include "platform/Types.h"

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

// A colour as its three components, which fade one step at a time.
struct TRgb {
  int R = 0;
  int G = 0;
  int B = 0;

  static TRgb Of(TColor AColor) {
    return {GetRValue(AColor), GetGValue(AColor), GetBValue(AColor)};
  }
  static TRgb Grey(int ALevel) { return {ALevel, ALevel, ALevel}; }
  TColor Color() const { return RGB(R, G, B); }
  bool operator==(const TRgb&) const = default;
};

// Steps each component of AValue toward the same component of ALimit, as StepToward does; true
// when any component took a step.
inline bool StepToward(TRgb& AValue, const TRgb& ALimit, int AStep, bool AUp) {
  const bool R = StepToward(AValue.R, ALimit.R, AStep, AUp);
  const bool G = StepToward(AValue.G, ALimit.G, AStep, AUp);
  const bool B = StepToward(AValue.B, ALimit.B, AStep, AUp);
  return R || G || B;
}
