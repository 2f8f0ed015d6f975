// The bathroom: the loo visit behind its fade, with the flush at the end whatever the
// sound switch says, and the cat's brushing toggle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/ui/tweens.h"
#include "support/room_fixture.h"

using ep::PrefsStore;

namespace {

class Bathroom : public eptest::RoomTest {
 protected:
  // The sound is switched off before the room is entered, so a sound heard in these tests plays in
  // spite of the switch. The pet's normal place is kept for comparing after a visit.
  void SetUp() override {
    PrefsStore::SetInt("Sound", 0);
    Enter("BathRoom");
    home = Handler().characterGeneralPosInBathRoom;
  }
  ep::GameObject& Fade() { return *Handler().fadeInOutSprite.get(); }
  ep::GameObject& Door() { return *Find("door"); }
  // Checks the clip as well as the playing state, since another effect could be using the same
  // source.
  bool FlushPlaying() {
    return Effects().isPlaying() &&
           Effects().clip() == echopet::InGameSoundManager::_instance->flush;
  }
  ep::Vec3 home{0, 0, 0};
};

// The steps stop about 0.05 s before and after each change. The pet moves onto the toilet at 1 s,
// the fade ends at 1.6 s, the way back starts at 10 s and the pet is home at 10.8 s. Each wait
// counts from the previous one, so changing one shifts all that follow.
TEST_F(Bathroom, TheLooVisitFollowsItsTimelineAndTheFlushIsHeardWithTheSoundOff) {
  ep::GameObject& door = Door();
  ep::Vec3 open = door.transform().position();
  open.x = 2;
  door.transform().SetPosition(open);  // dragged aside, as the player opens it
  Handler().Loo();
  EXPECT_TRUE(Handler().isInLoo);
  EXPECT_TRUE(Handler().suspendActions);
  EXPECT_TRUE(Fade().activeSelf()) << "the fade starts at once";
  EXPECT_TRUE(Fade().GetComponent<ep::TweenScale>()->enabled());
  EXPECT_FALSE(Find("Dance"));
  EXPECT_FALSE(Find("Fart"));
  StepSeconds(0.95f);
  eptest::ExpectNear(Pet().transform().position(), home);
  StepSeconds(0.1f);
  eptest::ExpectNear(Pet().transform().position(), Actions().myPoitionInLoo);
  eptest::ExpectNear(Pet().transform().localScale(), Actions().myScaleInLoo);
  EXPECT_FALSE(Effects().isPlaying()) << "the loo sound needs the sound on";
  for (auto* prop : {"bucket", "shower-pipe", "soap", "Brush"}) EXPECT_FALSE(Find(prop)) << prop;
  EXPECT_TRUE(Fade().activeSelf());
  StepSeconds(0.6f);  // 1.65 s
  EXPECT_FALSE(Fade().activeSelf()) << "the fade ends at 1.6 s";
  StepSeconds(8.3f);  // 9.95 s
  EXPECT_FALSE(Fade().activeSelf());
  EXPECT_TRUE(Handler().isInLoo);
  StepSeconds(0.1f);  // 10.05 s
  EXPECT_TRUE(Fade().activeSelf()) << "the way back starts at 10 s";
  EXPECT_TRUE(Find("bucket"));
  // The props are back as soon as the second fade starts, but the pet stays on the toilet until
  // the fade has run for 0.8 s, which hides the jump.
  StepSeconds(0.7f);  // 10.75 s
  EXPECT_TRUE(Handler().isInLoo);
  eptest::ExpectNear(Pet().transform().position(), Actions().myPoitionInLoo);
  StepSeconds(0.1f);  // 10.85 s
  EXPECT_FALSE(Handler().isInLoo);
  eptest::ExpectNear(Pet().transform().position(), home);
  eptest::ExpectNear(Pet().transform().localScale(), ep::Vec3(1.2f));
  // The visit closes the door by setting x from 2 back to 4.72; y must stay as it was.
  EXPECT_NEAR(door.transform().position().x, 4.72f, 1e-4f);
  EXPECT_NEAR(door.transform().position().y, open.y, 1e-4f);
  EXPECT_TRUE(FlushPlaying());
  EXPECT_TRUE(Find("Dance"));
  EXPECT_TRUE(Find("Fart"));
  // This reaches 11.65 s, just past the end of the second fade, which also lasts 1.6 s.
  StepSeconds(0.8f);
  EXPECT_FALSE(Fade().activeSelf());
}

// The screen rectangle and the nearest depth of a set of renderers.
struct ScreenBox {
  // The limits start inside out, so the first corner added replaces all of them.
  ep::Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
  float nearest = 1e9f, farthest = -1e9f;
  void Add(const ep::Bounds& b, const ep::Camera& camera) {
    // The three low bits of i pick the sign on each axis, so 0 to 7 visit all eight corners of the
    // box. For example, i = 5 sets bits 1 and 4 and gives (1, -1, 1). All corners are needed
    // because perspective can make any of them the outermost on screen.
    for (int i = 0; i < 8; ++i) {
      const ep::Vec3 corner =
          b.center + ep::Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1) * b.extents;
      const ep::Vec3 s = camera.WorldToScreenPoint(corner);
      min = glm::min(min, ep::Vec2(s.x, s.y));
      max = glm::max(max, ep::Vec2(s.x, s.y));
      nearest = std::min(nearest, s.z);
      farthest = std::max(farthest, s.z);
    }
  }
};

TEST_F(Bathroom, OnTheLooThePetIsOutOfSightBehindTheDoor) {
  for (int pet = 0; pet < 4; ++pet) {
    SCOPED_TRACE(pet);
    Enter("BathRoom", pet);
    Handler().Loo();
    // At 1.1 s the pet has just been moved onto the toilet, well before the way back starts.
    StepSeconds(1.1f);
    ep::Camera& camera = *ep::Camera::main();
    ScreenBox door, body;
    for (auto* r : Door().GetComponentsInChildren<ep::MeshRenderer>())
      door.Add(r->bounds(), camera);
    for (auto* r : Pet().GetComponentsInChildren<ep::MeshRenderer>()) body.Add(r->bounds(), camera);
    // Within the door's outline where it is on screen (the door reaches the screen's edge).
    EXPECT_GE(body.min.x, door.min.x);
    EXPECT_GE(body.min.y, door.min.y);
    // The screen is 540 wide, so whatever part of the pet lies beyond its right edge is unseen and
    // need not be covered by the door.
    EXPECT_LE(std::min(body.max.x, 540.0f), door.max.x);
    EXPECT_LE(body.max.y, door.max.y);
    const float doorDepth =
        camera
            .WorldToScreenPoint(
                Find("Door Panel")->GetComponent<ep::MeshRenderer>()->bounds().center)
            .z;
    // The depth grows with distance from the camera, so even the pet's nearest corner must lie
    // further away than the middle of the door panel.
    EXPECT_GT(body.nearest, doorDepth) << "behind the door, not in front of it";
  }
}

TEST_F(Bathroom, ChangingThePetDuringTheVisitCancelsTheStepOntoTheToiletAndClosesTheDoor) {
  ep::Vec3 open = Door().transform().position();
  open.x = 2;
  Door().transform().SetPosition(open);
  Handler().Loo();
  // The visit is ended at 0.5 s, before the pet moves at 1 s. The later step runs on to 1.5 s, so
  // a move that was still pending would show as a pet away from home.
  StepSeconds(0.5f);
  Handler().EndLooVisit();
  EXPECT_FALSE(Handler().isInLoo);
  EXPECT_NEAR(Door().transform().position().x, 4.72f, 1e-4f);
  StepSeconds(1);
  eptest::ExpectNear(Pet().transform().position(), home);
}

TEST_F(Bathroom, TheBrushButtonTogglesTheBrushAtTheCatsMouth) {
  ASSERT_TRUE(Find("Brush")) << "the cat has the brush button";
  ASSERT_TRUE(Click("Brush"));
  // The names differ only in case: "Brush" is the button and "brush" the object it brings out.
  ep::GameObject* brush = Find("brush");
  ASSERT_TRUE(brush);
  EXPECT_TRUE(Handler().suspendActions);
  Step(2);
  // Searches the children depth first and returns the first jaw bone found, or null when there is
  // none. It is a std::function because the lambda has to call itself by name.
  std::function<ep::GameObject*(ep::Transform&)> below = [&](ep::Transform& t) -> ep::GameObject* {
    for (int i = 0; i < t.childCount(); ++i) {
      ep::Transform& c = t.GetChild(i);
      if (c.gameObject().name() == "Bip01 Jaw") return &c.gameObject();
      if (ep::GameObject* found = below(c)) return found;
    }
    return nullptr;
  };
  ep::GameObject* jaw = below(Pet().transform());
  ASSERT_TRUE(jaw);
  EXPECT_LT(glm::distance(brush->transform().position(), jaw->transform().position()), 0.4f);
  ASSERT_TRUE(Click("Brush"));
  EXPECT_FALSE(Find("brush"));
  EXPECT_FALSE(Handler().suspendActions);
}

TEST_F(Bathroom, BrushingWaitsOnTheLooTheSoapAndThePopup) {
  // Each case sets one reason to refuse through a plain function pointer, which the lambdas
  // convert to because they capture nothing.
  struct Case {
    const char* name;
    void (*block)(echopet::AnimationHandler&, echopet::RoomUIManager&);
  };
  const Case cases[] = {
      {"loo", [](echopet::AnimationHandler& h, echopet::RoomUIManager&) { h.isInLoo = true; }},
      {"soap",
       [](echopet::AnimationHandler& h, echopet::RoomUIManager&) { h.isSoapOnBody = true; }},
      {"popup", [](echopet::AnimationHandler&, echopet::RoomUIManager& m) { m.RecordVideo(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The room is entered afresh for every case, so the flag or popup of the case before does not
    // cause the refusal.
    Enter("BathRoom");
    c.block(Handler(), Manager());
    Handler().Brush();
    EXPECT_FALSE(Find("brush"));
  }
}

TEST_F(Bathroom, OnlyTheCatHasTheBrushButton) {
  // Pets are numbered 0 to 3, and the loop stops before 3, the cat.
  for (int pet = 0; pet < 3; ++pet) {
    SCOPED_TRACE(pet);
    Enter("BathRoom", pet);
    EXPECT_FALSE(Find("Brush"));
  }
}

}  // namespace
