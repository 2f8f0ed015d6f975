/*
 * Registers a named group of sprites through the on-disk cache and checks when the painting
 * function runs and which pixels reach the atlas. A counter tells painting from reading, and the
 * atlas copies are overwritten between calls so that leftovers cannot pass for restored sprites.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/render/icon_painter.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_cache.h"
#include "support/scoped_asset_cache.h"

namespace {

// Shared by the tests here, so each sets it to 0 before its first call.
int paints = 0;

void PaintGroup() {
  ++paints;
  ep::IconPainter a(24, 16);
  a.FillCircle({12, 8}, 6, ep::Color{1, 0.5f, 0, 1});
  a.RegisterSprite("group-test-b");  // registered first on purpose: the order is kept
  ep::IconPainter b(9, 31);
  b.FillRoundedRect({1, 1}, {8, 30}, 2, ep::Color{0, 0.2f, 1, 0.6f});
  b.RegisterSprite("group-test-a");
}

// Keeps the size and sets every byte to 7. The sprite must already be registered, since its size
// is read from the atlas.
void Scribble(const std::string& name) {
  const ep::Vec2 size = ep::SpriteAtlas::Get().SpriteSize(name);
  ep::SpriteAtlas::Get().Register(name, int(size.x), int(size.y),
                                  std::vector<uint8_t>(size_t(size.x * size.y * 4), 7));
}

TEST(SpriteGroup, IsPaintedOnceThenRegisteredFromTheCacheAsPainted) {
  eptest::ScopedAssetCache scope;
  ep::SpriteAtlas& atlas = ep::SpriteAtlas::Get();
  paints = 0;
  const auto names = ep::RegisterSpriteGroup("group-test", 1, PaintGroup);
  EXPECT_EQ(paints, 1);
  ASSERT_EQ(names, (std::vector<std::string>{"group-test-b", "group-test-a"}));
  const auto painted = atlas.SpritePixels("group-test-a");

  // Spoil the atlas's copies: registering again must bring back the painted pixels.
  Scribble("group-test-a");
  Scribble("group-test-b");
  EXPECT_EQ(ep::RegisterSpriteGroup("group-test", 1, PaintGroup), names);
  EXPECT_EQ(paints, 1) << "read from the cache, not painted";
  EXPECT_EQ(atlas.SpritePixels("group-test-a"), painted);
  EXPECT_EQ(atlas.SpriteSize("group-test-a"), ep::Vec2(9, 31));
  EXPECT_EQ(atlas.SpriteSize("group-test-b"), ep::Vec2(24, 16));

  // Another key (the painting changed) paints afresh.
  EXPECT_EQ(ep::RegisterSpriteGroup("group-test", 2, PaintGroup), names);
  EXPECT_EQ(paints, 2);
}

TEST(SpriteGroup, ADamagedEntryIsPaintedAgainAndStoredAfresh) {
  eptest::ScopedAssetCache scope;
  paints = 0;
  ep::RegisterSpriteGroup("group-test", 1, PaintGroup);
  const auto painted = ep::SpriteAtlas::Get().SpritePixels("group-test-b");
  {  // Flip one byte in the middle of the stored pixels.
    // Opened for both reading and writing, because writing alone would empty the file. The block
    // closes it, so the changed byte is on disk before the group is registered again.
    std::fstream f(scope.cache().PathOf("group-test"),
                   std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(400);
    f.put('\x5a');
  }
  Scribble("group-test-b");
  ep::RegisterSpriteGroup("group-test", 1, PaintGroup);
  EXPECT_EQ(paints, 2) << "the damaged entry was not used";
  EXPECT_EQ(ep::SpriteAtlas::Get().SpritePixels("group-test-b"), painted);
  // Spoiled once more, so the last comparison shows that the entry stored again holds the right
  // pixels, not just that painting was skipped.
  Scribble("group-test-b");
  ep::RegisterSpriteGroup("group-test", 1, PaintGroup);
  EXPECT_EQ(paints, 2) << "the entry stored again is used";
  EXPECT_EQ(ep::SpriteAtlas::Get().SpritePixels("group-test-b"), painted);
}

TEST(SpriteGroup, WithTheCacheOffItPaintsEveryTime) {
  // No cache scope is opened here, so the second call with the same name and key paints too,
  // giving 2.
  paints = 0;
  ep::RegisterSpriteGroup("group-test", 1, PaintGroup);
  ep::RegisterSpriteGroup("group-test", 1, PaintGroup);
  EXPECT_EQ(paints, 2);
}

}  // namespace
