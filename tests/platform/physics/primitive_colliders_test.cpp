/*
 * Checks that primitives made after the colliders are installed carry a matching collider and can
 * be hit by a ray.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/primitives.h"

TEST(PrimitiveColliders, APrimitiveCubeIsHitWhereItStands) {
  ep::Engine engine;
  ep::InstallPrimitiveColliders();
  ep::GameObject& cube = ep::CreatePrimitive(ep::PrimitiveType::Cube);
  cube.transform().SetPosition({0, 0, 5});
  ep::GameObject& ball = ep::CreatePrimitive(ep::PrimitiveType::Sphere);
  ball.transform().SetPosition({3, 0, 5});
  EXPECT_NE(cube.GetComponent<ep::BoxCollider>(), nullptr);
  EXPECT_NE(ball.GetComponent<ep::SphereCollider>(), nullptr);
  engine.Step();
  const ep::RaycastHit hit = ep::physics::Raycast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject(), &cube);
  // The cube's near face is at 5 - 0.5 = 4.5; the ball at x = 3 is off the ray.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // Clears the hook so that it does not outlast this test.
  ep::SetPrimitiveColliderHook(nullptr);
}
