// The trampoline turn: the trampoline comes in, five bounces on the pet's real rigid body,
// the trampoline goes after the fifth top and the pet lands home at rest.
#include <gtest/gtest.h>

#include <algorithm>

#include "character/my_colliders.h"
#include "platform/physics/rigid_body.h"
#include "support/room_fixture.h"

using ep::PrefsStore;

namespace {

// Keeps the pet's home position and the greatest height reached above it, which RunTurn updates as
// it steps.
class Playground : public eptest::RoomTest {
 protected:
  void SetUp() override {
    PrefsStore::SetInt("PlayGround", 1);
    PrefsStore::SetInt("Sound", 1);
    Enter("PlayGround");
    // Read after entering, since the handler belongs to the room and its pet.
    home = Handler().characterPosInPlayground;
  }
  float TrampolineX() { return Handler().trampoline->transform().position().x; }
  ep::RigidBody& Body() { return *Pet().GetComponent<ep::RigidBody>(); }
  // Steps until the turn is over (or `limit` seconds); returns the seconds it took and
  // records the highest the pet's feet rose above home.
  float RunTurn(float limit = 15) {
    int frames = 0;
    // Time runs at 60 frames a second, so the default limit of 15 s is 900 frames. Reaching it
    // leaves trampolineActive true, so a caller has to check that flag to tell a finished turn
    // from one that hung.
    while (Handler().trampolineActive && frames < limit * 60) {
      Step();
      ++frames;
      highest = std::max(highest, Pet().transform().position().y - home.y);
    }
    return frames / 60.0f;
  }

  ep::Vec3 home{0, 0, 0};
  float highest = 0;
};

TEST_F(Playground, FiveBouncesThenTheTrampolineGoesAndThePetIsHomeAtRest) {
  ASSERT_TRUE(Click("Trampoline"));
  EXPECT_TRUE(Handler().trampolineActive);
  EXPECT_TRUE(Handler().suspendActions);
  EXPECT_TRUE(Plays("Idle"));
  // Just before the first bounce at 1 s the pet must still be at home. The next 0.1 s carries it
  // past that moment.
  StepSeconds(0.98f);
  EXPECT_NEAR(Pet().transform().position().y, home.y, 1e-4f) << "the first bounce comes at 1 s";
  StepSeconds(0.1f);
  EXPECT_NEAR(TrampolineX(), 0, 1e-4f);
  EXPECT_TRUE(Pet().GetComponent<echopet::MyColliders>()->body->enabled());
  EXPECT_GT(Pet().transform().position().y, home.y);
  // The count starts 1.08 s after the click, so the limits of 2 and 6 s below leave out the wait
  // for the trampoline.
  const float seconds = RunTurn();
  EXPECT_FALSE(Handler().trampolineActive);
  EXPECT_EQ(log.Count("collision =========="), 4) << "the first bounce is pushed, four landings";
  EXPECT_GT(seconds, 2);
  EXPECT_LT(seconds, 6) << "five bounces take a few seconds";
  EXPECT_GT(highest, 0.8f);
  EXPECT_LT(highest, 2.5f);
  eptest::ExpectNear(Pet().transform().position(), home);
  EXPECT_EQ(Body().constraints(), ep::Constraints::FreezeAll);
  EXPECT_EQ(Handler().countOfJump, 0);
  EXPECT_TRUE(Plays("Idle"));
  EXPECT_FALSE(Handler().suspendActions);
  StepSeconds(0.35f);
  EXPECT_NEAR(TrampolineX(), 8, 1e-4f);
  // A further second shows that the frozen body stays put, with no leftover speed or fall.
  StepSeconds(1);
  eptest::ExpectNear(Pet().transform().position(), home);
}

TEST_F(Playground, EveryBouncedPetStaysInViewAtItsTop) {
  for (int pet = 0; pet < 4; ++pet) {
    SCOPED_TRACE(pet);
    Enter("PlayGround", pet);
    ASSERT_TRUE(Click("Trampoline"));
    StepSeconds(1.02f);
    float top = 0;
    ep::Camera& camera = *ep::Camera::main();
    // The frame limit ends the loop if a turn never finishes, and the check after it then fails
    // instead of hanging.
    for (int frame = 0; Handler().trampolineActive && frame < 15 * 60; ++frame) {
      Step();
      ep::Bounds b{};
      bool first = true;
      for (auto* r : Pet().GetComponentsInChildren<ep::MeshRenderer>()) {
        // The first renderer replaces the default box. Merging into that box would stretch the
        // result to include a place where the pet may not be.
        if (first) b = r->bounds();
        b.Encapsulate(r->bounds());
        first = false;
      }
      top = std::max(top, camera.WorldToScreenPoint(b.max()).y);
    }
    EXPECT_FALSE(Handler().trampolineActive);
    EXPECT_LT(top, 960) << "the head stays below the top of the screen";
  }
}

// The second click lands on the button but must neither add a bounce nor restart the turn. The
// bounce count stays the same at once, and the whole turn still has four landings.
TEST_F(Playground, TheJumpButtonDoesNothingDuringATurn) {
  ASSERT_TRUE(Click("Trampoline"));
  StepSeconds(2);
  const int bounces = Handler().countOfJump;
  ASSERT_GT(bounces, 0);
  ASSERT_TRUE(Click("Trampoline"));
  EXPECT_EQ(Handler().countOfJump, bounces);
  RunTurn();
  EXPECT_FALSE(Handler().trampolineActive);
  EXPECT_EQ(log.Count("collision =========="), 4);
}

TEST_F(Playground, AReactionBringsThePetBackFromTheTrampolineAtOnce) {
  ASSERT_TRUE(Click("Trampoline"));
  // The pet is about 0.3 s into its first bounce here, clearly in the air, so coming home at once
  // is a real jump back.
  StepSeconds(1.3f);
  ASSERT_GT(Pet().transform().position().y, home.y + 0.2f);
  // Started on the handler directly, so the test does not depend on touching a moving pet.
  Handler().PlayAnim("Tickling", 1.3f, 1);
  EXPECT_FALSE(Handler().trampolineActive);
  eptest::ExpectNear(Pet().transform().position(), home);
  EXPECT_EQ(Body().constraints(), ep::Constraints::FreezeAll);
  EXPECT_TRUE(Plays("Tickling"));
  StepSeconds(0.35f);
  EXPECT_NEAR(TrampolineX(), 8, 1e-4f);
  eptest::ExpectNear(Pet().transform().position(), home);
}

// The reaction comes at 0.5 s, before the push that is due at 1 s. The check at 1.5 s would catch
// a bounce that was left scheduled.
TEST_F(Playground, AReactionDuringTheWaitStopsTheFirstBounce) {
  ASSERT_TRUE(Click("Trampoline"));
  StepSeconds(0.5f);
  Handler().PlayAnim("Tickling", 1.3f, 1);
  StepSeconds(1);
  EXPECT_FALSE(Plays("Jump"));
  eptest::ExpectNear(Pet().transform().position(), home);
}

TEST_F(Playground, TheButtonWaitsWhileAPopupIsOpen) {
  Manager().RecordVideo();
  Handler().Trampoline();
  EXPECT_FALSE(Handler().trampolineActive);
}

}  // namespace
