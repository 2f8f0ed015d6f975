// The pet's arrival in the nature scene and the dinosaur walk-through, on the real scene.
#include <gtest/gtest.h>

#include "platform/core/app_services.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "shop/scroll_button_action.h"
#include "support/nature_fixture.h"

using echopet::VirtualAnimationHandler;

namespace {

// Also used for Euler angles, which are compared as plain numbers: 360 and 0 would count as
// different.
void ExpectNear(ep::Vec3 seen, ep::Vec3 wanted) {
  EXPECT_LT(glm::distance(seen, wanted), 1e-3f)
      << "(" << seen.x << ", " << seen.y << ", " << seen.z << ")";
}

class NatureDino : public eptest::NatureTest {
 protected:
  // Counts the pet's enabled renderers when given true and its enabled colliders when given false.
  int Enabled(bool renderers) {
    int n = 0;
    if (renderers) {
      for (auto* r : Pet().GetComponentsInChildren<ep::Renderer>(true)) n += r->enabled();
    } else {
      for (auto* c : Pet().GetComponentsInChildren<ep::Collider>(true)) n += c->enabled();
    }
    return n;
  }
  bool Plays(const char* clip) { return PetClips().IsPlaying(clip); }
};

TEST_F(NatureDino, AFirstVisitBringsTheCatStoresItAndShowsTheCatsControls) {
  Enter();
  // The choice has to reach both the stored preference and the static number; the next test shows
  // 0, 1 and 2 standing for the other pets.
  EXPECT_EQ(ep::PrefsStore::GetInt("Character"), 3);
  EXPECT_EQ(echopet::ScrollButtonAction::characterNo, 3);
  EXPECT_EQ(Pet().name(), "CatVirtual");
  EXPECT_TRUE(Panel().catAnimations->activeSelf());
  EXPECT_FALSE(Panel().otherAnimations->activeSelf());
  EXPECT_EQ(ep::Screen::orientation(), ep::ScreenOrientation::Landscape);
}

TEST_F(NatureDino, AStoredPetLoadsItsOutdoorTemplateAndTheOtherControls) {
  const char* templates[] = {"DogVirtual", "OwlVirtual", "TurtleVirtual"};
  for (int n = 0; n < 3; ++n) {
    // The second argument is the stored pet number, which is also the index into the template
    // names. Each pass enters the scene again, so Pet() and Panel() are asked for anew.
    Enter(1, n);
    EXPECT_EQ(Pet().name(), templates[n]);
    EXPECT_TRUE(Panel().otherAnimations->activeSelf()) << n;
    EXPECT_FALSE(Panel().catAnimations->activeSelf()) << n;
    EXPECT_EQ(echopet::ScrollButtonAction::characterNo, n);
  }
}

TEST_F(NatureDino, ThePetStandsAtItsPlaceHiddenAndAppearsAMomentLater) {
  Enter();
  EXPECT_EQ(Pet().transform().parent(), &Director().characterParent->transform());
  ExpectNear(Pet().transform().localPosition(), echopet::kOutdoorPlace);
  ExpectNear(Pet().transform().localEulerAngles(), {0, 180, 0});
  ExpectNear(Pet().transform().localScale(), ep::Vec3(5));
  // With no renderer and no collider enabled, the pet can be neither seen nor touched yet.
  EXPECT_EQ(Enabled(true), 0);
  EXPECT_EQ(Enabled(false), 0);
  StepSeconds(0.5f);
  // These are lower limits, not exact counts, so a template may gain or lose a few parts.
  EXPECT_GT(Enabled(true), 10);
  EXPECT_GT(Enabled(false), 5) << "the touch zones are back";
  EXPECT_TRUE(Plays("Idle"));
}

TEST_F(NatureDino, TheWalkThroughRunsOffWalksBackAndEndsWithEverythingAtRest) {
  Enter();
  StepSeconds(0.5f);
  // Set by hand so that the check for false at the end proves the walk-through clears it.
  VirtualAnimationHandler::_instance->isJumping = true;
  ASSERT_TRUE(Click("Dino"));
  EXPECT_TRUE(Dino().activeSelf());
  EXPECT_TRUE(Plays("Run"));
  // The pet has turned from its resting 180 degrees to 0 for the run.
  ExpectNear(Pet().transform().localEulerAngles(), {0, 0, 0});
  EXPECT_TRUE(Director().dinoRoar->isPlaying());
  EXPECT_TRUE(Director().dinoWalk->isPlaying());
  EXPECT_TRUE(Director().turtleScream->isPlaying());
  EXPECT_FALSE(Panel().uiPanel->activeSelf());
  EXPECT_TRUE(Panel().backButton->activeSelf());
  StepSeconds(1);
  EXPECT_LT(Dino().transform().localPosition().x, 41) << "the dinosaur is under way";
  EXPECT_GT(glm::distance(Pet().transform().localPosition(), echopet::kOutdoorPlace), 1)
      << "the pet runs off";

  // This makes 6.5 seconds since the click, when the pet is already walking back; the next 4
  // seconds bring it to 10.5, when all must be at rest.
  StepSeconds(5.5f);
  EXPECT_TRUE(Director().bringingTurtleBack());
  EXPECT_TRUE(Plays("Walk"));
  StepSeconds(4);
  EXPECT_FALSE(Dino().activeSelf());
  EXPECT_FALSE(Director().bringingTurtleBack());
  EXPECT_TRUE(Plays("Idle"));
  ExpectNear(Pet().transform().localPosition(), echopet::kOutdoorPlace);
  ExpectNear(Pet().transform().localEulerAngles(), {0, 180, 0});
  EXPECT_FALSE(VirtualAnimationHandler::_instance->isJumping);
  EXPECT_FALSE(Director().dinoRoar->isPlaying());
  EXPECT_FALSE(Director().dinoWalk->isPlaying());
  EXPECT_TRUE(Pet().GetComponent<ep::AudioSource>()->loop());
  EXPECT_FALSE(Panel().uiPanel->activeSelf()) << "the panel waits for the recall button";
}

TEST_F(NatureDino, PressingTheDinosaurAgainDuringAWalkThroughStartsNothingNew) {
  Enter();
  ASSERT_TRUE(Click("Dino"));
  StepSeconds(1);
  // Two marks of progress: x falls as the dinosaur walks, and the sample position rises as the
  // roar plays. A restart would set both back.
  const float x = Dino().transform().localPosition().x;
  const int roarAt = Director().dinoRoar->timeSamples();
  // Calls the handler directly, so the refusal has to come from Dino() itself and not from a
  // button that cannot be clicked.
  Director().Dino();
  // One frame is enough, since the comparisons are strict: x must be lower and the roar further on
  // than before the second call.
  Step();
  EXPECT_LT(Dino().transform().localPosition().x, x) << "the walk goes on, not from the start";
  EXPECT_GT(Director().dinoRoar->timeSamples(), roarAt);
  EXPECT_TRUE(Plays("Run"));
}

TEST_F(NatureDino, WithTheSoundOffTheWalkThroughIsSilent) {
  Enter(0);
  // The action controller stores "Sound" 1 as the scene starts (the scene itself stays
  // silent through the listener volume); the walk-through reads the stored value.
  ep::PrefsStore::SetInt("Sound", 0);
  ASSERT_TRUE(Click("Dino"));
  StepSeconds(1);
  // Shows that the walk-through did start; without this, the silence below could just mean that
  // the click did nothing.
  EXPECT_TRUE(Dino().activeSelf());
  EXPECT_FALSE(Director().dinoRoar->isPlaying());
  EXPECT_FALSE(Director().dinoWalk->isPlaying());
  EXPECT_FALSE(Director().turtleScream->isPlaying());
}

TEST_F(NatureDino, ResetAllPutsThePetBackFromWhereverItIs) {
  Enter();
  ASSERT_TRUE(Click("Dino"));
  // Three seconds is well short of the 10.5 after which a full walk-through is known to be at
  // rest, so the state checked below is the work of ResetAll.
  StepSeconds(3);
  Director().ResetAll();
  // The frame after the reset would show any leftover movement still carrying the pet away from
  // its place.
  Step();
  ExpectNear(Pet().transform().localPosition(), echopet::kOutdoorPlace);
  ExpectNear(Pet().transform().localEulerAngles(), {0, 180, 0});
  EXPECT_FALSE(Dino().activeSelf());
  EXPECT_FALSE(Director().dinoWalk->isPlaying());
  EXPECT_TRUE(Plays("Idle"));
}

}  // namespace
