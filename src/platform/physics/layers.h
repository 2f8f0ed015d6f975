// Physics layers: every scene object is on one layer 0-31; queries take a 32-bit mask.
#pragma once

#include <cstdint>

namespace ep {

using LayerMask = uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0;
}
constexpr bool LayerInMask(int layer, LayerMask mask) {
  return (LayerBit(layer) & mask) != 0;
}

}  // namespace ep
