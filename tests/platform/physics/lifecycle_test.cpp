// Bodies and colliders that come, go and change hands while the simulation runs.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigid_body2d.h"

namespace ep {
namespace {

using testing::MakeBody;
using testing::MakeBox;
using testing::PhysicsLog;

EngineOptions OneStepPerFrame() {
  EngineOptions o;
  o.headlessFrameSeconds = 0.02;
  return o;
}

TEST(PhysicsLifecycle, CollidersJoinAndLeaveBodies) {
  Engine engine(OneStepPerFrame());
  RigidBody& body = MakeBody("body", {0, 10, 0}, {1, 1, 1});
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  // A collider made later under the body, and one moved under it, ride along.
  GameObject& late = CreateObject("late", &body.transform());
  late.transform().SetLocalPosition({0, 2, 0});
  BoxCollider& lateBox = late.AddComponent<BoxCollider>();
  BoxCollider& adopted = MakeBox("adopted", {0, 10, 3}, {1, 1, 1});
  adopted.transform().SetParent(&body.transform());
  engine.StepFrames(50);  // one unit along x
  EXPECT_EQ(lateBox.attachedRigidbody(), &body);
  EXPECT_EQ(adopted.attachedRigidbody(), &body);
  EXPECT_NEAR(physics::Raycast({1, 12, -5}, {0, 0, 1}).distance, 4.5f, 1e-3f);
  EXPECT_NEAR(physics::Raycast({1, 10, 10}, {0, 0, -1}).distance, 6.5f, 1e-3f);

  // Without its body the colliders stay where they are, static.
  Destroy(body);
  engine.Step();
  EXPECT_EQ(lateBox.attachedRigidbody(), nullptr);
  engine.StepFrames(20);
  EXPECT_NEAR(physics::Raycast({1, 12, -5}, {0, 0, 1}).distance, 4.5f, 1e-3f);
  EXPECT_NEAR(lateBox.transform().position().x, 1, 0.05f);
}

TEST(PhysicsLifecycle, DestroyingWhatTouchesEndsItsEventsQuietly) {
  Engine engine(OneStepPerFrame());
  BoxCollider& floor = MakeBox("floor", {0, 0, 0}, {10, 1, 10});
  PhysicsLog& log = floor.gameObject().AddComponent<PhysicsLog>();
  RigidBody& crate = MakeBody("crate", {0, 1, 0}, {1, 1, 1});
  engine.StepFrames(10);
  ASSERT_EQ(log.Count("begin"), 1);
  Destroy(crate.gameObject());
  engine.StepFrames(10);
  const int stays = log.Count("stay");
  engine.StepFrames(10);
  EXPECT_EQ(log.Count("stay"), stays);
  // A new crate at the same spot begins afresh.
  MakeBody("crate2", {0, 1, 0}, {1, 1, 1});
  engine.StepFrames(5);
  EXPECT_EQ(log.Count("begin"), 2);
  // Switching scenes takes everything with it, bodies included.
  const int scene = engine.world().NewSceneId();
  engine.world().DestroyScene(engine.world().currentScene());
  engine.world().ActivateScene(scene);
  engine.StepFrames(5);
  EXPECT_FALSE(physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

TEST(PhysicsLifecycle, A2DBodyDestroyedLeavesItsCollidersStatic) {
  Engine engine(OneStepPerFrame());
  GameObject& o = CreateObject("fairy");
  o.transform().SetPosition({0, 5, 0});
  BoxCollider2D& box = o.AddComponent<BoxCollider2D>();
  RigidBody2D& body = o.AddComponent<RigidBody2D>();
  engine.StepFrames(10);
  EXPECT_LT(o.transform().position().y, 5);
  EXPECT_EQ(box.attachedRigidbody(), &body);
  Destroy(body);
  engine.Step();  // the body goes at the end of this frame
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  const float y = o.transform().position().y;
  engine.StepFrames(10);
  EXPECT_EQ(o.transform().position().y, y);
  EXPECT_EQ(physics2d::Raycast({0, y}, {0, 0}).gameObject(), &o);
  o.SetActive(false);
  EXPECT_FALSE(physics2d::Raycast({0, y}, {0, 0}));
}

}  // namespace
}  // namespace ep
