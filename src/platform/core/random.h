// Seedable random ranges: ints in [min, max), floats in [min, max].
#pragma once

#include <cstdint>

namespace ep {

class Random {
 public:
  static void Seed(uint32_t seed);
  static int Range(int min, int max);        // min when max <= min
  static float Range(float min, float max);  // inclusive of both ends
  static float Value() { return Range(0.0f, 1.0f); }
};

}  // namespace ep
