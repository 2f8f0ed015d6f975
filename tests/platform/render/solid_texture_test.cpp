/*
 * Checks when a texture can be replaced by one plain colour, and how that colour then combines
 * with a material's. SolidOpaqueColour must give a colour only if all texels are equal and fully
 * opaque, and nullopt otherwise, including for empty or incomplete data. FoldTexel multiplies the
 * colour channels.
 */
#include "platform/render/solid_texture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

std::vector<uint8_t> Texels(int count, std::vector<uint8_t> texel) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < count; ++i) rgba.insert(rgba.end(), texel.begin(), texel.end());
  return rgba;
}

TEST(SolidTextureTest, OnlyOneOpaqueColourAllOverCounts) {
  struct Case {
    const char* what;
    std::vector<uint8_t> rgba;
    std::optional<ep::Color> want;
  };
  std::vector<uint8_t> oneOff = Texels(64, {255, 237, 198, 255});
  // Byte 253 of 256, so a scan that stopped early would miss the difference.
  oneOff[4 * 63 + 1] = 236;  // the last texel's green
  std::vector<uint8_t> oneClear = Texels(64, {255, 237, 198, 255});
  // The alpha of texel 40: even 254 must not pass as opaque.
  oneClear[4 * 40 + 3] = 254;
  const Case cases[] = {
      {"the sheet", Texels(64, {255, 237, 198, 255}), ep::Color{1, 237 / 255.0f, 198 / 255.0f, 1}},
      {"a single texel", Texels(1, {10, 20, 30, 255}),
       ep::Color{10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1}},
      {"one texel off in green", oneOff, std::nullopt},
      {"one texel not quite opaque", oneClear, std::nullopt},
      {"see-through all over", Texels(16, {100, 100, 100, 128}), std::nullopt},
      {"clear all over", Texels(16, {0, 0, 0, 0}), std::nullopt},
      {"no texel", {}, std::nullopt},
      {"a broken texel", {255, 255, 255, 255, 255, 255}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ep::SolidOpaqueColour(c.rgba), c.want);
  }
}

TEST(SolidTextureTest, TheTexelTintsTheMaterialColourAndLeavesItsAlpha) {
  // Red is 0.5 * 1, green 1 * 0.5 and blue 0.25 * 0.5 = 0.125. These values are exact in binary,
  // so plain equality works.
  EXPECT_EQ(ep::FoldTexel({0.5f, 1, 0.25f, 0.75f}, {1, 0.5f, 0.5f, 1}),
            (ep::Color{0.5f, 0.5f, 0.125f, 0.75f}));
}

}  // namespace
