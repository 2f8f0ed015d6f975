// Textures of one opaque colour all over. Sampled anywhere, at any mip level and with any
// filter, such a texture gives that colour, so a mesh that uses it is drawn as a plain
// coloured one with the texel folded into its material colour: a software rasterizer
// then skips the texture fetch and its filtering on every pixel (a screen transition's
// sheet of squares is such a texture).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace ep {

// The colour (each channel a byte over 255) when every RGBA8 texel is the same and fully
// opaque; none for a picture with no texel, a see-through one or one of several colours.
std::optional<Color> SolidOpaqueColour(const std::vector<uint8_t>& rgba);

// The material colour a textured draw shows as when every texel is `texel` (opaque): the
// shader multiplies the two, channel by channel, and keeps the material's alpha.
Color FoldTexel(Color material, Color texel);

}  // namespace ep
