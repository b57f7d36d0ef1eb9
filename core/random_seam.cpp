/*
 * Draws random numbers from one process-wide engine, created on first use; its mutex serialises
 * draws and reseeding across threads.
 */
#include "core/random_seam.h"

#include <chrono>
#include <mutex>
#include <random>

namespace {

struct Generator {
  std::mutex mutex;
  std::mt19937 engine{static_cast<std::uint32_t>(
      std::chrono::system_clock::now().time_since_epoch().count())};
};

Generator& TheGenerator() {
  static Generator generator;
  return generator;
}

}  // namespace

int Random_Below(int count) {
  // A count of 0 would give the distribution an upper bound of -1, below its lower.
  if (count <= 0) return 0;
  Generator& g = TheGenerator();
  std::lock_guard<std::mutex> lock(g.mutex);
  std::uniform_int_distribution<int> pick(0, count - 1);
  return pick(g.engine);
}

void Random_Seed(std::uint32_t seed) {
  Generator& g = TheGenerator();
  std::lock_guard<std::mutex> lock(g.mutex);
  g.engine.seed(seed);
}
