/*
 * Detects pictures of one opaque colour and multiplies that colour into a material's.
 */
#include "platform/render/solid_texture.h"

#include <algorithm>

namespace ep {

std::optional<Color> SolidOpaqueColour(const std::vector<uint8_t>& rgba) {
  if (rgba.size() < 4 || rgba.size() % 4 != 0 || rgba[3] != 255) return std::nullopt;
  // Comparing all four bytes also proves each alpha is 255, since the first texel's was checked
  // above.
  for (size_t i = 4; i < rgba.size(); i += 4)
    if (!std::equal(rgba.begin(), rgba.begin() + 4, rgba.begin() + static_cast<long>(i)))
      return std::nullopt;
  return Color{rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, 1};
}

Color FoldTexel(Color material, Color texel) {
  return {material.r * texel.r, material.g * texel.g, material.b * texel.b, material.a};
}

}  // namespace ep
