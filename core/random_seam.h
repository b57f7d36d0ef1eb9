#pragma once
// The process-wide random generator behind every random draw (table order, entry-number
// draws, pairings). It is seeded once from the clock on first use; tests seed it through
// Random_Seed so draws repeat.
#include <cstdint>

// A number in 0 .. count - 1, the "rand() mod count" of a draw; 0 when count <= 0.
int Random_Below(int count);

// Restarts the generator from a fixed seed (tests only).
void Random_Seed(std::uint32_t seed);
