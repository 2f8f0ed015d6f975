#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/render/sprite_atlas.h"

namespace {

// Sprites of mixed sizes, each filled with a pattern unique to it.
std::vector<uint8_t> Pattern(int w, int h, int seed) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<uint8_t>(seed * 37 + i);
    px[i + 1] = static_cast<uint8_t>(seed * 11 + i / 7);
    px[i + 2] = static_cast<uint8_t>(seed);
    px[i + 3] = static_cast<uint8_t>(128 + (i / 4 + seed) % 128);
  }
  return px;
}

TEST(SpriteAtlas, PacksWithoutOverlapAndEverySpriteReadsBack) {
  ep::SpriteAtlas& atlas = ep::SpriteAtlas::Get();
  std::mt19937 rng(7);
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    const int w = 8 + static_cast<int>(rng() % 120), h = 8 + static_cast<int>(rng() % 120);
    names.push_back("pack-test-" + std::to_string(i));
    atlas.Register(names.back(), w, h, Pattern(w, h, i));
  }
  const ep::PackedAtlas& packed = atlas.Packed();
  std::vector<ep::SpriteRegion> regions;
  for (size_t i = 0; i < names.size(); ++i) {
    const auto r = atlas.Region(names[i]);
    ASSERT_TRUE(r) << names[i];
    EXPECT_EQ(ep::Vec2(r->width, r->height), atlas.SpriteSize(names[i]));
    EXPECT_GE(r->x, ep::SpriteAtlas::kPadding);
    EXPECT_LE(r->x + r->width, packed.width - ep::SpriteAtlas::kPadding);
    EXPECT_LE(r->y + r->height, packed.height - ep::SpriteAtlas::kPadding);
    // The packed pixels are the sprite's, premultiplied.
    const std::vector<uint8_t> src = atlas.SpritePixels(names[i]);
    int wrong = 0;
    for (int y = 0; y < r->height; ++y)
      for (int x = 0; x < r->width; ++x) {
        const uint8_t* s = &src[(static_cast<size_t>(y) * r->width + x) * 4];
        const uint8_t* d =
            &packed.pixels[(static_cast<size_t>(r->y + y) * packed.width + r->x + x) * 4];
        if (d[3] != s[3] || std::abs(d[0] - (s[0] * s[3] + 127) / 255) > 0) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << names[i];
    // Texture coordinates name the same rectangle.
    EXPECT_FLOAT_EQ(r->uvMin.x * packed.width, static_cast<float>(r->x));
    EXPECT_FLOAT_EQ(r->uvMax.y * packed.height, static_cast<float>(r->y));
    EXPECT_FLOAT_EQ(r->uvMin.y * packed.height, static_cast<float>(r->y + r->height));
    regions.push_back(*r);
  }
  // No two sprites come closer than the padding.
  const int gap = ep::SpriteAtlas::kPadding;
  for (size_t i = 0; i < regions.size(); ++i)
    for (size_t j = i + 1; j < regions.size(); ++j) {
      const auto &a = regions[i], &b = regions[j];
      const bool apart = a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x ||
                         a.y + a.height + gap <= b.y || b.y + b.height + gap <= a.y;
      EXPECT_TRUE(apart) << names[i] << " and " << names[j];
    }
}

TEST(SpriteAtlas, ReplacingASpriteRepacksWithTheNewPixels) {
  ep::SpriteAtlas& atlas = ep::SpriteAtlas::Get();
  atlas.Register("replace-test", 4, 4, std::vector<uint8_t>(64, 255));
  const uint64_t before = atlas.revision();
  atlas.Register("replace-test", 6, 2, std::vector<uint8_t>(48, 0));
  EXPECT_GT(atlas.revision(), before);
  const auto r = atlas.Region("replace-test");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->width, 6);
  EXPECT_EQ(r->height, 2);
  EXPECT_EQ(
      atlas.Packed().pixels[(static_cast<size_t>(r->y) * atlas.Packed().width + r->x) * 4 + 3], 0);
}

TEST(SpriteAtlas, UnknownAndEmptySprites) {
  ep::SpriteAtlas& atlas = ep::SpriteAtlas::Get();
  EXPECT_FALSE(atlas.HasSprite("no-such-sprite"));
  EXPECT_EQ(atlas.SpriteSize("no-such-sprite"), ep::Vec2(0));
  EXPECT_FALSE(atlas.Region("no-such-sprite"));
  atlas.Register("empty-sprite", 0, 5, {});
  EXPECT_FALSE(atlas.HasSprite("empty-sprite"));
}

}  // namespace

namespace {

TEST(SpriteAtlas, ReleasedPixelsComeBackAsPackedAndThePlacesStay) {
  ep::SpriteAtlas& atlas = ep::SpriteAtlas::Get();
  atlas.Register("release-test-a", 30, 20, Pattern(30, 20, 3));
  atlas.Register("release-test-b", 12, 50, Pattern(12, 50, 4));
  const std::vector<uint8_t> packed = atlas.Packed().pixels;
  const auto place = atlas.Region("release-test-b");
  ASSERT_TRUE(place);
  const uint64_t revision = atlas.revision();

  atlas.ReleasePackedPixels();
  EXPECT_FALSE(atlas.Packed().pixels.empty()) << "asked for again: packed again";
  atlas.ReleasePackedPixels();
  const auto after = atlas.Region("release-test-b");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->x, place->x);
  EXPECT_EQ(after->y, place->y);
  EXPECT_EQ(after->uvMin, place->uvMin);
  EXPECT_EQ(atlas.revision(), revision) << "releasing changes nothing the renderer must upload";
  EXPECT_EQ(atlas.Packed().pixels, packed);
}

}  // namespace
