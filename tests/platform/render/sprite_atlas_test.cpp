/*
 * Checks how the sprite atlas packs, replaces, releases and later extends its sprites. The plain
 * tests share the atlas returned by Get, so each uses sprite names of its own; the parameterised
 * test builds a separate atlas, whose layout depends on that case alone. That test plays the
 * renderer's part: it keeps a texture with two smaller levels, patches in the areas of sprites
 * registered later, and compares the result with a full repaint. Pattern supplies pixels that
 * depend on a seed, so misplaced or stale pixels show up as differing bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/render/mip_levels.h"
#include "platform/render/sprite_atlas.h"

namespace {

// Sprites of mixed sizes, each filled with a pattern unique to it.
std::vector<uint8_t> Pattern(int w, int h, int seed) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<uint8_t>(seed * 37 + i);
    px[i + 1] = static_cast<uint8_t>(seed * 11 + i / 7);
    px[i + 2] = static_cast<uint8_t>(seed);
    // Alpha runs from 128 to 255, so no pixel is clear, and most are partly see-through, which
    // makes premultiplying change their colours.
    px[i + 3] = static_cast<uint8_t>(128 + (i / 4 + seed) % 128);
  }
  return px;
}

TEST(SpriteAtlas, PacksWithoutOverlapAndEverySpriteReadsBack) {
  ep::SpriteAtlas& atlas = ep::SpriteAtlas::Get();
  // A fixed seed gives the same sizes on every run, with sides from 8 to 127.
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
    // Mismatches are counted and reported once per sprite, since a bad placement could otherwise
    // print thousands of failures.
    int wrong = 0;
    for (int y = 0; y < r->height; ++y)
      for (int x = 0; x < r->width; ++x) {
        const uint8_t* s = &src[(static_cast<size_t>(y) * r->width + x) * 4];
        const uint8_t* d =
            &packed.pixels[(static_cast<size_t>(r->y + y) * packed.width + r->x + x) * 4];
        // Premultiplying rounds to the nearest integer: red 200 with alpha 128 gives (25600 + 127)
        // / 255 = 100.
        if (d[3] != s[3] || std::abs(d[0] - (s[0] * s[3] + 127) / 255) > 0) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << names[i];
    // Texture coordinates name the same rectangle.
    EXPECT_FLOAT_EQ(r->uvMin.x * packed.width, static_cast<float>(r->x));
    // The v axis is flipped against the names: uvMax.y belongs to the sprite's first row and is
    // the smaller number. A sprite 20 high at row 10 of a 256-high atlas has uvMax.y = 10 / 256
    // and uvMin.y = 30 / 256.
    EXPECT_FLOAT_EQ(r->uvMax.y * packed.height, static_cast<float>(r->y));
    EXPECT_FLOAT_EQ(r->uvMin.y * packed.height, static_cast<float>(r->y + r->height));
    regions.push_back(*r);
  }
  // No two sprites come closer than the padding.
  const int gap = ep::SpriteAtlas::kPadding;
  for (size_t i = 0; i < regions.size(); ++i)
    for (size_t j = i + 1; j < regions.size(); ++j) {
      const auto &a = regions[i], &b = regions[j];
      // A clear gap along one axis is enough. If a starts at x 10 and is 20 wide, b is apart when
      // it starts at 30 + gap or further right, whatever their rows.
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
  // Reads the alpha of the sprite's first pixel, which was 255 in the old picture and is 0 in the
  // new one.
  EXPECT_EQ(
      atlas.Packed().pixels[(static_cast<size_t>(r->y) * atlas.Packed().width + r->x) * 4 + 3], 0);
}

TEST(SpriteAtlas, UnknownAndEmptySprites) {
  ep::SpriteAtlas& atlas = ep::SpriteAtlas::Get();
  EXPECT_FALSE(atlas.HasSprite("no-such-sprite"));
  EXPECT_EQ(atlas.SpriteSize("no-such-sprite"), ep::Vec2(0));
  EXPECT_FALSE(atlas.Region("no-such-sprite"));
  // A sprite with a zero side has no pixels to pack, so registering it must leave the name
  // unknown.
  atlas.Register("empty-sprite", 0, 5, {});
  EXPECT_FALSE(atlas.HasSprite("empty-sprite"));
}

}  // namespace

namespace {

TEST(SpriteAtlas, ReleasedPixelsComeBackAsPackedAndThePlacesStay) {
  ep::SpriteAtlas& atlas = ep::SpriteAtlas::Get();
  atlas.Register("release-test-a", 30, 20, Pattern(30, 20, 3));
  atlas.Register("release-test-b", 12, 50, Pattern(12, 50, 4));
  // This has to be a copy, because the atlas's own buffer is given up by the release below.
  const std::vector<uint8_t> packed = atlas.Packed().pixels;
  const auto place = atlas.Region("release-test-b");
  ASSERT_TRUE(place);
  const uint64_t revision = atlas.revision();

  atlas.ReleasePackedPixels();
  EXPECT_FALSE(atlas.Packed().pixels.empty()) << "asked for again: packed again";
  // Released a second time so that Region is asked while the pixels are gone: places must survive
  // without them.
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

namespace {

struct Registration {
  std::string name;
  int width, height, seed;
};

struct LaterSpritesCase {
  const char* what;
  // A name in `later` that also occurs in `first` replaces that sprite; the others are additions.
  std::vector<Registration> first, later;
  bool packsAgain;  // everything moves: the renderer uploads the whole atlas
};

// Copies `part` row by row into `image` with its top left corner at the area's. Both hold 4 bytes
// per pixel, `part` must be exactly area.width wide, and the area must lie inside the image, as
// nothing is clipped here.
void Paste(std::vector<uint8_t>& image, int imageWidth, const ep::PixelRect& area,
           const std::vector<uint8_t>& part) {
  for (int y = 0; y < area.height; ++y)
    std::copy_n(part.begin() + static_cast<ptrdiff_t>(y) * area.width * 4, area.width * 4,
                image.begin() + (static_cast<ptrdiff_t>(area.y + y) * imageWidth + area.x) * 4);
}

// Gives -1 for different sizes, so a comparison with 0 fails then too. A count also keeps failure
// messages short, where comparing the vectors directly would print their contents.
int BytesDiffering(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

class LaterSprites : public ::testing::TestWithParam<LaterSpritesCase> {};

TEST_P(LaterSprites, UpdateOnlyTheirAreasAndLookAsAFullPackOfTheSameLayout) {
  const LaterSpritesCase& c = GetParam();
  ep::SpriteAtlas atlas;
  for (const Registration& r : c.first)
    atlas.Register(r.name, r.width, r.height, Pattern(r.width, r.height, r.seed));
  // What the texture held after its last full upload: level 0 and its two halvings.
  std::vector<ep::MipLevel> texture{
      {atlas.Packed().width, atlas.Packed().height, atlas.Packed().pixels}};
  // Each level is halved from the one before it, so the vector ends with three entries and its
  // index is the level.
  for (int level = 1; level <= 2; ++level)
    texture.push_back(
        ep::HalveRgba(texture.back().width, texture.back().height, texture.back().rgba));
  std::map<std::string, ep::SpriteRegion> placesBefore;
  for (const Registration& r : c.first) placesBefore[r.name] = *atlas.Region(r.name);
  // Marks the moment of the pretended upload; sprites registered after this revision are the ones
  // to patch.
  const uint64_t uploadedAt = atlas.revision();
  const uint64_t layoutBefore = atlas.LayoutRevision();

  for (const Registration& r : c.later)
    atlas.Register(r.name, r.width, r.height, Pattern(r.width, r.height, r.seed));
  // Copied before the release below, so that pixels painted into the kept buffer can be compared
  // with a fresh painting.
  const std::vector<uint8_t> updated = atlas.Packed().pixels;
  for (const Registration& r : c.later) ASSERT_TRUE(atlas.Region(r.name)) << r.name;

  atlas.ReleasePackedPixels();
  const ep::PackedAtlas& full = atlas.Packed();  // painted afresh at the same places
  EXPECT_EQ(BytesDiffering(updated, full.pixels), 0) << "kept pixels, painted in place";
  if (c.packsAgain) {
    // A layout newer than the upload means old places no longer hold, so patching single areas
    // would make no sense and the test ends here.
    EXPECT_GT(atlas.LayoutRevision(), uploadedAt);
    return;
  }
  EXPECT_EQ(atlas.LayoutRevision(), layoutBefore);
  for (const auto& [name, before] : placesBefore) {
    const ep::SpriteRegion now = *atlas.Region(name);
    EXPECT_EQ(ep::PixelRect(now.x, now.y, now.width, now.height),
              ep::PixelRect(before.x, before.y, before.width, before.height))
        << name << " moved";
    EXPECT_EQ(now.uvMin, before.uvMin) << name;
    EXPECT_EQ(now.uvMax, before.uvMax) << name;
  }
  // Patch the old texture with the areas of the sprites registered since, as the renderer
  // does; every level must then equal the full upload's.
  for (const std::string& name : atlas.NamesRegisteredAfter(uploadedAt)) {
    // Two halvings merge blocks of 4 x 4 pixels, so the area must start and end on multiples of 4.
    // A sprite covering columns 5 to 33 needs at least columns 4 to 35; otherwise a small level's
    // edge pixel would be averaged from an incomplete block.
    const ep::PixelRect area = atlas.PaintedArea(*atlas.Region(name), 4);
    EXPECT_EQ(area.x % 4 + area.y % 4 + area.width % 4 + area.height % 4, 0) << name;
    ep::MipLevel part{area.width, area.height, atlas.PixelsOf(area)};
    for (int level = 0; level <= 2; ++level) {
      if (level > 0) part = ep::HalveRgba(part.width, part.height, part.rgba);
      // Position and size shrink together: an area at x 12 and 32 wide lands at x 6 with width 16,
      // then at x 3 with width 8.
      const ep::PixelRect at{area.x >> level, area.y >> level, part.width, part.height};
      Paste(texture[level].rgba, texture[level].width, at, part.rgba);
    }
  }
  std::vector<uint8_t> expected = full.pixels;
  for (int level = 0; level <= 2; ++level) {
    // `expected` still holds the previous level here, so its sides are the full ones shifted by
    // level - 1: a 256-wide atlas is halved from 256 for level 1 and from 128 for level 2.
    if (level > 0)
      expected =
          ep::HalveRgba(full.width >> (level - 1), full.height >> (level - 1), expected).rgba;
    EXPECT_EQ(BytesDiffering(texture[level].rgba, expected), 0) << "level " << level;
  }
}

// Sizes follow from the index alone, with widths from 5 to 27 and heights from 3 to 19. Number 2
// is 5 + 14 = 19 by 3 + 10 = 13, a size that the last case below repeats to replace it in place.
std::vector<Registration> ManySmall(int count, int seed) {
  std::vector<Registration> out;
  for (int i = 0; i < count; ++i)
    out.push_back({"small-" + std::to_string(i), 5 + (i * 7) % 23, 3 + (i * 5) % 17, seed + i});
  return out;
}

// Takes `a` by value, so the caller's list stays as it was.
std::vector<Registration> Join(std::vector<Registration> a, const std::vector<Registration>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The odd sides keep sprite edges from all falling on multiples of 4, so the widening of painted
// areas is put to use.
const Registration kPoster{"poster", 101, 63, 1}, kIcon{"icon", 33, 31, 2},
    kBadge{"badge", 17, 9, 3};

// Replacing the 33 x 31 icon at the same size changes only its pixels, while 40 x 31 must bring a
// new layout. The last case mixes replacements and additions, and all of them must fit without
// moving anything.
INSTANTIATE_TEST_SUITE_P(
    SpriteAtlas, LaterSprites,
    ::testing::Values(
        LaterSpritesCase{"one that fits", {kPoster, kIcon}, {{"late", 29, 27, 9}}, false},
        LaterSpritesCase{
            "the same size again", {kPoster, kIcon, kBadge}, {{"icon", 33, 31, 8}}, false},
        LaterSpritesCase{"another size", {kPoster, kIcon, kBadge}, {{"icon", 40, 31, 8}}, true},
        LaterSpritesCase{"one that does not fit", {kPoster, kIcon}, {{"huge", 240, 230, 7}}, true},
        LaterSpritesCase{"many at once",
                         Join({kPoster, kIcon, kBadge}, ManySmall(6, 20)),
                         {{"badge", 17, 9, 40},
                          {"small-2", 19, 13, 41},  // the same size as before
                          {"late-a", 21, 11, 42},
                          {"late-b", 3, 44, 43},
                          {"late-c", 60, 5, 44},
                          {"late-d", 1, 1, 45},
                          {"late-e", 12, 12, 46}},
                         false}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest does not allow spaces in test names, so "one that fits" becomes
      // "one_that_fits".
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

}  // namespace
