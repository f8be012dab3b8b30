#pragma once
// The program's one random generator, seeded once at start-up (tests seed it themselves).
#include <cstdint>

void Randomize(std::uint32_t ASeed);
// Seeds from what differs between two starts of the program: the system's entropy source and
// the real-time clock's nanoseconds.
void RandomizeFromSystem();
// Uniform integer in 0 .. ARange - 1 (0 when ARange <= 0).
int Random(int ARange);
