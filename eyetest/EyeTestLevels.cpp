#include "EyeTestLevels.h"

#include <cmath>

int BaseLevelOf(int ADifficulty) {
  return 4 * ADifficulty + 150;
}

double LevelStepOf(int ADifficulty) {
  return double(255 - BaseLevelOf(ADifficulty)) / double((20 - ADifficulty) / 2 + 21);
}

int StimulusShift(int AK, double ALevelStep) {
  // llrintl rounds in the current mode, which the program never changes: to nearest, ties even.
  return static_cast<int>(std::llrintl(static_cast<long double>(AK) * ALevelStep));
}
