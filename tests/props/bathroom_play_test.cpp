// The bathroom props in the real room, dragged through the pointer: the sponge soaps the
// pet patch by patch, the shower rinses it, the door sends it to the loo, and the guards.
#include <gtest/gtest.h>

#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "platform/physics/collider_pointer_events.h"
#include "platform/ui/tweens.h"
#include "props/bath_effects.h"
#include "props/washing.h"
#include "scenes/rooms/bath_props.h"
#include "support/room_fixture.h"

using echopet::ObjectMotion;
using ep::PrefsStore;

namespace {

// Enters the bathroom with the sound on and turns world positions into pointer positions, so that
// tests can drag props as a player would. Helpers that call Down without Up leave the finger on
// the screen, and the test must release it.
class BathroomPlay : public eptest::RoomTest {
 protected:
  void SetUp() override {
    PrefsStore::SetInt("Sound", 1);
    Enter("BathRoom");
  }
  ep::Vec2 ScreenOf(ep::Vec3 world) {
    const ep::Vec3 s = ep::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  ep::Vec2 ScreenOf(const std::string& name) {
    return ScreenOf(Find(name)->transform().position());
  }
  ObjectMotion& Motion(const std::string& name) {
    return *Find(name)->GetComponent<ObjectMotion>();
  }
  std::vector<ep::SpriteRenderer*> Patches() { return echopet::SoapPatches(); }
  int Shown() {
    int n = 0;
    for (auto* p : Patches()) n += p->enabled();
    return n;
  }
  // Goes through the sponge's brush to the particle system it drives, so the sponge must be in the
  // room when this is called.
  ep::ParticleSystem& Bubbles() {
    return *Find("sponge")
                ->GetComponent<echopet::PaintBrush>()
                ->bubble->GetComponent<ep::ParticleSystem>();
  }
  // Presses on the prop, moves the finger along the points, and lets go at the last.
  void Drag(const std::string& prop, const std::vector<ep::Vec2>& path, bool release = true) {
    // The press lands on the prop's present position. With `release` false the finger stays down,
    // so a test can look at the state in the middle of a drag.
    Down(ScreenOf(prop));
    for (ep::Vec2 p : path) MoveTo(p);
    if (release) Up(path.empty() ? ScreenOf(prop) : path.back());
  }

  // Every patch's screen point, in list order: a sponge stroke over the whole pet.
  std::vector<ep::Vec2> OverThePet() {
    std::vector<ep::Vec2> path;
    for (auto* p : Patches()) {
      // Each point goes in twice, so six patches make twelve moves and the sponge gets two of them
      // over each patch.
      path.push_back(ScreenOf(p->transform().position()));
      path.push_back(path.back());
    }
    return path;
  }
  void SoapEveryPatch() {
    // Soaps the patches without the sponge, so the handler's flag has to be set by hand. The
    // bubbles are not started here; a test that needs them plays them itself.
    for (auto* p : Patches()) echopet::LatherOn(*p);
    Handler().isSoapOnBody = true;
  }
  // Holds the shower over world x `x` (at the pet's chest height on screen) for `frames`.
  void HoldShowerAt(float x, int frames) {
    Down(ScreenOf("shower-pipe"));
    // Taken after the press and changed only in x, so the finger keeps the pipe's height. The same
    // point is sent on each move, which holds the shower still over one spot.
    const ep::Vec3 over = WithX(Find("shower-pipe")->transform().position(), x);
    for (int i = 0; i < frames; ++i) MoveTo(ScreenOf(over));
  }
  static ep::Vec3 WithX(ep::Vec3 at, float x) { return {x, at.y, at.z}; }
  // A live copy is found under the template's own name.
  bool StarsShown() { return Find(echopet::rooms::kWashStarsTemplate) != nullptr; }
};

// Runs the sponge test once for each character number. Its SetUp replaces the base one instead of
// extending it, so the room is entered once, with the sound off and the chosen pet.
class SpongeOnEveryPet : public BathroomPlay, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    PrefsStore::SetInt("Sound", 0);
    Enter("BathRoom", GetParam());
  }
};

TEST_P(SpongeOnEveryPet, AStrokeOverThePetSoapsEveryPatchAndStartsTheBubbles) {
  ASSERT_EQ(Patches().size(), 6u);
  EXPECT_EQ(Shown(), 0) << "a fresh pet is clean";
  EXPECT_FALSE(Bubbles().isPlaying());
  ep::logging::Capture log;
  Down(ScreenOf("sponge"));
  EXPECT_EQ(log.Count("mouse down"), 1);
  // The flag is static, shared by the bathroom props: it is up from the press until the release
  // below.
  EXPECT_TRUE(ObjectMotion::bathroomObjectsDragged);
  for (ep::Vec2 p : OverThePet()) MoveTo(p);
  EXPECT_EQ(Shown(), 6);
  for (auto* p : Patches()) {
    EXPECT_FALSE(p->gameObject().GetComponent<ep::BoxCollider>()->enabled())
        << "a shown patch takes no more soap";
  }
  EXPECT_TRUE(Handler().isSoapOnBody);
  EXPECT_TRUE(Bubbles().isPlaying());
  Up(OverThePet().back());
  EXPECT_FALSE(ObjectMotion::bathroomObjectsDragged);
}
INSTANTIATE_TEST_SUITE_P(Pets, SpongeOnEveryPet, ::testing::Values(0, 1, 2, 3));

TEST_F(BathroomPlay, TheReleasedSpongeGlidesHomeAtFifteenUnitsASecond) {
  const ep::Vec3 home = Motion("sponge").myOriginalPos;
  Down(ScreenOf("sponge"));
  MoveTo({400, 600});
  Up({400, 600});
  ep::Transform& t = Find("sponge")->transform();
  const float before = glm::distance(t.position(), home);
  // The drop has to be well away from home, or the glide could end within the single frame
  // measured next.
  ASSERT_GT(before, 2);
  Step();
  // One Step is a sixtieth of a second, so the distance must shrink by 15 / 60 = 0.25.
  EXPECT_NEAR(before - glm::distance(t.position(), home), 15.0f / 60, 0.02f);
  Step(60);
  // The glide counts as finished within 0.1 of home and does not snap to the exact spot.
  EXPECT_LE(glm::distance(t.position(), home), 0.1f + 1e-4f);
}

TEST_F(BathroomPlay, ASpongeNotHeldSoapsNothing) {
  ep::Transform& sponge = Find("sponge")->transform();
  for (auto* p : Patches()) {
    // Puts the sponge right on each patch without a press, so contact alone is what is being
    // tried.
    sponge.SetPosition(p->transform().position());
    Step(2);
  }
  EXPECT_EQ(Shown(), 0);
  EXPECT_FALSE(Handler().isSoapOnBody);
}

TEST_F(BathroomPlay, SoapingASoapedPetDoesNotRestartTheBubbles) {
  auto path = OverThePet();
  Down(ScreenOf("sponge"));
  MoveTo(path[0]);
  MoveTo(path[0]);
  const int first = Shown();
  // The first short stroke must leave some patches clean, or the later stroke would have nothing
  // left to soap and the test would prove nothing.
  ASSERT_GE(first, 1);
  ASSERT_LT(first, 6);
  // Stopped by hand while the pet already has soap on it. New patches may still appear, but only
  // the first soap starts the bubbles.
  Bubbles().Stop();
  for (ep::Vec2 p : path) MoveTo(p);
  EXPECT_GT(Shown(), first);
  EXPECT_FALSE(Bubbles().isPlaying());
}

TEST_F(BathroomPlay, APatchWithChildSpritesShowsThemWithItself) {
  ep::SpriteRenderer& patch = *Patches()[0];
  ep::GameObject& child = ep::CreateObject("Foam Fleck", &patch.transform());
  auto& fleck = child.AddComponent<ep::SpriteRenderer>("soap-foam");
  fleck.SetEnabled(false);
  Down(ScreenOf("sponge"));
  MoveTo(ScreenOf(patch.transform().position()));
  MoveTo(ScreenOf(patch.transform().position()));
  EXPECT_TRUE(patch.enabled());
  EXPECT_TRUE(fleck.enabled());
  Up(ScreenOf(patch.transform().position()));
  // Rinsing reverses the lathering: the child sprites go with the patch, and its collider comes
  // back on so that the sponge can soap it again.
  echopet::RinseOff(patch);
  EXPECT_FALSE(fleck.enabled());
  EXPECT_TRUE(patch.gameObject().GetComponent<ep::BoxCollider>()->enabled());
}

TEST_F(BathroomPlay, TheShowerRinsesAPatchOnItsThirdHitWithTheCountShared) {
  SoapEveryPatch();
  // Over the chest's middle four patches lie within reach (x within 0.5), in list order.
  const float x = Patches()[0]->transform().position().x;
  // Kept as pointers in list order, because the order of hits decides which patch is rinsed.
  std::vector<ep::SpriteRenderer*> inReach;
  for (auto* p : Patches())
    if (std::abs(p->transform().position().x - x) < 0.5f) inReach.push_back(p);
  ASSERT_EQ(inReach.size(), 4u);
  Down(ScreenOf("shower-pipe"));
  // The count belongs to the shower and not to a patch, so hits on three different patches add up
  // to one rinse.
  auto& motion = Motion("shower-pipe");
  EXPECT_EQ(motion.noOfTimesCleaned, 0) << "the press itself washes nothing";
  const ep::Vec3 over = WithX(Find("shower-pipe")->transform().position(), x);
  MoveTo(ScreenOf(over));  // hits: first, second, and the third rinses the third patch
  EXPECT_EQ(Shown(), 5);
  EXPECT_TRUE(inReach[0]->enabled());
  EXPECT_TRUE(inReach[1]->enabled());
  EXPECT_FALSE(inReach[2]->enabled());
  EXPECT_TRUE(inReach[2]->gameObject().GetComponent<ep::BoxCollider>()->enabled())
      << "a rinsed patch can take soap again";
  // The fourth patch is in reach too, yet the count is zero: the rinse ends that move's hits. Had
  // the fourth been counted afterwards, this would read 1.
  EXPECT_EQ(motion.noOfTimesCleaned, 0);
  MoveTo(ScreenOf(over));  // first, second, the rinsed one skipped, the fourth rinsed
  EXPECT_EQ(Shown(), 4);
  EXPECT_FALSE(inReach[3]->enabled());
  EXPECT_TRUE(inReach[0]->enabled());
}

TEST_F(BathroomPlay, ShowerHeldUntilCleanShowsTheStarsForOneSecondAndTheCatTowels) {
  SoapEveryPatch();
  // Started by hand, because soaping the patches directly leaves them off and their stopping could
  // not be seen.
  Bubbles().Play();
  // Five spots across the pet, since one position reaches only the patches within half a unit of
  // it.
  for (float x : {1.18f, 1.72f, 2.26f, 1.43f, 2.03f}) {
    HoldShowerAt(x, 12);
    // Letting go early must bring neither stars nor a clean flag. Once no patch is left this
    // release is skipped, so the one after the loop is the one that counts.
    if (Shown() > 0) {
      Up(ScreenOf(Find("shower-pipe")->transform().position()));
      EXPECT_FALSE(StarsShown()) << "a patch still on: no stars";
      EXPECT_TRUE(Handler().isSoapOnBody);
      Step(30);
    }
  }
  ASSERT_EQ(Shown(), 0);
  Up(ScreenOf(Find("shower-pipe")->transform().position()));
  EXPECT_TRUE(StarsShown());
  EXPECT_FALSE(Handler().isSoapOnBody);
  EXPECT_FALSE(Bubbles().isPlaying());
  EXPECT_TRUE(Plays(Actions().towelAnim->name())) << "the cat rubs itself dry";
  // The two checks fall at 0.9 s and 1.1 s, on either side of the one second.
  StepSeconds(0.9f);
  EXPECT_TRUE(StarsShown());
  StepSeconds(0.2f);
  EXPECT_FALSE(StarsShown()) << "the stars last 1 s";
}

TEST_F(BathroomPlay, OutsideTheTubSpanTheShowerWashesNothing) {
  SoapEveryPatch();
  // One spot lies to the left of the tub and one to the right. The count staying at zero shows
  // that no hit is registered there, not merely that too few were made.
  for (float x : {-0.3f, 3.6f}) {
    HoldShowerAt(x, 5);
    EXPECT_EQ(Motion("shower-pipe").noOfTimesCleaned, 0) << x;
    Up(ScreenOf(Find("shower-pipe")->transform().position()));
    // Gives the released shower time to glide back before it is pressed again.
    Step(40);
  }
  EXPECT_EQ(Shown(), 6);
}

TEST_F(BathroomPlay, TheShowerStaysInTheTopThirtyPercent) {
  Down(ScreenOf("shower-pipe"));
  MoveTo({300, 100});
  const ep::Vec2 at = ScreenOf("shower-pipe");
  // The pointer goes far below the limit, but the pipe stops at 70% of the screen height, which is
  // 672 on a 960-pixel screen. Its x still follows the finger.
  EXPECT_NEAR(at.y, 0.7f * ep::Screen::height(), 0.5f);
  EXPECT_NEAR(at.x, 300, 0.5f);
  EXPECT_TRUE(Find("Shower Water")->GetComponent<ep::ParticleSystem>()->isPlaying());
  Up({300, 100});
  // Checks that no new water comes out; it says nothing of drops already in the air.
  EXPECT_FALSE(Find("Shower Water")->GetComponent<ep::ParticleSystem>()->isEmitting());
}

TEST_F(BathroomPlay, TheFirstPressEndsTheWiggleAndTheShowerHints) {
  ASSERT_TRUE(Find("sponge")->GetComponent<ep::TweenScale>());
  ASSERT_TRUE(Find("showerAlpha"));
  ASSERT_TRUE(Find("pipeAlpha"));
  Drag("sponge", {{300, 500}});
  // One more frame lets the removals take effect before the objects are looked for.
  Step();
  EXPECT_FALSE(Find("sponge")->GetComponent<ep::TweenScale>());
  EXPECT_TRUE(Find("showerAlpha")) << "only the shower's press removes its hints";
  Drag("shower-pipe", {{300, 800}});
  Step();
  EXPECT_FALSE(Find("shower-pipe")->GetComponent<ep::TweenScale>());
  EXPECT_FALSE(Find("showerAlpha"));
  EXPECT_FALSE(Find("pipeAlpha"));
  EXPECT_TRUE(Motion("shower-pipe").once);
}

// With the toothbrush out only the brush moves: each other prop's press is refused.
TEST_F(BathroomPlay, WhileTheToothbrushIsOutNoOtherPropMoves) {
  Handler().Brush();
  ASSERT_TRUE(Find("brush"));
  for (const char* prop : {"sponge", "shower-pipe", "door"}) {
    const ep::Vec3 before = Find(prop)->transform().position();
    ep::logging::Capture log;
    // The finger is kept down, so the refusal is checked during the press itself and not after a
    // release that could have put the prop back.
    Drag(prop, {{200, 820}}, false);
    EXPECT_FALSE(Motion(prop).canMove) << prop;
    EXPECT_EQ(log.Count("mouse down"), 0) << prop;
    eptest::ExpectNear(Find(prop)->transform().position(), before);
    Up({200, 820});
    EXPECT_FALSE(ObjectMotion::bathroomObjectsDragged) << prop;
  }
  // The door was among the props tried, so this also shows that a refused drag does not start the
  // loo.
  EXPECT_FALSE(Handler().isInLoo);
}

TEST_F(BathroomPlay, TheDoorSlidesOnlyAlongItsRailAndStartsTheLooOnce) {
  ObjectMotion& door = Motion("door");
  const ep::Vec3 home = door.myOriginalPos;
  Down(ScreenOf("door"));
  MoveTo({520, 100});  // right and down: held at maxX on its own height
  eptest::ExpectNear(Find("door")->transform().position(), {door.maxX, home.y, home.z});
  // At 2.1 units from the left end the door is still too far open to start the loo. The pointer is
  // also 200 pixels too high, which must not lift the door off its rail.
  const ep::Vec3 justShort{door.minX + 2.1f, home.y, home.z};
  MoveTo(ScreenOf(justShort) + ep::Vec2(0, 200));
  EXPECT_NEAR(Find("door")->transform().position().x, justShort.x, 0.02f);
  EXPECT_NEAR(Find("door")->transform().position().y, home.y, 1e-4f);
  EXPECT_FALSE(Handler().isInLoo);
  ep::logging::Capture log;
  MoveTo({10, 700});
  EXPECT_TRUE(Handler().isInLoo);
  // Reaching the loo ends the drag by itself, while the finger is still down.
  EXPECT_FALSE(ObjectMotion::bathroomObjectsDragged);
  eptest::ExpectNear(Find("door")->transform().position(), {door.minX, home.y, home.z});
  Up({10, 700});
  eptest::ExpectNear(Find("door")->transform().position(), {door.minX, home.y, home.z});
  // Half a second is ample for a glide home, so a door still at minX has really stayed shut.
  StepSeconds(0.5f);
  eptest::ExpectNear(Find("door")->transform().position(), {door.minX, home.y, home.z});
}

TEST_F(BathroomPlay, ASoapedPetIsNotSentToTheLoo) {
  Handler().isSoapOnBody = true;
  Drag("door", {{10, 700}}, false);
  EXPECT_FALSE(Handler().isInLoo);
  // Soap blocks the loo and not the door: it can still be pulled all the way across, but on
  // release it returns.
  EXPECT_NEAR(Find("door")->transform().position().x, Motion("door").minX, 1e-4f);
  Up({10, 700});
  Step(30);
  EXPECT_NEAR(Find("door")->transform().position().x, Motion("door").maxX, 0.11f) << "glides home";
}

TEST_F(BathroomPlay, WaterIsLiftedToItsFloorOrSinksToItAndStops) {
  struct Case {
    float startY, afterOneSecond;
  } cases[] = {{-1.0f, -0.25f}, {0.5f, 0.47f}, {-0.24f, -0.25f}};
  for (const Case& c : cases) {
    ep::GameObject& water = ep::CreateObject("Test Water");
    water.transform().SetPosition({0.3f, c.startY, 0.7f});
    water.AddComponent<echopet::WaterMotion>();
    StepSeconds(1);
    const ep::Vec3 at = water.transform().position();
    EXPECT_NEAR(at.y, c.afterOneSecond, 0.002f) << c.startY;
    EXPECT_NEAR(at.x, 0.3f, 1e-5f);
    EXPECT_NEAR(at.z, 0.7f, 1e-5f);
    ep::Destroy(water);
    Step();
  }
}

TEST_F(BathroomPlay, TheWashStarsSpinAndLiveOnOutsideTheBedroom) {
  ep::GameObject* stars = ep::Instantiate(echopet::rooms::kWashStarsTemplate);
  ASSERT_TRUE(stars);
  const float z0 = stars->transform().eulerAngles().z;
  StepSeconds(0.25f);
  // 50 degrees in a quarter of a second is a spin of 200 degrees a second.
  EXPECT_NEAR(stars->transform().eulerAngles().z - z0, 50, 1.5f);
  StepSeconds(1);
  // Still there after 1.25 s, so the stars do not end by themselves in this room; the one-second
  // life after a wash is set by the washing.
  EXPECT_TRUE(Find(echopet::rooms::kWashStarsTemplate));
}

// A fixture of its own, because BathroomPlay would enter the bathroom before the test could choose
// the bedroom.
class BedroomStars : public eptest::RoomTest {};

TEST_F(BedroomStars, AWashStarsInTheBedroomLivesHalfASecond) {
  Enter("BedRoom");
  ASSERT_TRUE(ep::Instantiate(echopet::rooms::kWashStarsTemplate));
  // Looks at 0.45 s and then at 0.55 s, on either side of the half second.
  StepSeconds(0.45f);
  EXPECT_TRUE(Find(echopet::rooms::kWashStarsTemplate));
  StepSeconds(0.1f);
  EXPECT_FALSE(Find(echopet::rooms::kWashStarsTemplate));
}

// The cat's toothbrush, out by its button: it scrubs only across the mouth, at the
// mouth's height and depth, with the toothpaste foaming while it is held.
TEST_F(BathroomPlay, TheToothbrushScrubsAlongItsRailWithTheToothpaste) {
  Handler().Brush();
  Step();
  ep::GameObject& brush = *Find("brush");
  ObjectMotion& motion = Motion("brush");
  ep::ParticleSystem& paste = *motion.toothpasteParticles;
  // A copy taken before the press, because the brush's own myOriginalPos can change during the
  // scrub. The last check compares the two.
  const ep::Vec3 mouth = motion.myOriginalPos;
  EXPECT_NEAR(motion.maxX - motion.minX, 0.6f, 1e-4f);
  Down(ScreenOf("brush"));
  EXPECT_TRUE(motion.canMove);
  EXPECT_TRUE(motion.startedBrushing);
  EXPECT_TRUE(paste.isPlaying());
  EXPECT_TRUE(ObjectMotion::bathroomObjectsDragged);
  // Each pointer is far off the rail in both directions. The brush goes to the nearer end in x and
  // keeps its height and depth.
  struct Case {
    ep::Vec2 pointer;
    float wantedX;
  } cases[] = {{{500, 100}, motion.maxX}, {{10, 900}, motion.minX}};
  for (const Case& c : cases) {
    MoveTo(c.pointer);
    const ep::Vec3 at = brush.transform().position();
    EXPECT_NEAR(at.x, c.wantedX, 0.02f);
    EXPECT_NEAR(at.y, motion.myOriginalPos.y, 1e-3f);
    EXPECT_NEAR(at.z, motion.myOriginalPos.z, 1e-3f);
  }
  Up({10, 900});
  EXPECT_FALSE(motion.startedBrushing);
  EXPECT_FALSE(paste.isEmitting());
  EXPECT_FALSE(ObjectMotion::bathroomObjectsDragged);
  Step(30);
  // Unlike the sponge, a released brush does not glide home: half a second later it is still at
  // the end where it was let go.
  EXPECT_NEAR(brush.transform().position().x, motion.minX, 0.02f) << "the brush stays put";
  EXPECT_LT(glm::distance(motion.myOriginalPos, mouth), 0.3f);
}

}  // namespace
