#include "platform/core/content_hash.h"

#include <bit>

namespace ep {
namespace {

constexpr uint64_t kGolden = 0x9e3779b97f4a7c15ull;

// A bijective 64-bit finalizer: every input bit reaches every output bit.
uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ull;
  x ^= x >> 33;
  return x;
}

}  // namespace

uint64_t ContentHash(std::span<const std::byte> bytes, uint64_t seed) {
  // Each step is a bijection of the running value for a given word, and a word change
  // changes its mixed value, so any change of one word always changes the result.
  uint64_t h = Mix(seed ^ (bytes.size() * kGolden));
  const std::byte* p = bytes.data();
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    h = std::rotl((h ^ Mix(word)) * kGolden, 27);
  }
  if (i < bytes.size()) {
    uint64_t tail = 0;
    std::memcpy(&tail, p + i, bytes.size() - i);
    h = std::rotl((h ^ Mix(tail ^ (uint64_t(bytes.size() - i) << 56))) * kGolden, 27);
  }
  return Mix(h);
}

}  // namespace ep
