// Contrast levels: the step per difficulty and the rounding of the shift at near-half products.
#include "eyetest/EyeTestLevels.h"

#include <gtest/gtest.h>

namespace {

struct ShiftCase {
  int D;
  int K;
  int Shift;
};

// Products that are a half in exact arithmetic but lie just beside it once the step is stored
// as a double, and one exact half (d = 10: 2.5 rounds to even).
TEST(EyeTestLevels, ShiftRoundsTheExtendedProductOfTheStoredStep) {
  const ShiftCase Cases[] = {{1, 15, 51}, {2, 15, 49}, {13, 12, 27}, {17, 11, 19}, {5, 14, 42},
                             {6, 14, 40}, {9, 13, 34}, {14, 12, 24}, {10, 1, 2},   {10, 3, 8}};
  for (const ShiftCase& Case : Cases) {
    EXPECT_EQ(StimulusShift(Case.K, LevelStepOf(Case.D)), Case.Shift)
        << "d = " << Case.D << ", k = " << Case.K;
  }
}

TEST(EyeTestLevels, BaseLevelAndStepByDifficulty) {
  EXPECT_EQ(BaseLevelOf(0), 150);
  EXPECT_EQ(BaseLevelOf(20), 230);
  EXPECT_DOUBLE_EQ(LevelStepOf(0), 105.0 / 31.0);
  // Odd d, where (20 - d) div 2 drops the half.
  EXPECT_DOUBLE_EQ(LevelStepOf(1), 101.0 / 30.0);
  EXPECT_DOUBLE_EQ(LevelStepOf(9), 69.0 / 26.0);
  EXPECT_DOUBLE_EQ(LevelStepOf(19), 29.0 / 21.0);
  EXPECT_DOUBLE_EQ(LevelStepOf(10), 2.5);
  EXPECT_DOUBLE_EQ(LevelStepOf(18), 1.5);
  EXPECT_DOUBLE_EQ(LevelStepOf(20), 25.0 / 21.0);
  // No item selected: (20 - (-1)) div 2 truncates to 10.
  EXPECT_DOUBLE_EQ(LevelStepOf(-1), 109.0 / 31.0);
  for (int D = -1; D <= 20; ++D) {
    EXPECT_GT(LevelStepOf(D), 1.0) << "d = " << D;
  }
}

} // namespace
