/*
 * Paints small sprites, collects them into batches and checks that a batch holds the same pixels
 * whether it was painted here, on a worker thread or read back from the cache. Painters register
 * by name; while a collecting scope is open on their thread the sprite goes into the batch,
 * otherwise into the shared atlas. The atlas outlives a single test, so names registered by one
 * test are still there for the next.
 */
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "platform/render/icon_painter.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/sprite_cache.h"
#include "support/scoped_asset_cache.h"

namespace {

void PaintPair() {
  ep::IconPainter a(20, 12);
  a.FillCircle({10, 6}, 5, ep::Paint::Radial({10, 6}, 5, {1, 1, 0, 1}, {1, 0, 0, 0.5f}));
  a.FillText("Ab", {50, 50}, 40, ep::Color{0, 0, 1, 1});
  a.RegisterSprite("batch-test-a");
  ep::IconPainter b(7, 9);
  b.StrokePolyline({{5, 5}, {90, 40}, {20, 95}}, 9, ep::Color{0, 1, 0.5f, 0.8f});
  b.RegisterSprite("batch-test-b");
}

// The names are compared first because a mismatch returns from this helper, before the loop
// indexes b by a's count.
void ExpectSameSprites(const ep::SpriteBatch& a, const ep::SpriteBatch& b) {
  ASSERT_EQ(a.Names(), b.Names());
  for (size_t i = 0; i < a.sprites().size(); ++i) {
    const ep::PaintedSprite &x = a.sprites()[i], &y = b.sprites()[i];
    EXPECT_EQ(x.width, y.width) << x.name;
    EXPECT_EQ(x.height, y.height) << x.name;
    EXPECT_EQ(x.rgba, y.rgba) << x.name << ": not the same pixels";
  }
}

TEST(SpriteBatch, AGroupMadeOnAWorkerEqualsOneMadeHereAndLeavesTheAtlasAlone) {
  ep::SpriteAtlas& atlas = ep::SpriteAtlas::Get();
  // No cache scope is open in this test, so both groups are really painted.
  const uint64_t before = atlas.revision();
  const ep::SpriteBatch here = ep::MakeSpriteGroup("batch-test", 1, PaintPair);
  ep::SpriteBatch worker = std::async(std::launch::async, [] {
                             return ep::MakeSpriteGroup("batch-test", 1, PaintPair);
                           }).get();
  EXPECT_EQ(atlas.revision(), before) << "making a group registers nothing";
  EXPECT_FALSE(atlas.HasSprite("batch-test-a"));
  ASSERT_EQ(here.Names(), (std::vector<std::string>{"batch-test-a", "batch-test-b"}));
  ExpectSameSprites(here, worker);

  // Copied before RegisterAll, so the comparison does not depend on what that call leaves in the
  // batch.
  const std::vector<uint8_t> pixels = worker.sprites()[0].rgba;
  EXPECT_EQ(worker.RegisterAll(), here.Names());
  EXPECT_EQ(atlas.SpritePixels("batch-test-a"), pixels);
  EXPECT_EQ(atlas.SpriteSize("batch-test-b"), ep::Vec2(7, 9));
}

TEST(SpriteBatch, AGroupReadBackFromTheCacheEqualsThePaintedOne) {
  eptest::ScopedAssetCache scope;
  const ep::SpriteBatch painted = ep::MakeSpriteGroup("batch-test", 1, PaintPair);
  // The first call filled the cache under the same name and key, so this counter stays 0 unless
  // the worker paints. Waiting in get() makes it safe to read here.
  int paints = 0;
  const ep::SpriteBatch stored = std::async(std::launch::async, [&] {
                                   return ep::MakeSpriteGroup("batch-test", 1, [&] {
                                     ++paints;
                                     PaintPair();
                                   });
                                 }).get();
  EXPECT_EQ(paints, 0) << "read from the cache";
  ExpectSameSprites(painted, stored);
}

// Collecting on one thread leaves another thread's painters registering in the atlas.
TEST(SpriteBatch, CollectingBelongsToItsThread) {
  ep::SpriteBatch batch;
  // Two promises fix the order: the worker opens its scope, this thread paints while it is open,
  // then the worker may close it.
  std::promise<void> collecting, painted;
  std::thread worker([&] {
    ep::SpriteBatch::Collect into(batch);
    collecting.set_value();
    painted.get_future().wait();
  });
  collecting.get_future().wait();
  EXPECT_EQ(ep::SpriteBatch::Collecting(), nullptr);
  ep::IconPainter p(4, 4);
  p.Clear({1, 0, 0, 1});
  p.RegisterSprite("batch-test-main");
  painted.set_value();
  // Joined before the batch is read, as the worker's scope refers to it until it ends.
  worker.join();
  EXPECT_TRUE(ep::SpriteAtlas::Get().HasSprite("batch-test-main"));
  EXPECT_TRUE(batch.sprites().empty());
}

TEST(SpriteBatch, APaintingRegisteredAgainReplacesTheFirstAndMovesToTheEnd) {
  ep::SpriteBatch batch;
  {
    ep::SpriteBatch::Collect into(batch);
    for (const char* name : {"x", "y", "x"}) {
      ep::IconPainter p(2, 2);
      // Only the third pass finds two sprites collected, so the first x has red 1 and the second
      // red 0, which tells them apart below.
      p.Clear({name[0] == 'x' && batch.sprites().size() == 2 ? 0.0f : 1.0f, 1, 1, 1});
      p.RegisterSprite(name);
    }
  }
  EXPECT_EQ(ep::SpriteBatch::Collecting(), nullptr) << "the scope ended";
  ASSERT_EQ(batch.Names(), (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(batch.sprites()[1].rgba[0], 0) << "the later painting is kept";
}

}  // namespace
