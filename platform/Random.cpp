/*
 * One Mersenne Twister engine, created on first use, serves every call; reseeding restarts its
 * sequence.
 */
#include "Random.h"

#include <chrono>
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

void RandomizeFromSystem() {
  std::random_device Entropy;
  const auto Now = std::chrono::system_clock::now().time_since_epoch();
  const auto Nanoseconds =
      static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(Now).count());
  // The clock count goes in as two halves because seed_seq keeps 32 bits per value.
  std::seed_seq Seed{Entropy(), Entropy(), static_cast<std::uint32_t>(Nanoseconds),
                     static_cast<std::uint32_t>(Nanoseconds >> 32)};
  Generator().seed(Seed);
}

int Random(int ARange) {
  if (ARange <= 0) {
    return 0;
  }
  // Both bounds are inclusive: Random(6) gives 0 to 5.
  std::uniform_int_distribution<int> Distribution(0, ARange - 1);
  return Distribution(Generator());
}
