// The list of mesh looks the worker meets ahead (WarmedMeshLooks), against what the menu,
// the five rooms (with each pet) and the character carousel draw in a real window (Xvfb in
// the test command): every look drawn there is listed, so that no start builds its code in
// view, and every listed look is drawn somewhere, so that the worker builds nothing for
// nobody. Skipped when no window can be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/characters.h"
#include "common/prefs_keys.h"
#include "platform/core/engine.h"
#include "platform/core/prefs_store.h"
#include "platform/core/probes.h"
#include "platform/core/world.h"
#include "platform/render/render_service.h"
#include "scenes/game_scenes.h"
#include "support/game_window_fixture.h"
#include "support/mesh_look_text.h"

namespace {

// Listed though a run may not draw it: a flat textured part in the sun that some runs draw
// in the window and others only into the still picture, as the frame times fall (the runs
// that do, at the playground's first frame); kept for the arrivals that draw it.
const ep::MeshLook kKeptOnPurpose[] = {
    {4, false, true, false, false, {true, true, false, true}},
};

class WarmLookListWindowTest : public eptest::GameWindowTest {
 protected:
  void SetUpSettings() override {
    ep::PrefsStore::SetInt("Gym", 1);
    ep::PrefsStore::SetInt("PlayGround", 1);
  }
};

TEST_F(WarmLookListWindowTest, EveryLookDrawnIsListedAndEveryListedLookIsDrawn) {
  if (IsSkipped()) return;
  for (int pet = 0; pet < echopet::kCharacterCount; ++pet) {
    ep::PrefsStore::SetInt(echopet::prefs::kCharacter, pet);
    for (const char* scene :
         {"MainScene", "MainRoom", "BathRoom", "BedRoom", "Gym", "PlayGround"}) {
      SCOPED_TRACE(std::string(scene) + " with pet " + std::to_string(pet));
      ASSERT_TRUE(engine_->LoadSceneImmediately(scene));
      for (int i = 0; i < 150; ++i) engine_->Step();
      if (std::string(scene) != "MainScene") {
        EXPECT_NE(engine_->world().Find(echopet::kRoomTemplates[static_cast<size_t>(pet)]), nullptr)
            << "that pet lives there";
      }
    }
  }
  ASSERT_NO_FATAL_FAILURE(WalkTheCarouselOverTheLivingRoom());
  const ep::MeshLookLog* log = ep::RenderService::Get().meshLooks();
  ASSERT_NE(log, nullptr);
  std::set<ep::MeshLook> drawn;
  for (const auto& [look, frame] : *log) drawn.insert(look);
  const std::vector<ep::MeshLook> listed = echopet::WarmedMeshLooks();
  const std::set<ep::MeshLook> listedSet(listed.begin(), listed.end());
  EXPECT_EQ(listedSet.size(), listed.size()) << "each look is listed once";
  for (const ep::MeshLook& look : drawn)
    EXPECT_TRUE(listedSet.contains(look))
        << eptest::DescribeLook(look) << " is drawn but not listed";
  for (const ep::MeshLook& kept : kKeptOnPurpose)
    EXPECT_TRUE(listedSet.contains(kept))
        << eptest::DescribeLook(kept) << " is kept on purpose but not listed";
  for (const ep::MeshLook& look : listed) {
    if (std::ranges::find(kKeptOnPurpose, look) != std::end(kKeptOnPurpose)) continue;
    EXPECT_TRUE(drawn.contains(look))
        << eptest::DescribeLook(look) << " is listed but drawn nowhere";
  }
}

}  // namespace
