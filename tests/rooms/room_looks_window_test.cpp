// The rooms' mesh looks met ahead on a worker, in a real window (Xvfb in the test
// command): the worker draws the whole list with a GL context of its own, and every look
// a room then meets for the first time is on that list, so no room arrival builds
// rasterizer code that the worker could have built, whichever pet lives there. Skipped when
// no window can be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/characters.h"
#include "common/prefs_keys.h"
#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/render_service.h"
#include "scenes/game_scenes.h"
#include "scenes/rooms/room_looks.h"
#include "support/game_window_fixture.h"
#include "support/window_shot.h"

namespace {

constexpr const char* kPetNames[] = {"Dog", "Owl", "Turtle", "Cat"};

std::string Describe(const ep::MeshLook& l) {
  return "variant " + std::to_string(l.variant) + " blend " + std::to_string(l.blend) +
         " depth writes " + std::to_string(l.depthWrite) + " stencil " + std::to_string(l.stencil) +
         " off-screen " + std::to_string(l.offscreen) + " texture (pot " +
         std::to_string(l.texture.potWidth) + std::to_string(l.texture.potHeight) + ", repeat " +
         std::to_string(l.texture.repeat) + ", filtered " + std::to_string(l.texture.filtered) +
         ")";
}

class RoomLooksWindowTest : public eptest::GameWindowTest,
                            public ::testing::WithParamInterface<int> {
 protected:
  void SetUpSettings() override {
    ep::PrefsStore::SetInt("Gym", 1);
    ep::PrefsStore::SetInt("PlayGround", 1);
    ep::PrefsStore::SetInt(echopet::prefs::kCharacter, GetParam());
  }
  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(engine_->LoadSceneImmediately("MainScene"));
  }
};

TEST_P(RoomLooksWindowTest, EveryLookARoomMeetsFirstWasMetAheadOnTheWorker) {
  ep::RenderService& render = ep::RenderService::Get();
  ASSERT_FALSE(render.looksWarmed()) << "nothing started it yet";
  echopet::WarmLooksInBackground();
  // The worker takes idle time only: the menu's frames go on meanwhile, each leaving the
  // CPU a moment (a bound for a stuck worker, not a timing: tests run side by side).
  int frames = 0;
  while (!render.looksWarmed() && frames < 30000) {
    engine_->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ++frames;
  }
  ASSERT_TRUE(render.looksWarmed()) << "after " << frames << " frames";
  const std::vector<ep::MeshLook> warmed = echopet::rooms::RoomMeshLooks();
  const uint64_t warmedBy = ep::Time::frameSerial();
  for (const char* room : {"MainRoom", "BathRoom", "BedRoom", "Gym", "PlayGround"}) {
    SCOPED_TRACE(room);
    ASSERT_TRUE(engine_->LoadSceneImmediately(room));
    for (int i = 0; i < 90; ++i) engine_->Step();
    // That pet, and no other, showed there.
    for (int pet = 0; pet < echopet::kCharacterCount; ++pet)
      EXPECT_EQ(engine_->world().Find(echopet::kRoomTemplates[static_cast<size_t>(pet)]) != nullptr,
                pet == GetParam())
          << echopet::kRoomTemplates[static_cast<size_t>(pet)];
  }
  const ep::MeshLookLog* looks = render.meshLooks();
  ASSERT_NE(looks, nullptr);
  int metInRooms = 0;
  for (const auto& [look, frame] : *looks) {
    if (frame <= warmedBy) continue;
    ++metInRooms;
    EXPECT_NE(std::find(warmed.begin(), warmed.end(), look), warmed.end())
        << Describe(look) << " first met in frame " << frame << " is not met ahead";
  }
  // The rooms do meet looks the menu never shows: the check above saw some.
  EXPECT_GT(metInRooms, 3);
}

INSTANTIATE_TEST_SUITE_P(EveryPet, RoomLooksWindowTest,
                         ::testing::Values(echopet::kDog, echopet::kOwl, echopet::kTurtle,
                                           echopet::kCat),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(kPetNames[static_cast<size_t>(info.param)]);
                         });

}  // namespace
