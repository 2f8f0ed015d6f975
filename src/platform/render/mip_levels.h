// Mip levels of an RGBA8 picture made on the CPU. Software GL makes glGenerateMipmap's
// levels by drawing, which first compiles a shader for it: a large part of the first
// frame. Halving premultiplied pixels here gives the same box-filtered levels.
#pragma once

#include <cstdint>
#include <vector>

namespace ep {

struct MipLevel {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows in the order of the level above
};

// The picture at half size (each side halved and rounded down, at least 1): every pixel
// is the rounded mean of the 2 x 2 block above it (of the 2 x 1, 1 x 2 or 1 x 1 block at
// an odd edge). Average premultiplied pixels, so colour does not bleed from clear ones.
MipLevel HalveRgba(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace ep
