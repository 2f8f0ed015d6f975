#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/mip_levels.h"

namespace {

// A picture whose pixel (x, y) has red x * 10 + y, green 200 - x, blue 7 and alpha 100 + y.
std::vector<uint8_t> Ramp(int w, int h) {
  std::vector<uint8_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px.insert(px.end(), {uint8_t(x * 10 + y), uint8_t(200 - x), 7, uint8_t(100 + y)});
  return px;
}

TEST(HalveRgba, EachPixelIsTheRoundedMeanOfItsBlock) {
  struct Case {
    int w, h;
    int outW, outH;
    int x, y;  // a pixel of the half-size picture
    std::vector<uint8_t> expected;
  };
  const std::vector<Case> cases = {
      // 2 x 2 blocks: red (0 + 10 + 1 + 11) / 4 = 5.5 -> 6, green 798 / 4 = 199.5 -> 200.
      {4, 4, 2, 2, 0, 0, {6, 200, 7, 101}},
      {4, 4, 2, 2, 1, 1, {28, 198, 7, 103}},
      // Odd sides round down: 3 x 3 halves to 1 x 1, the block of columns and rows 0 and 1.
      {3, 3, 1, 1, 0, 0, {6, 200, 7, 101}},
      // One row: blocks of 2 x 1.  red (20 + 30) / 2 = 25, green (198 + 197) / 2 = 197.5 -> 198.
      {4, 1, 2, 1, 1, 0, {25, 198, 7, 100}},
      // One column: blocks of 1 x 2.  red (2 + 3) / 2 = 2.5 -> 3, alpha (102 + 103) / 2 -> 103.
      {1, 4, 1, 2, 0, 1, {3, 200, 7, 103}},
      // A single pixel stays itself.
      {1, 1, 1, 1, 0, 0, {0, 200, 7, 100}},
  };
  for (const Case& c : cases) {
    const ep::MipLevel half = ep::HalveRgba(c.w, c.h, Ramp(c.w, c.h));
    const std::string what = std::to_string(c.w) + " x " + std::to_string(c.h);
    ASSERT_EQ(half.width, c.outW) << what;
    ASSERT_EQ(half.height, c.outH) << what;
    ASSERT_EQ(half.rgba.size(), size_t(c.outW) * c.outH * 4) << what;
    const size_t at = (size_t(c.y) * half.width + c.x) * 4;
    EXPECT_EQ(std::vector<uint8_t>(half.rgba.begin() + at, half.rgba.begin() + at + 4), c.expected)
        << what << " at " << c.x << ", " << c.y;
  }
}

TEST(HalveRgba, AClearPixelAddsNoColourToAPremultipliedBlock) {
  // One opaque white pixel beside three clear (premultiplied: all zero) ones.
  const std::vector<uint8_t> px = {255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const ep::MipLevel half = ep::HalveRgba(2, 2, px);
  // A quarter covered, still white once divided by its alpha.
  EXPECT_EQ(half.rgba, (std::vector<uint8_t>{64, 64, 64, 64}));
}

}  // namespace
