/*
 * Checks that the pictures painted in code reach the shared SpriteAtlas under the names the
 * screens ask for, and that they can be told apart where a difference carries meaning. The
 * register functions fill the atlas, which outlives a single test, so each test that reads it
 * first registers what it needs and does not rely on the order of tests. The worker test goes
 * another way: it calls the paint functions directly and collects their output in a SpriteBatch,
 * so two paintings can be compared without the atlas.
 */
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>

#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_batch.h"
#include "scenes/art/icons.h"
#include "scenes/art/particle_presets.h"
#include "scenes/fairy/fairy_art.h"
#include "scenes/rooms/room_art.h"

namespace {

// Sprite names the game's screens set on their widgets.
const char* const kGameSprites[] = {"volume-btn",
                                    "mute-btn",
                                    "light-on",
                                    "light-off",
                                    "mainroom-icon",
                                    "mainroom-btn",
                                    "mainroom-red-btn",
                                    "bathroom-btn",
                                    "bathroom-red-btn",
                                    "bedroom-btn",
                                    "bedroom-red-btn",
                                    "playground-btn",
                                    "playground-red-btn",
                                    "gym-btn",
                                    "gym-red-btn",
                                    "rate-btn",
                                    "contact-btn",
                                    "active-star-rate",
                                    "unactive-star-rate",
                                    "dance-btn",
                                    "fart-btn",
                                    "characters-btn",
                                    "coins-btn",
                                    "minigames-btn",
                                    "record-btn",
                                    "mic-btn",
                                    "back-btn",
                                    "arrow-left",
                                    "arrow-right",
                                    "play-btn",
                                    "buy-btn",
                                    "ok-btn",
                                    "cancel-btn",
                                    "padlock",
                                    "weather-btn",
                                    "trees-btn",
                                    "butterflies-btn",
                                    "waterfall-btn",
                                    "dinosaur-btn",
                                    "actions-btn",
                                    "panel-bg",
                                    "progress-frame",
                                    "progress-fill",
                                    "white",
                                    "room-bar-bg",
                                    "coin",
                                    "pause-btn",
                                    "replay-btn",
                                    "highscore-btn",
                                    "menu-btn"};

TEST(Icons, EveryGameSpriteIsPaintedAndVisible) {
  echopet::art::RegisterIcons();
  ep::SpriteAtlas& atlas = ep::SpriteAtlas::Get();
  for (const char* name : kGameSprites) {
    // This is an assertion because the size and pixels read next mean nothing for a missing
    // sprite.
    ASSERT_TRUE(atlas.HasSprite(name)) << name;
    const ep::Vec2 size = atlas.SpriteSize(name);
    EXPECT_GE(std::min(size.x, size.y), 16) << name;
    const auto px = atlas.SpritePixels(name);
    size_t opaque = 0;
    // Pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 visits only
    // alpha.
    for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 200;
    // The first division by 4 turns bytes into pixels, the second takes a quarter of them. A 64 by
    // 64 sprite has 16384 bytes and 4096 pixels, so more than 1024 must be nearly opaque.
    EXPECT_GT(opaque, px.size() / 4 / 4) << name << " is mostly empty";
    // The middle of every icon is painted.
    const size_t mid = (static_cast<size_t>(size.y / 2) * static_cast<size_t>(size.x) +
                        static_cast<size_t>(size.x / 2)) *
                       4;
    EXPECT_GT(px[mid + 3], 200) << name;
  }
  // The painter's own list is checked as well, which covers icons that the hand-written list above
  // does not name.
  for (const std::string& n : echopet::art::IconNames()) EXPECT_TRUE(atlas.HasSprite(n)) << n;
}

// A first start paints on a worker thread: the pictures must be the ones the main thread
// paints, byte for byte.
TEST(Icons, PaintedOnAWorkerTheyEqualThosePaintedHere) {
  struct Group {
    const char* name;
    void (*paint)();
  };
  for (const Group g :
       {Group{"icons", echopet::art::PaintIcons}, Group{"room art", echopet::rooms::PaintRoomArt},
        Group{"fairy art", echopet::art::PaintFairyArt}}) {
    auto paintInto = [&] {
      ep::SpriteBatch batch;
      // This has to be a named local: sprites go into the batch only while it lives, and an
      // unnamed temporary would be gone before g.paint() runs.
      ep::SpriteBatch::Collect into(batch);
      g.paint();
      return batch;
    };
    const ep::SpriteBatch here = paintInto();
    // The async policy is needed: with the default one the work may be deferred and run on this
    // thread inside get(), and the comparison would prove nothing.
    const ep::SpriteBatch worker = std::async(std::launch::async, paintInto).get();
    // Two empty batches would compare equal, so a minimum count comes first.
    ASSERT_GT(here.sprites().size(), 10u) << g.name;
    // Equal name lists also mean equal counts and order, which the loop needs to use one index for
    // both batches.
    ASSERT_EQ(here.Names(), worker.Names()) << g.name;
    for (size_t i = 0; i < here.sprites().size(); ++i) {
      // Width and bytes together settle the height too, since the byte count is width times height
      // times four.
      EXPECT_EQ(here.sprites()[i].width, worker.sprites()[i].width) << here.sprites()[i].name;
      EXPECT_EQ(here.sprites()[i].rgba, worker.sprites()[i].rgba) << here.sprites()[i].name;
    }
  }
}

TEST(Icons, PreparedInTheBackgroundTheyAreAllRegistered) {
  echopet::art::PrepareIconsInBackground();
  // Nothing waits between the two calls, so registering must give the full set however far the
  // background painting has got.
  echopet::art::RegisterIcons();
  for (const char* name : kGameSprites) EXPECT_TRUE(ep::SpriteAtlas::Get().HasSprite(name)) << name;
  for (const std::string& n : echopet::art::IconNames())
    EXPECT_TRUE(ep::SpriteAtlas::Get().HasSprite(n)) << n;
}

TEST(Icons, NormalAndCurrentRoomLooksDiffer) {
  echopet::art::RegisterIcons();
  ep::SpriteAtlas& atlas = ep::SpriteAtlas::Get();
  // Each name is turned into a std::string because two plain character pointers cannot be joined
  // with +.
  for (const std::string room : {"bathroom", "bedroom", "playground", "gym", "mainroom"})
    EXPECT_NE(atlas.SpritePixels(room + "-btn"), atlas.SpritePixels(room + "-red-btn")) << room;
  EXPECT_NE(atlas.SpritePixels("light-on"), atlas.SpritePixels("light-off"));
  EXPECT_NE(atlas.SpritePixels("active-star-rate"), atlas.SpritePixels("unactive-star-rate"));
}

TEST(ParticleArt, PresetsUsePaintedSprites) {
  echopet::art::RegisterParticleArt();
  for (const char* name :
       {"particle-star", "particle-puff", "particle-bubble", "particle-z", "particle-snowflake",
        "particle-butterfly", "particle-lightning", "particle-drop", "particle-sparkle"})
    EXPECT_TRUE(ep::SpriteAtlas::Get().HasSprite(name)) << name;
}

}  // namespace
