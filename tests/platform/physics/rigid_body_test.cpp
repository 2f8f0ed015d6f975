/*
 * Checks rigid bodies, collisions and triggers by running a headless engine and reading the
 * outcome back. A test creates its engine before anything else, because the helpers that make
 * objects are not handed one, then places bodies and colliders, adds a PhysicsLog where callbacks
 * matter, steps the engine and compares poses, velocities and log entries. One frame is one
 * physics step of 0.02 s, so the expected numbers can be worked out by hand from the frame count.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_scene.h"

namespace ep {
namespace {

using testing::MakeBody;
using testing::MakeBox;
using testing::PhysicsLog;

// One fixed step per frame keeps the arithmetic of these tests plain.
EngineOptions OneStepPerFrame() {
  EngineOptions o;
  // Matches the physics step, so 50 frames simulate one second; another value would upset every
  // frame count and velocity expected below.
  o.headlessFrameSeconds = 0.02;
  return o;
}

// The crate's underside starts at 2.5 and the floor's top is at 0.5. After falling 2 units it
// moves at about sqrt(2 * 9.81 * 2) = 6.3 and comes to rest with its centre at 0.5 + 0.5 = 1.
TEST(RigidBody, DroppedOntoAFloorBeginsOnceWithAFallingVelocityThenStays) {
  Engine engine(OneStepPerFrame());
  BoxCollider& floor = MakeBox("floor", {0, 0, 0}, {10, 1, 10});  // top at y = 0.5
  PhysicsLog& floorLog = floor.gameObject().AddComponent<PhysicsLog>();
  RigidBody& body = MakeBody("crate", {0, 3, 0}, {1, 1, 1});
  PhysicsLog& bodyLog = body.gameObject().AddComponent<PhysicsLog>();

  int landedAt = -1;
  float bounce = 0;  // the fastest it moves after landing
  for (int frame = 0; frame < 150; ++frame) {
    engine.Step();
    // Tested before landedAt is set, so the landing frame itself is left out and the speed of the
    // fall is not taken for a bounce.
    if (landedAt >= 0) bounce = std::max(bounce, std::abs(body.velocity().y));
    if (landedAt < 0 && floorLog.Count("begin") > 0) landedAt = frame;
  }
  // Stops the test if the crate never landed: the code below dereferences the first "begin" entry.
  ASSERT_GE(landedAt, 0);
  EXPECT_EQ(floorLog.Count("begin"), 1);
  EXPECT_EQ(bodyLog.Count("begin"), 1);
  // It rests from the landing on: a stay every later step.
  EXPECT_GE(floorLog.Count("stay"), 150 - landedAt - 5);
  EXPECT_EQ(floorLog.Count("stay"), bodyLog.Count("stay"));

  // Each side gets its own view of the one contact: rigidbody belongs to the other object and
  // thisCollider to the listener. The relative velocity and the normals therefore change sign
  // between the two logs.
  const Collision& seenByFloor = floorLog.First("begin")->collision;
  EXPECT_EQ(floorLog.First("begin")->other, "crate");
  EXPECT_EQ(seenByFloor.rigidbody.get(), &body);
  EXPECT_EQ(seenByFloor.thisCollider.get(), &floor);
  // Fell 2 units: about -6 at impact.
  EXPECT_LT(seenByFloor.relativeVelocity.y, -4);
  EXPECT_NEAR(bodyLog.First("begin")->collision.relativeVelocity.y, -seenByFloor.relativeVelocity.y,
              1e-4f);
  EXPECT_FALSE(bodyLog.First("begin")->collision.rigidbody) << "the floor has no body";
  ASSERT_FALSE(seenByFloor.contacts.empty());
  for (const ContactPoint& p : seenByFloor.contacts) {
    EXPECT_NEAR(p.point.y, 0.5f, 0.05f);
    EXPECT_NEAR(p.normal.y, -1, 1e-3f) << "toward the floor, away from the crate";
  }
  for (const ContactPoint& p : bodyLog.First("begin")->collision.contacts)
    EXPECT_NEAR(p.normal.y, 1, 1e-3f);

  EXPECT_LT(bounce, 0.01f) << "it stays down";
  // The simulated pose is the object's.
  EXPECT_NEAR(body.transform().position().y, 1, 0.02f);
  EXPECT_NEAR(body.velocity().y, 0, 0.05f);
}

TEST(RigidBody, FrozenAxesHoldUnderASidewaysForce) {
  struct Case {
    Constraints constraints;
    bool xHolds, yHolds, zHolds;
  };
  const Case cases[] = {
      {Constraints::None, false, false, false},
      {Constraints::FreezePositionX | Constraints::FreezePositionZ, true, false, true},
      {Constraints::FreezePositionY, false, true, false},
      {Constraints::FreezeAll, true, true, true},
  };
  // A new engine for each case keeps the forces and the body of one case out of the next.
  for (const Case& c : cases) {
    Engine engine(OneStepPerFrame());
    RigidBody& body = MakeBody("body", {1, 5, 2}, {1, 1, 1});
    body.SetConstraints(c.constraints);
    for (int i = 0; i < 30; ++i) {
      // A force acts for one step only, so it is added again before each. At mass 1 it gives 50 *
      // 0.02 = 1 unit/s per step, which carries a free x from 1 to about 10 in 30 steps, while
      // gravity takes a free y from 5 to about 3.2.
      body.AddForce({50, 0, -50});
      engine.Step();
    }
    const Vec3 p = body.transform().position();
    const auto code = static_cast<int>(c.constraints);
    // Compared exactly on purpose: a frozen axis may not drift at all, and 1, 5 and 2 are exact as
    // floats.
    EXPECT_EQ(p.x == 1.0f, c.xHolds) << code << " x " << p.x;
    EXPECT_EQ(p.y == 5.0f, c.yHolds) << code << " y " << p.y;
    EXPECT_EQ(p.z == 2.0f, c.zHolds) << code << " z " << p.z;
    if (!c.xHolds) {
      EXPECT_GT(p.x, 2) << code;
    }
    if (!c.yHolds) {
      EXPECT_LT(p.y, 4) << code;
    }
  }
}

TEST(RigidBody, ForceModesChangeTheVelocityByTheirOwnRule) {
  struct Case {
    ForceMode mode;
    float expected;  // x velocity after one 0.02 s step, mass 2, push 10
  };
  // Force: 10 * 0.02 / 2 = 0.1. Acceleration leaves out the mass: 10 * 0.02 = 0.2. Impulse leaves
  // out the time: 10 / 2 = 5. VelocityChange leaves out both: 10.
  const Case cases[] = {{ForceMode::Force, 0.1f},
                        {ForceMode::Acceleration, 0.2f},
                        {ForceMode::Impulse, 5},
                        {ForceMode::VelocityChange, 10}};
  for (const Case& c : cases) {
    Engine engine(OneStepPerFrame());
    RigidBody& body = MakeBody("body", {0, 0, 0}, {1, 1, 1}, 2);
    body.SetUseGravity(false);
    body.AddForce({10, 0, 0}, c.mode);
    engine.Step();
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    engine.Step();  // a force lasts one step; the velocity then holds
    EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
  }
}

// Pushes its body from the components' physics step.
class Pusher : public Component {
 public:
  // The object must also carry a RigidBody, as the pointer is used without a check.
  void OnFixedStep() override { gameObject().GetComponent<RigidBody>()->AddForce({0, 0, 40}); }
};

TEST(RigidBody, StepsAfterTheComponentsPhysicsStep) {
  Engine engine(OneStepPerFrame());
  RigidBody& body = MakeBody("body", {0, 0, 0}, {1, 1, 1});
  body.SetUseGravity(false);
  body.gameObject().AddComponent<Pusher>();
  engine.Step();  // the first physics step has no started component yet
  engine.Step();
  // One push at mass 1 gives 40 * 0.02 = 0.8. If the simulation ran ahead of the components' step,
  // the push would still be waiting and z would be 0.
  EXPECT_NEAR(body.velocity().z, 0.8f, 1e-4f) << "the push of this step is in";
}

TEST(RigidBody, KinematicAndWeightlessBodiesStayWhereCodePutsThem) {
  Engine engine(OneStepPerFrame());
  RigidBody& kinematic = MakeBody("kinematic", {0, 5, 0}, {1, 1, 1});
  kinematic.SetKinematic(true);
  RigidBody& floating = MakeBody("floating", {5, 5, 0}, {1, 1, 1});
  floating.SetUseGravity(false);
  kinematic.AddForce({0, 100, 0}, ForceMode::Impulse);  // ignored
  engine.StepFrames(20);
  EXPECT_EQ(kinematic.transform().position(), Vec3(0, 5, 0));
  EXPECT_EQ(floating.transform().position(), Vec3(5, 5, 0));
  // Moving the transform has to move the simulated body too; otherwise the next step would put the
  // old pose back.
  kinematic.transform().SetPosition({0, 7, 0});
  floating.transform().SetPosition({5, 7, 0});
  engine.StepFrames(20);
  EXPECT_EQ(kinematic.transform().position(), Vec3(0, 7, 0));
  EXPECT_EQ(floating.transform().position(), Vec3(5, 7, 0));
  // Back to dynamic, the kinematic one falls.
  kinematic.SetKinematic(false);
  // In 20 steps, 0.4 s, it reaches about -3.9 and drops some 0.8 units, to 6.2. This also shows
  // that the impulse given while kinematic was not saved up: 100 upwards would outweigh the fall.
  engine.StepFrames(20);
  EXPECT_LT(kinematic.transform().position().y, 6.5f);
  EXPECT_LT(kinematic.velocity().y, -3);
}

TEST(RigidBody, VelocitySetByCodeMovesTheBody) {
  Engine engine(OneStepPerFrame());
  RigidBody& body = MakeBody("body", {0, 0, 0}, {1, 1, 1});
  body.SetUseGravity(false);
  body.SetVelocity({0, 1, 0});
  EXPECT_EQ(body.velocity(), Vec3(0, 1, 0));
  // 50 steps of 0.02 s at 1 unit/s make 1 unit.
  engine.StepFrames(50);
  EXPECT_NEAR(body.transform().position().y, 1, 1e-3f);
  body.SetConstraints(Constraints::FreezePositionY);
  // Read without another step, so the velocity must be cleared by SetConstraints itself.
  EXPECT_EQ(body.velocity().y, 0) << "a frozen axis drops its velocity";
}

TEST(Trigger, ReportsEnterAndExitOnBothSides) {
  Engine engine(OneStepPerFrame());
  BoxCollider& zone = MakeBox("zone", {0, 0, 0}, {4, 1, 4});
  zone.SetTrigger(true);
  PhysicsLog& zoneLog = zone.gameObject().AddComponent<PhysicsLog>();
  GameObject& ball = CreateObject("ball");
  ball.transform().SetPosition({0, 3, 0});
  ball.AddComponent<SphereCollider>().SetRadius(0.25f);
  ball.AddComponent<RigidBody>();
  PhysicsLog& ballLog = ball.AddComponent<PhysicsLog>();
  BoxCollider& other = MakeBox("static", {6, 0, 0}, {1, 1, 1});  // overlaps nothing
  (void)other;

  bool insideSeen = false;
  for (int i = 0; i < 120; ++i) {
    engine.Step();
    const float y = ball.transform().position().y;
    // The zone reaches from -0.5 to 0.5 and the ball's radius is 0.25, so they overlap while |y| <
    // 0.75; 0.2 is well within that. At about 7.7 units/s the ball moves 0.15 per step and cannot
    // skip this window of 0.4. If it were never sampled there, insideSeen would stay false.
    if (std::abs(y) < 0.2f) insideSeen = zoneLog.Count("enter") == 1 && zoneLog.Count("exit") == 0;
  }
  EXPECT_TRUE(insideSeen) << "entered while it was inside";
  EXPECT_EQ(zoneLog.Count("enter"), 1);
  EXPECT_EQ(zoneLog.Count("exit"), 1);
  EXPECT_EQ(zoneLog.Count("begin"), 0) << "a trigger pushes nothing";
  EXPECT_EQ(ballLog.Count("enter"), 1);
  EXPECT_EQ(ballLog.Count("exit"), 1);
  EXPECT_EQ(ballLog.First("enter")->other, "zone");
  EXPECT_LT(ball.transform().position().y, -5) << "fell straight through";
}

TEST(Trigger, StaticTriggersMeetOnlyBodies) {
  Engine engine(OneStepPerFrame());
  BoxCollider& zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2});
  zone.SetTrigger(true);
  PhysicsLog& log = zone.gameObject().AddComponent<PhysicsLog>();
  MakeBox("wall", {0, 0, 0}, {1, 1, 1});  // static, inside the zone
  RigidBody& kinematic = MakeBody("kinematic", {0.5f, 0, 0}, {1, 1, 1});
  kinematic.SetKinematic(true);
  engine.StepFrames(3);
  // One entry after three steps: the wall, static like the zone, is not reported, and the lasting
  // overlap with the kinematic body adds nothing after its enter.
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].other, "kinematic");
}

TEST(Trigger, ATriggerOnABodyMovesWithItAndIgnoresItsOwnBody) {
  Engine engine(OneStepPerFrame());
  MakeBox("floor", {0, 0, 0}, {10, 1, 10});
  RigidBody& body = MakeBody("crate", {0, 3, 0}, {1, 1, 1});
  GameObject& sensor = CreateObject("sensor", &body.transform());
  // The radius exceeds the crate's half height by 0.3. With the crate at rest the sensor ends at 1
  // - 0.8 = 0.2, under the floor's top at 0.5, so it stays inside and no exit follows. It overlaps
  // the crate throughout, yet that is not logged.
  sensor.AddComponent<SphereCollider>().SetRadius(0.8f);  // reaches below the crate
  sensor.GetComponent<Collider>()->SetTrigger(true);
  PhysicsLog& log = sensor.AddComponent<PhysicsLog>();
  engine.StepFrames(60);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].what, "enter");
  EXPECT_EQ(log.entries[0].other, "floor");
}

TEST(Collision, CallbacksComeInColliderEnableOrder) {
  Engine engine(OneStepPerFrame());
  BoxCollider& floor = MakeBox("floor", {0, 0, 0}, {20, 1, 20});
  PhysicsLog& log = floor.gameObject().AddComponent<PhysicsLog>();
  // Enabled right to left; they land in the same step.
  for (const char* name : {"c", "a", "b"}) MakeBody(name, {name[0] * 2.0f - 196, 2, 0}, {1, 1, 1});
  // The names give the places: 'c' is 99, so x = 99 * 2 - 196 = 2, 'a' is at -2 and 'b' at 0. The
  // order c, a, b is thus neither that of the names nor that of the positions, and only creation
  // order explains it.
  engine.StepFrames(40);
  std::vector<std::string> begins;
  for (const auto& e : log.entries)
    if (e.what == "begin") begins.push_back(e.other);
  EXPECT_EQ(begins, (std::vector<std::string>{"c", "a", "b"}));
}

TEST(Collision, AChildColliderIsNamedAndItsBodyHearsOfIt) {
  Engine engine(OneStepPerFrame());
  MakeBox("floor", {0, 0, 0}, {10, 1, 10});
  GameObject& root = CreateObject("character");
  root.transform().SetPosition({0, 2, 0});
  // The body exists before its child colliders do; those added to children later must still join
  // it.
  RigidBody& body = root.AddComponent<RigidBody>();
  PhysicsLog& rootLog = root.AddComponent<PhysicsLog>();
  GameObject& feet = CreateObject("feet", &root.transform());
  feet.transform().SetLocalPosition({0, -1, 0});
  feet.AddComponent<BoxCollider>().SetSize({1, 0.2f, 1});
  PhysicsLog& feetLog = feet.AddComponent<PhysicsLog>();
  GameObject& hat = CreateObject("hat", &root.transform());
  hat.transform().SetLocalPosition({0, 1, 0});
  hat.AddComponent<SphereCollider>();
  engine.StepFrames(60);
  // The contact is reported both to the object with the body and to the child with the collider.
  // The hat touches nothing, so one begin is all.
  ASSERT_EQ(rootLog.Count("begin"), 1);
  EXPECT_EQ(feetLog.Count("begin"), 1);
  EXPECT_EQ(rootLog.First("begin")->collision.thisCollider->gameObject().name(), "feet");
  EXPECT_EQ(rootLog.First("begin")->other, "floor");
  // The body carries the whole hierarchy: the feet rest on the floor's top.
  EXPECT_NEAR(root.transform().position().y, 1.6f, 0.03f);
  // The feet's underside is 1 + 0.1 below the root, which puts the root at 0.5 + 1.1 = 1.6 and the
  // hat one unit higher.
  EXPECT_NEAR(hat.transform().position().y, 2.6f, 0.03f);
  EXPECT_EQ(hat.GetComponent<Collider>()->attachedRigidbody(), &body);
}

}  // namespace
}  // namespace ep
