// The still scenery's picture in a real room in a real window (Xvfb in the test command):
// the room's scenery is in the picture within its first frames, drawn behind the room's
// entry transition, a sleeping pet whose tail keeps flicking and settling stops making
// the picture be drawn again, a pet that reacts to a tap and stands again shows kept
// pictures, and the bedroom's light switch shows pictures drawn ahead.
// Skipped when no window can be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "character/animation_handler.h"
#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/input_state.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/core/probes.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_service.h"
#include "platform/render/static_layer.h"
#include "rooms/room_ui_manager.h"
#include "scenes/game_scenes.h"
#include "support/game_window_fixture.h"
#include "support/pointer_drive.h"
#include "support/window_shot.h"

namespace {

class StillPictureWindowTest : public eptest::GameWindowTest {
 protected:
  // Steps `frames` frames: how often the picture was drawn in them.
  int Redraws(int frames) {
    int redraws = 0;
    for (int i = 0; i < frames; ++i) {
      engine_->Step();
      redraws += ep::RenderService::Get().stats().stillRedraws;
    }
    return redraws;
  }

  // Steps a frame and reads it back: rgb rows from the top.
  std::vector<uint8_t> Shot() { return eptest::StepAndShoot(*engine_).rgb; }
};

// Each room arrives behind its entry transition, whose camera hides it until it is ready:
// its scenery is drawn into the picture meanwhile, and only then does the transition's
// clock start. So each kind's sheet must cover every pixel while it hides the room.
TEST_F(StillPictureWindowTest, EachRoomIsGotReadyBehindItsEntryTransitionsSheet) {
  struct Case {
    const char* scene;
    const char* transition;
  };
  const Case cases[] = {{"MainRoom", "fade"},
                        {"BathRoom", "large disc"},
                        {"Gym", "slide"},
                        {"PlayGround", "squares"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + ", " + c.transition);
    ASSERT_TRUE(engine_->LoadSceneImmediately(c.scene));
    // The room's own transition camera (the last room's may not be gone yet).
    ep::Ref<ep::Camera> transitionCamera;
    for (ep::Camera* camera : ep::FindComponentsOfType<ep::Camera>())
      if (camera->gameObject().name() == "TransitionCamera" && camera->hidesBelow)
        transitionCamera = *camera;
    ASSERT_TRUE(transitionCamera) << "it hides the room from the start";
    int covered = 0, redrawsCovered = 0;
    bool wasPreparing = false;
    for (int frame = 0; frame < 40; ++frame) {
      const std::vector<uint8_t> rgb = Shot();
      ASSERT_FALSE(rgb.empty());
      ASSERT_TRUE(transitionCamera);
      const bool hides = transitionCamera->hidesBelow;
      const ep::RenderStats& stats = ep::RenderService::Get().stats();
      if (!hides) {
        EXPECT_FALSE(wasPreparing) << "frame " << frame << ": the clock started too soon";
        break;
      }
      ++covered;
      redrawsCovered += stats.stillRedraws;
      wasPreparing = stats.preparingBehindCover;
      int unlike = 0;  // pixels unlike the first: the sheet is one colour all over
      for (size_t i = 0; i < rgb.size(); i += 3 * 7)
        for (int k = 0; k < 3; ++k) unlike += std::abs(int(rgb[i + k]) - int(rgb[k])) > 2;
      EXPECT_EQ(unlike, 0) << "frame " << frame << " shows more than the sheet";
    }
    EXPECT_EQ(redrawsCovered, 1) << "the room's scenery went into the picture behind the sheet";
    EXPECT_GT(covered, ep::StaticLayer::kFirstStillFrames);
    EXPECT_LT(covered, 40) << "the transition's clock started";
  }
}

TEST_F(StillPictureWindowTest, TheSleepingPetsTailStopsRedrawingThePicture) {
  ASSERT_TRUE(engine_->LoadSceneImmediately("BedRoom"));
  // The room in the open from its first frame (not got ready behind its transition), so
  // that the frame that fills the picture also draws the rest: the room drawn in full.
  for (ep::Camera* camera : ep::FindComponentsOfType<ep::Camera>()) camera->hidesBelow = false;
  constexpr int kFirst = ep::StaticLayer::kFirstStillFrames + 1;
  EXPECT_EQ(Redraws(kFirst), 1) << "the scenery fills the picture in the room's first frames";
  const int drawnInFull = ep::RenderService::Get().stats().drawCalls;
  Redraws(200 - kFirst);  // the pet settles, its tail joins and leaves a few times
  // A tail that kept joining and leaving redrew the picture every 10 to 60 frames (about
  // 20 times in 600). The pet moves by the clock, so a slow machine sees a few more or
  // fewer of its moves in 600 frames.
  EXPECT_LE(Redraws(600), 6);
  EXPECT_LT(ep::RenderService::Get().stats().drawCalls, drawnInFull)
      << "the scenery still comes from the picture";
}

// The living room's pet, standing still, is in the picture with the rug and its shadow
// under it; a head tap makes it react and leave, and it joins again once it stands as
// before. After the first tap, whose leave draws around the pet and keeps the picture it
// left, the pet's leaving and joining show kept pictures: a tap used to draw that part of
// the picture twice.
TEST_F(StillPictureWindowTest, TheLivingRoomsPetTappedAgainShowsKeptPictures) {
  ASSERT_TRUE(engine_->LoadSceneImmediately("MainRoom"));
  for (ep::Camera* camera : ep::FindComponentsOfType<ep::Camera>()) camera->hidesBelow = false;
  // The pet moves by the clock and the picture counts frames: a sixtieth of a second a
  // frame, however long a frame takes here (a sanitizer build draws a few a second).
  auto step = [this] {
    ep::Time::SetTimeScale(
        std::min(1.0f, (1 / 60.0f) / std::max(1e-4f, ep::Time::unscaledDeltaTime())));
    engine_->Step();
    return ep::RenderService::Get().stats().stillRedrawPixels;
  };
  for (int i = 0; i < 300; ++i) step();  // the scenery and the standing pet join the picture
  const auto* handler = echopet::AnimationHandler::_instance.get();
  ASSERT_TRUE(handler && handler->myCharacter);
  ep::GameObject& pet = *handler->myCharacter.get();
  // Pixels of the picture drawn in each tap's 3 s.
  std::vector<int> drawn;
  for (int tap = 0; tap < 4; ++tap) {
    const ep::Vec2 head = eptest::ZonePointOn(pet, "Bip01 Head");
    int pixels = 0;
    for (int i = 0; i < 180; ++i) {
      if (i < 2) engine_->input().PushPointerMove(head);
      if (i == 0) engine_->input().PushPointerDown(head);
      if (i == 1) engine_->input().PushPointerUp(head);
      pixels += step();
    }
    drawn.push_back(pixels);
  }
  const int aroundThePet = 540 * 960 / 8;
  EXPECT_GT(drawn[0], aroundThePet / 4) << "sanity: the first tap draws around the pet";
  EXPECT_LT(drawn[1] + drawn[2] + drawn[3], aroundThePet)
      << "the next three taps drew " << drawn[1] << ", " << drawn[2] << " and " << drawn[3];
}

// The bedroom's light, switched off and on, shows pictures drawn ahead: the other look's
// behind the room's entry sheet, the one left kept. Only the pet (and what joins or leaves
// around it) is drawn again at a switch, never the whole picture.
TEST_F(StillPictureWindowTest, TheBedroomLightSwitchesWithoutDrawingThePictureAgain) {
  ASSERT_TRUE(engine_->LoadSceneImmediately("BedRoom"));
  ep::Ref<ep::Camera> transitionCamera;
  for (ep::Camera* camera : ep::FindComponentsOfType<ep::Camera>())
    if (camera->gameObject().name() == "TransitionCamera" && camera->hidesBelow)
      transitionCamera = *camera;
  ASSERT_TRUE(transitionCamera) << "it hides the room from the start";
  int covered = 0;
  for (; covered < 60 && transitionCamera && transitionCamera->hidesBelow; ++covered)
    engine_->Step();
  ASSERT_LT(covered, 60) << "the transition's clock started";
  engine_->StepFrames(120);  // the transition plays out
  auto* manager = ep::FindComponentOfType<echopet::RoomUIManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->roomLight);
  const auto* light = manager->roomLight->GetComponent<ep::Light>();
  ASSERT_NE(light, nullptr);
  const int picture = 540 * 960;
  for (int press = 1; press <= 3; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    const float before = light->intensity;
    manager->LightOnOff();
    engine_->Step();
    EXPECT_NE(light->intensity, before) << "the light switched";
    EXPECT_LT(ep::RenderService::Get().stats().stillRedrawPixels, picture / 4);
    engine_->StepFrames(30);
  }
}

}  // namespace
