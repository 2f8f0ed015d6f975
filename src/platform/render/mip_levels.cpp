/*
 * Shrinks an RGBA8 picture by averaging blocks of up to four pixels in integers; feeding each
 * result back in walks down the mip chain to 1 x 1. Both sides must be at least 1.
 */
#include "platform/render/mip_levels.h"

#include <algorithm>
#include <cstddef>

namespace ep {

MipLevel HalveRgba(int width, int height, const std::vector<uint8_t>& rgba) {
  MipLevel out;
  out.width = std::max(1, width / 2);
  out.height = std::max(1, height / 2);
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; };
  for (int y = 0; y < out.height; ++y) {
    // The clamp takes effect only when a side is 1, where both indices become 0.
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < out.width; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      // A block cut by the edge counts each of its pixels once.
      const uint8_t* used[4] = {at(x0, y0)};
      int n = 1;
      if (x1 != x0) used[n++] = at(x1, y0);
      if (y1 != y0) used[n++] = at(x0, y1);
      if (x1 != x0 && y1 != y0) used[n++] = at(x1, y1);
      uint8_t* dst = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int k = 0; k < n; ++k) sum += used[k][c];
        // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3.
        dst[c] = static_cast<uint8_t>((sum + n / 2) / n);
      }
    }
  }
  return out;
}

}  // namespace ep
