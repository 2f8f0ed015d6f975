#include <gtest/gtest.h>

#include <string>

#include "platform/render/sprite_atlas.h"
#include "scenes/art/icons.h"
#include "scenes/art/particle_presets.h"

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
    ASSERT_TRUE(atlas.HasSprite(name)) << name;
    const ep::Vec2 size = atlas.SpriteSize(name);
    EXPECT_GE(std::min(size.x, size.y), 16) << name;
    const auto px = atlas.SpritePixels(name);
    size_t opaque = 0;
    for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 200;
    EXPECT_GT(opaque, px.size() / 4 / 4) << name << " is mostly empty";
    // The middle of every icon is painted.
    const size_t mid = (static_cast<size_t>(size.y / 2) * static_cast<size_t>(size.x) +
                        static_cast<size_t>(size.x / 2)) *
                       4;
    EXPECT_GT(px[mid + 3], 200) << name;
  }
  for (const std::string& n : echopet::art::IconNames()) EXPECT_TRUE(atlas.HasSprite(n)) << n;
}

TEST(Icons, NormalAndCurrentRoomLooksDiffer) {
  echopet::art::RegisterIcons();
  ep::SpriteAtlas& atlas = ep::SpriteAtlas::Get();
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
