#include "Random.h"

#include <random>

namespace {
std::mt19937& Generator() {
  static std::mt19937 Engine(5489u);
  return Engine;
}
} // namespace

void Randomize(std::uint32_t ASeed) {
  Generator().seed(ASeed);
}

int Random(int ARange) {
  if (ARange <= 0) {
    return 0;
  }
  std::uniform_int_distribution<int> Distribution(0, ARange - 1);
  return Distribution(Generator());
}
