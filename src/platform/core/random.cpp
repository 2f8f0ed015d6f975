#include "platform/core/random.h"

#include <random>

namespace ep {
namespace {
std::mt19937& Generator() {
  static std::mt19937 gen(12345u);
  return gen;
}
}  // namespace

void Random::Seed(uint32_t seed) {
  Generator().seed(seed);
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // uniform over [min, max] including max: draw on 2^24 + 1 evenly spaced points
  const uint32_t steps = 1u << 24;
  const uint32_t k = std::uniform_int_distribution<uint32_t>(0, steps)(Generator());
  return min + (max - min) * (static_cast<float>(k) / static_cast<float>(steps));
}

}  // namespace ep
