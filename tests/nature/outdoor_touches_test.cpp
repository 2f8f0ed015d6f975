// The outdoor pet's own touch reactions, through real pointer input on the real nature
// scene: taps on the head and the tummy, swipes onto the ears and eyes, a press on the pet
// never starting a swipe, and the loading-panel and popup guards.
#include <gtest/gtest.h>

#include <string>

#include "menus/loader_panel.h"
#include "menus/popup_panel.h"
#include "nature/outdoor_offsets.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "support/nature_fixture.h"
#include "support/zone_cases.h"

using echopet::LoaderPanel;
using echopet::PopupPanel;

namespace {

constexpr const char* kHead = "Bip01 Head";
constexpr const char* kSpine = "Bip01 Spine1";
constexpr const char* kLeftEar = "Bip01 L Ear 1";
constexpr const char* kRightEar = "Bip01 R Ear 1";
constexpr const char* kLeftEye = "Eye Left";
constexpr const char* kRightEye = "Eye Right";

const char* const kPets[] = {"dog", "owl", "turtle", "cat"};

class OutdoorTouches : public eptest::NatureTest {
 protected:
  // The reaction clip the pet plays now, or "" at rest.
  std::string Reaction() {
    for (const char* clip : {"Hitstart", "Hit", "Tickling", "SlapL", "SlapR"})
      if (Plays(clip)) return clip;
    return "";
  }
  static bool OnThePet(ep::Vec2 p) {
    ep::Camera& camera = *ep::Camera::main();
    return bool(ep::physics::Raycast(camera.ScreenPointToRay(p), 100, ep::LayerBit(8)));
  }
  // A point `distance` pixels from `target` where no touch zone is, in open meadow or sky
  // (the action buttons are at the right and the bottom).
  ep::Vec2 Beside(ep::Vec2 target, float distance) {
    for (int degrees = 90; degrees < 450; degrees += 15) {
      const float a = glm::radians(static_cast<float>(degrees));
      const ep::Vec2 p = target + distance * ep::Vec2(std::cos(a), std::sin(a));
      if (p.x > 60 && p.x < 760 && p.y > 130 && p.y < 420 && !OnThePet(p)) return p;
    }
    ADD_FAILURE() << "no open point " << distance << " px from the zone";
    return target;
  }
};

using zone_cases::Phase;
using zone_cases::ZoneCase;
using zone_cases::ZoneCaseName;

class OutdoorZoneTable : public OutdoorTouches, public testing::WithParamInterface<ZoneCase> {};

TEST_P(OutdoorZoneTable, EachZoneAnswersOnlyItsGesture) {
  const ZoneCase& c = GetParam();
  EnterAndShow();
  const ep::Vec2 zone = ZonePoint(c.zone);
  const ep::Vec2 away = Beside(zone, 150);
  switch (c.phase) {
    case Phase::Press:
      Down(zone);
      break;
    case Phase::Held:
      // The swipe starts beside the pet and the finger comes onto the zone.
      Down(away);
      MoveTo(zone);
      break;
    case Phase::Release:
      // From beside the pet to the zone in the frame the finger lifts.
      Down(away);
      Up(zone);
      break;
  }
  EXPECT_EQ(Reaction(), c.reaction);
  EXPECT_EQ(VoicePlaying(), c.sound);
  const bool slap = std::string(c.reaction).starts_with("Slap");
  EXPECT_EQ(Touches().isPlayingSlapAnim(), slap);
  if (slap) {
    EXPECT_EQ(Touches().initialPos(), ep::Vec2(0, 0)) << "a slap resets the swipe start";
    EXPECT_EQ(log.Count("moving -- "), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Outdoors, OutdoorZoneTable,
                         testing::Values(ZoneCase{kHead, Phase::Press, "Hitstart", "punch"},
                                         ZoneCase{kSpine, Phase::Press, "Tickling", "tickling"},
                                         ZoneCase{kLeftEar, Phase::Press, "", ""},
                                         ZoneCase{kRightEar, Phase::Press, "", ""},
                                         ZoneCase{kLeftEye, Phase::Press, "", ""},
                                         ZoneCase{kHead, Phase::Held, "", ""},
                                         ZoneCase{kSpine, Phase::Held, "", ""},
                                         ZoneCase{kLeftEar, Phase::Held, "SlapR", "slap"},
                                         ZoneCase{kLeftEye, Phase::Held, "SlapR", "slap"},
                                         ZoneCase{kRightEar, Phase::Held, "SlapL", "slap"},
                                         ZoneCase{kRightEye, Phase::Held, "SlapL", "slap"},
                                         ZoneCase{kLeftEar, Phase::Release, "SlapR", "slap"},
                                         ZoneCase{kRightEar, Phase::Release, "SlapL", "slap"},
                                         ZoneCase{kLeftEye, Phase::Release, "", ""},
                                         ZoneCase{kRightEye, Phase::Release, "", ""}),
                         ZoneCaseName);

class TouchesOfEachPet : public OutdoorTouches, public testing::WithParamInterface<int> {};

std::string PetName(const testing::TestParamInfo<int>& info) {
  return kPets[info.param];
}

TEST_P(TouchesOfEachPet, ASwipeOfMoreThanSeventyPixelsOntoAnEarSlapsTheOtherWay) {
  EnterAndShow(1, GetParam());
  struct Ear {
    const char* zone;
    const char* slap;
  };
  for (Ear ear : {Ear{kLeftEar, "SlapR"}, Ear{kRightEar, "SlapL"}}) {
    SCOPED_TRACE(ear.zone);
    for (float length : {69.0f, 71.0f}) {
      SCOPED_TRACE(length);
      StepSeconds(1);  // the last slap is over
      const ep::Vec2 onEar = ZonePoint(ear.zone);
      const ep::Vec2 start = Beside(onEar, length);
      Down(start);
      ASSERT_EQ(Touches().initialPos(), start) << "a press beside the pet starts the swipe";
      MoveTo(onEar);
      EXPECT_EQ(Reaction(), length > 70 ? ear.slap : "");
      Up(onEar);
    }
  }
}

TEST_P(TouchesOfEachPet, ThreeHeadTapsGiveTwoBonksThenTheKnockOutWithStars) {
  const int n = GetParam();
  EnterAndShow(1, n);
  // The head moves as it is hit: each tap finds it again.
  TapZone(kHead);
  EXPECT_EQ(Reaction(), "Hitstart");
  EXPECT_FLOAT_EQ(PetClips().Speed("Hitstart"), 2.5f);
  Step(3);
  TapZone(kHead);
  EXPECT_EQ(Reaction(), "Hitstart");
  EXPECT_EQ(Touches().consecutiveHitCount(), 2);
  Step(3);
  TapZone(kHead);
  EXPECT_EQ(Reaction(), "Hit");
  EXPECT_EQ(Touches().consecutiveHitCount(), 0);
  EXPECT_EQ(Actions().consecutiveHitCount(), 0) << "the buttons' count is apart";
  const float quarter = PetClips().State("Hit")->length() / 4;
  StepSeconds(quarter - 0.05f);
  EXPECT_FALSE(Touches().starParticles());
  StepSeconds(0.1f);
  ep::GameObject* stars = Touches().starParticles();
  ASSERT_TRUE(stars);
  EXPECT_TRUE(stars->GetComponent<ep::ParticleSystem>()->isEmitting());
  EXPECT_EQ(VoicePlaying(), "headhit");
  const ep::Vec3 from = Pet().transform().position();
  const ep::Vec2 offset = echopet::kOutdoorOffsets[n].headStars;
  EXPECT_LT(glm::distance(stars->transform().position(),
                          ep::Vec3(from.x + offset.x, from.y + offset.y, 0)),
            1e-3f);
  // Seen at the press: the lift may come over an ear the knocked head has moved there.
  const ep::Vec2 head = ZonePoint(kHead);
  Down(head);
  EXPECT_EQ(Reaction(), "Hitstart") << "the fourth starts the count again";
  EXPECT_EQ(Touches().consecutiveHitCount(), 1);
  EXPECT_FALSE(stars->GetComponent<ep::ParticleSystem>()->isEmitting());
  Up(head);
}

INSTANTIATE_TEST_SUITE_P(Outdoors, TouchesOfEachPet, testing::Values(0, 1, 2, 3), PetName);

TEST_F(OutdoorTouches, APressOnThePetNeverStartsASwipe) {
  EnterAndShow();
  const ep::Vec2 ear = ZonePoint(kLeftEar), tummy = ZonePoint(kSpine);
  ASSERT_GT(glm::distance(tummy, ear), 70) << "the tummy is far enough from the ear";
  // The last press beside the pet was close to the ear.
  const ep::Vec2 near = Beside(ear, 40);
  Tap(near);
  ASSERT_EQ(Touches().initialPos(), near);
  StepSeconds(0.2f);
  // From the tummy onto the ear: no slap, since the swipe still starts near the ear.
  Down(tummy);
  EXPECT_EQ(Reaction(), "Tickling");
  EXPECT_EQ(Touches().initialPos(), near);
  MoveTo(ear);
  Up(ear);
  EXPECT_EQ(Reaction(), "Tickling");
  EXPECT_EQ(log.Count("moving -- "), 0);
}

TEST_F(OutdoorTouches, AReactionEndsInIdleWithTheVoiceStopped) {
  EnterAndShow();
  Tap(ZonePoint(kSpine));
  ASSERT_EQ(Reaction(), "Tickling");
  StepSeconds(1.35f);
  EXPECT_TRUE(Plays("Idle"));
  EXPECT_EQ(VoicePlaying(), "");
  EXPECT_FALSE(Voice().loop());
}

TEST_F(OutdoorTouches, WithTheSoundOffTheTouchesAreSilent) {
  EnterAndShow();
  ep::PrefsStore::SetInt("Sound", 0);
  Tap(ZonePoint(kHead));
  EXPECT_EQ(Reaction(), "Hitstart");
  EXPECT_EQ(VoicePlaying(), "");
}

// Nothing answers while the loading panel or a popup is up.
class OutdoorGuard : public OutdoorTouches, public testing::WithParamInterface<const char*> {};

TEST_P(OutdoorGuard, NoTouchReaches) {
  EnterAndShow();
  if (std::string(GetParam()) == "popup")
    PopupPanel::popupPanelActive = true;
  else
    LoaderPanel::loaderActive = true;
  const ep::Vec2 ear = ZonePoint(kLeftEar);
  TapZone(kHead);
  EXPECT_EQ(Reaction(), "");
  EXPECT_EQ(Touches().consecutiveHitCount(), 0);
  Tap(ZonePoint(kSpine));
  EXPECT_EQ(Reaction(), "");
  const ep::Vec2 start = Beside(ear, 150);
  Down(start);
  EXPECT_NE(Touches().initialPos(), start) << "no swipe starts either";
  MoveTo(ear);
  Up(ear);
  EXPECT_EQ(Reaction(), "");
  EXPECT_EQ(VoicePlaying(), "");
}

INSTANTIATE_TEST_SUITE_P(Outdoors, OutdoorGuard, testing::Values("popup", "loader"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

TEST_F(OutdoorTouches, ThePetListensOnLayerEightOnly) {
  EnterAndShow();
  EXPECT_EQ(Touches().layerMask(), ep::LayerBit(8));
}

}  // namespace
