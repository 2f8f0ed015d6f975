/*
 * Runs 2D bodies, triggers and raycasts in a headless engine and compares them with results worked
 * out by hand. The builders make an object with its collider, plus a body for balls; the
 * simulation tests then advance 0.02 s a frame, so 50 frames are one second. Catcher records
 * trigger callbacks and can freeze a body from inside one. The raycast tests never step the
 * engine: changes to transforms and colliders must show in the very next query.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/objects.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigid_body2d.h"

namespace ep {
namespace {

// One frame then covers one 0.02 s step, so frame counts translate directly into simulated time.
EngineOptions OneStepPerFrame() {
  EngineOptions o;
  o.headlessFrameSeconds = 0.02;
  return o;
}

GameObject& MakeBox2D(const std::string& name, Vec3 position, Vec2 size, int layer = 0) {
  GameObject& o = CreateObject(name);
  o.SetLayer(layer);
  o.transform().SetPosition(position);
  o.AddComponent<BoxCollider2D>().SetSize(size);
  return o;
}

RigidBody2D& MakeBall2D(const std::string& name, Vec3 position) {
  GameObject& o = CreateObject(name);
  o.transform().SetPosition(position);
  o.AddComponent<CircleCollider2D>().SetRadius(0.25f);
  return o.AddComponent<RigidBody2D>();
}

// Catches what falls into its trigger and lets what rises pass, like a nest.
class Catcher : public Component {
 public:
  std::vector<std::string> entered, caught;
  void OnTriggerEnter2D(Collider2D& other) override {
    entered.push_back(other.gameObject().name());
    // A collider without a body gives null here. A velocity of exactly zero counts as not falling,
    // so such a body passes too.
    RigidBody2D* body = other.attachedRigidbody();
    if (!body || body->velocity().y >= 0) return;
    caught.push_back(other.gameObject().name());
    body->SetKinematic(true);
  }
};

TEST(Trigger2D, CatchesAFallingBodyAndLetsARisingOnePass) {
  struct Case {
    const char* name;
    float startY, startVy;
    bool caught;
  };
  // The rising ball would turn after 12 / 9.81 = 1.22 s. The 60 frames cover 1.2 s, so it ends
  // near y = 4.3 and cannot drop back in for a second entry.
  const Case cases[] = {{"falling", 3, 0, true}, {"rising", -3, 12, false}};
  for (const Case& c : cases) {
    Engine engine(OneStepPerFrame());
    GameObject& nest = MakeBox2D("nest", {0, 0, 0}, {2, 0.5f});
    nest.GetComponent<Collider2D>()->SetTrigger(true);
    Catcher& catcher = nest.AddComponent<Catcher>();
    RigidBody2D& fairy = MakeBall2D("fairy", {0, c.startY, 0});
    fairy.SetVelocity({0, c.startVy});
    float yWhenEntered = 0;
    for (int i = 0; i < 60; ++i) {
      engine.Step();
      // Zero means not recorded yet, so the height is kept from the first frame that shows the
      // entry.
      if (catcher.entered.size() == 1 && yWhenEntered == 0)
        yWhenEntered = fairy.transform().position().y;
    }
    ASSERT_EQ(catcher.entered, std::vector<std::string>{"fairy"}) << c.name;
    // The nest's half height and the ball's radius are 0.25 each, so they first meet with centres
    // 0.5 apart; 0.6 leaves some slack.
    EXPECT_LT(std::abs(yWhenEntered), 0.6f) << c.name;
    EXPECT_EQ(catcher.caught.size() == 1, c.caught) << c.name;
    const float y = fairy.transform().position().y;
    if (c.caught) {
      // Exact equality is meant: the body made kinematic inside the callback must not drift in the
      // frames after.
      EXPECT_EQ(y, yWhenEntered) << "held where it was caught";
      EXPECT_EQ(fairy.velocity(), Vec2(0, 0));
    } else {
      EXPECT_GT(std::abs(y), 1) << "went on through";
    }
  }
}

TEST(Trigger2D, BothSidesHearOfTheContact) {
  Engine engine(OneStepPerFrame());
  GameObject& exit = MakeBox2D("exit", {0, 0, 0}, {4, 0.5f});
  exit.GetComponent<Collider2D>()->SetTrigger(true);
  RigidBody2D& fairy = MakeBall2D("fairy", {0, 2, 0});
  // The listener sits on the falling body this time, not on the trigger. The exit has no body, so
  // Catcher returns early and does not stop the fairy.
  Catcher& onFairy = fairy.gameObject().AddComponent<Catcher>();
  MakeBox2D("solid", {5, 0, 0}, {1, 1});  // a static box far off: no contact
  engine.StepFrames(40);
  EXPECT_EQ(onFairy.entered, std::vector<std::string>{"exit"});
}

TEST(RigidBody2D, AKinematicBodyStaysWhereItWasPut) {
  Engine engine(OneStepPerFrame());
  RigidBody2D& body = MakeBall2D("fairy", {1, 2, 3});
  body.SetKinematic(true);
  body.AddForce({0, 500});  // ignored
  engine.StepFrames(30);
  EXPECT_EQ(body.transform().position(), Vec3(1, 2, 3));
  // Writing the transform moves a kinematic body directly, and the simulation must not pull it
  // back to the old place.
  body.transform().SetPosition({4, 5, 3});
  engine.StepFrames(30);
  EXPECT_EQ(body.transform().position(), Vec3(4, 5, 3));
  // It rides along with a moving parent.
  GameObject& nest = CreateObject("nest");
  // The nest is still at the origin, so parenting leaves the body at (4, 5, 3); the nest's move by
  // 1 along x then gives (5, 5, 3).
  body.transform().SetParent(&nest.transform());
  nest.transform().SetPosition({1, 0, 0});
  engine.StepFrames(2);
  EXPECT_EQ(body.transform().position(), Vec3(5, 5, 3));
  // Made dynamic, it falls; made kinematic again, it stops where it is.
  body.SetKinematic(false);
  // 20 frames are 0.4 s, a fall of about 0.8 from y = 5, which ends well below 4.5.
  engine.StepFrames(20);
  const Vec3 stopped = body.transform().position();
  EXPECT_LT(stopped.y, 4.5f);
  body.SetKinematic(true);
  EXPECT_EQ(body.velocity(), Vec2(0, 0));
  engine.StepFrames(20);
  EXPECT_EQ(body.transform().position(), stopped);
}

TEST(RigidBody2D, GravityScaleAndForcesDriveXAndYOnly) {
  struct Case {
    float gravityScale;
    Vec2 force;
    Vec2 velocity;  // after one 0.02 s step, mass 2
  };
  // Gravity ignores mass: 9.81 * 0.02 = 0.1962, times the scale. A force is divided by it: 100 / 2
  // * 0.02 = 1. The last case adds both: 400 / 2 * 0.02 = 4, less 1.3 * 0.1962 = 0.25506.
  const Case cases[] = {{0, {0, 0}, {0, 0}},
                        {1, {0, 0}, {0, -0.1962f}},
                        {2, {0, 0}, {0, -0.3924f}},
                        {0, {100, 50}, {1, 0.5f}},
                        {1.3f, {0, 400}, {0, 4 - 0.25506f}}};
  for (const Case& c : cases) {
    Engine engine(OneStepPerFrame());
    RigidBody2D& body = MakeBall2D("body", {0, 0, 7});
    body.SetMass(2);
    body.SetGravityScale(c.gravityScale);
    body.AddForce(c.force);
    engine.Step();
    EXPECT_NEAR(body.velocity().x, c.velocity.x, 1e-4f) << c.gravityScale;
    EXPECT_NEAR(body.velocity().y, c.velocity.y, 1e-4f) << c.gravityScale;
    EXPECT_EQ(body.transform().position().z, 7);
  }
}

TEST(RigidBody2D, AnImpulseChangesTheVelocityAtOnce) {
  Engine engine(OneStepPerFrame());
  RigidBody2D& body = MakeBall2D("body", {0, 0, 0});
  body.SetMass(2);
  body.SetGravityScale(0);
  // 6 / mass 2 = 3, readable before any step. With no gravity, 50 frames (1 s) then carry the body
  // 3 units.
  body.AddForce({6, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(body.velocity().x, 3, 1e-5f);
  engine.StepFrames(50);
  EXPECT_NEAR(body.transform().position().x, 3, 1e-3f);
}

TEST(Raycast2D, TakesTheNearestColliderOnTheMaskWithinTheDepthRange) {
  Engine engine;
  MakeBox2D("near", {2, 0, 1}, {1, 4}, 1);
  MakeBox2D("deep", {4, 0, 50}, {1, 4}, 1);
  MakeBox2D("other_layer", {6, 0, 1}, {1, 4}, 2);
  auto cast = [](LayerMask mask, float minDepth, float maxDepth) {
    const RaycastHit2D hit = physics2d::Raycast({0, 0}, {1, 0}, 100, mask, minDepth, maxDepth);
    return hit ? hit.gameObject()->name() : std::string("nothing");
  };
  EXPECT_EQ(cast(kAllLayers, -1000, 1000), "near");
  // The depth range is tested against z: a minimum of 10 drops the two boxes at z = 1 and leaves
  // the one at 50.
  EXPECT_EQ(cast(kAllLayers, 10, 1000), "deep");
  EXPECT_EQ(cast(LayerBit(2), -1000, 1000), "other_layer");
  // Layer 1 holds boxes at z = 1 and z = 50, both outside 2 to 40.
  EXPECT_EQ(cast(LayerBit(1), 2, 40), "nothing");
  // The direction has length 2, yet the distance stays in world units: the near face is at 2 - 0.5
  // = 1.5. The fraction is that distance over the ray's length, 1.5 / 10.
  const RaycastHit2D hit = physics2d::Raycast({0, 0}, {2, 0}, 10);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.fraction, 0.15f, 1e-5f);
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_FALSE(physics2d::Raycast({0, 0}, {1, 0}, 1.4f));
}

TEST(Raycast2D, ARayFromInsideOrWithoutDirectionFindsWhatIsUnderTheOrigin) {
  Engine engine;
  GameObject& box = MakeBox2D("box", {0, 0, 0}, {2, 2});
  // A zero direction makes the ray a point query. With a direction, a start inside the box counts
  // as a hit at distance 0.
  EXPECT_EQ(physics2d::Raycast({0.5f, 0.5f}, {0, 0}).gameObject(), &box);
  EXPECT_EQ(physics2d::Raycast({0.5f, 0.5f}, {1, 0}).distance, 0);
  EXPECT_FALSE(physics2d::Raycast({1.5f, 0.5f}, {0, 0}));
  box.GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_FALSE(physics2d::Raycast({0.5f, 0.5f}, {0, 0}));
}

TEST(Collider2D, FollowsItsObjectsMovesAndScale) {
  Engine engine;
  GameObject& box = MakeBox2D("box", {0, 0, 0}, {1, 1});
  box.transform().SetPosition({5, 0, 0});
  EXPECT_NEAR(physics2d::Raycast({0, 0}, {1, 0}).distance, 4.5f, 1e-4f);
  box.transform().SetLocalScale({3, 1, 1});
  EXPECT_NEAR(physics2d::Raycast({0, 0}, {1, 0}).distance, 3.5f, 1e-4f);
  // The offset is in local units, so the x scale of 3 turns -1 into -3: the centre goes from 5 to
  // 2, and the face, 1.5 nearer, to 0.5.
  box.GetComponent<Collider2D>()->SetOffset({-1, 0});
  EXPECT_NEAR(physics2d::Raycast({0, 0}, {1, 0}).distance, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace ep
