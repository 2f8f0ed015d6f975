// The rooms' mesh looks met ahead on a worker, in a real window (Xvfb in the test
// command): the worker draws the whole list with a GL context of its own, and every look
// a room then meets for the first time is on that list, so no room arrival builds
// rasterizer code that the worker could have built, whichever pet lives there; nor does
// the character carousel opened over a room. Skipped when no window can be opened.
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
#include "platform/core/probes.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/render_service.h"
#include "scenes/game_scenes.h"
#include "scenes/rooms/room_looks.h"
#include "support/game_window_fixture.h"
#include "support/mesh_look_text.h"
#include "support/window_shot.h"

namespace {

constexpr const char* kPetNames[] = {"Dog", "Owl", "Turtle", "Cat"};

// Runs the look worker to its end, the menu's frames going on meanwhile; the last frame
// before the looks met after it count.
uint64_t WarmLooks(ep::Engine& engine) {
  ep::RenderService& render = ep::RenderService::Get();
  EXPECT_FALSE(render.looksWarmed()) << "nothing started it yet";
  echopet::WarmLooksInBackground();
  // The worker takes idle time only: the menu's frames go on meanwhile, each leaving the
  // CPU a moment (a bound for a stuck worker, not a timing: tests run side by side).
  int frames = 0;
  while (!render.looksWarmed() && frames < 30000) {
    engine.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ++frames;
  }
  EXPECT_TRUE(render.looksWarmed()) << "after " << frames << " frames";
  return ep::Time::frameSerial();
}

// Every mesh look first met after frame `warmedBy` is on the worker's list; how many were.
int ExpectMetAhead(uint64_t warmedBy) {
  const std::vector<ep::MeshLook> warmed = echopet::rooms::RoomMeshLooks();
  const ep::MeshLookLog* looks = ep::RenderService::Get().meshLooks();
  EXPECT_NE(looks, nullptr);
  if (!looks) return 0;
  int met = 0;
  for (const auto& [look, frame] : *looks) {
    if (frame <= warmedBy) continue;
    ++met;
    EXPECT_NE(std::find(warmed.begin(), warmed.end(), look), warmed.end())
        << eptest::DescribeLook(look) << " first met in frame " << frame << " is not met ahead";
  }
  return met;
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
  const uint64_t warmedBy = WarmLooks(*engine_);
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
  // The rooms do meet looks the menu never shows: the check saw some.
  EXPECT_GT(ExpectMetAhead(warmedBy), 3);
}

INSTANTIATE_TEST_SUITE_P(EveryPet, RoomLooksWindowTest,
                         ::testing::Values(echopet::kDog, echopet::kOwl, echopet::kTurtle,
                                           echopet::kCat),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(kPetNames[static_cast<size_t>(info.param)]);
                         });

}  // namespace

namespace {

// The character carousel over a room: the stage and each page's pet, in the window and in
// the stage's still picture, while the pages turn and once they rest.
class CarouselLooksWindowTest : public eptest::GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(engine_->LoadSceneImmediately("MainScene"));
  }
};

TEST_F(CarouselLooksWindowTest, EveryLookTheCarouselMeetsFirstWasMetAheadOnTheWorker) {
  const uint64_t warmedBy = WarmLooks(*engine_);
  ASSERT_NO_FATAL_FAILURE(WalkTheCarouselOverTheLivingRoom());
  EXPECT_GT(ExpectMetAhead(warmedBy), 0) << "sanity: the room met some";
}

}  // namespace
