/*
 * Checks the 3D scene queries (rays, segments, sphere overlaps and collider bounds) against
 * distances worked out by hand. Each test builds a small scene, asks at once without stepping the
 * engine, and so also proves that moves, scaling and enabling take effect before the next frame.
 * Two suites run from tables: one varies the layer mask over a fixed pair of boxes, the other
 * varies the shape under the ray. An Engine must be alive before objects are made, so it is
 * created first in each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_scene.h"

namespace ep {
namespace {

using testing::MakeBody;
using testing::MakeBox;

// Turns a miss into a word, so hits and misses can be compared with one EXPECT_EQ.
std::string NameOf(const RaycastHit& hit) {
  return hit ? hit.gameObject()->name() : "nothing";
}

// A ray straight down through "upper" (layer 3, top at y = 2.5) and then "lower"
// (layer 8, top at y = 0.5).
struct MaskCase {
  LayerMask mask;
  const char* expected;
  // Not looked at when the expected name is "nothing", as the test returns on a miss.
  float distance;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter, rather than dumping raw bytes.
void PrintTo(const MaskCase& c, std::ostream* os) {
  *os << "mask " << c.mask;
}

class StackedColliders : public ::testing::TestWithParam<MaskCase> {
 protected:
  void SetUp() override {
    MakeBox("upper", {0, 2, 0}, {1, 1, 1}, 3);
    MakeBox("lower", {0, 0, 0}, {1, 1, 1}, 8);
  }
  // Being a member, the engine is built before SetUp makes the boxes. GoogleTest creates a new
  // fixture for each parameter, so no case sees another's scene.
  Engine engine;
};

TEST_P(StackedColliders, TheMaskPicksTheCollider) {
  const MaskCase& c = GetParam();
  // The ray starts off centre but inside the boxes' half width of 0.5, so the hit point's x of 0.2
  // can be told apart from the boxes' centre.
  const RaycastHit hit = physics::Raycast({0.2f, 10, -0.1f}, {0, -1, 0}, 100, c.mask);
  EXPECT_EQ(NameOf(hit), c.expected);
  if (!hit) return;
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  EXPECT_NEAR(hit.point.y, 10 - c.distance, 1e-4f);
  EXPECT_NEAR(hit.point.x, 0.2f, 1e-5f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
}

// Bit 8 is 256, so that mask skips the upper box and reaches the lower one at 10 - 0.5 = 9.5. With
// both layers allowed the nearer top wins, at 10 - 2.5 = 7.5. An empty mask allows nothing.
INSTANTIATE_TEST_SUITE_P(Masks, StackedColliders,
                         ::testing::Values(MaskCase{kAllLayers, "upper", 7.5f},
                                           MaskCase{256, "lower", 9.5f},
                                           MaskCase{LayerBit(3), "upper", 7.5f},
                                           MaskCase{LayerBit(3) | LayerBit(8), "upper", 7.5f},
                                           MaskCase{LayerBit(5), "nothing", 0},
                                           MaskCase{0, "nothing", 0}));

TEST(Raycast, LengthLimitsTheHit) {
  Engine engine;
  // The near face is at 10 - 1 = 9, just between the two lengths tried below.
  MakeBox("box", {0, 0, 10}, {2, 2, 2});
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, {0, 0, 1}, 8.99f));
  EXPECT_EQ(NameOf(physics::Raycast({0, 0, 0}, {0, 0, 1}, 9.01f)), "box");
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, {0, 0, -1}, 100)) << "behind the origin";
  EXPECT_FALSE(physics::Raycast({0, 0, 10}, {0, 0, 1}, 100)) << "starts inside";
}

TEST(Raycast, DisabledCollidersAndInactiveObjectsAreNeverHit) {
  Engine engine;
  BoxCollider& near = MakeBox("near", {0, 0, 5}, {1, 1, 1});
  MakeBox("far", {0, 0, 10}, {1, 1, 1});
  auto cast = [] { return NameOf(physics::Raycast({0, 0, 0}, {0, 0, 1}, 100)); };
  EXPECT_EQ(cast(), "near");
  near.SetEnabled(false);
  EXPECT_EQ(cast(), "far");
  near.SetEnabled(true);
  EXPECT_EQ(cast(), "near");
  near.gameObject().SetActive(false);
  EXPECT_EQ(cast(), "far");
  // Overlap queries skip inactive objects too. The far box starts at z = 9.5, out of this sphere's
  // reach.
  EXPECT_TRUE(physics::OverlapSphere({0, 0, 5}, 1).empty());
  near.gameObject().SetActive(true);
  EXPECT_EQ(cast(), "near");
}

TEST(Raycast, CollidersFollowMovesAndScaleMadeByCodeAtOnce) {
  Engine engine;
  BoxCollider& box = MakeBox("box", {0, 0, 10}, {1, 1, 1});
  EXPECT_NEAR(physics::Raycast({0, 0, 0}, {0, 0, 1}).distance, 9.5f, 1e-4f);
  box.transform().SetPosition({0, 0, 20});
  EXPECT_NEAR(physics::Raycast({0, 0, 0}, {0, 0, 1}).distance, 19.5f, 1e-4f);
  // Scaling works about the centre: half the depth grows from 0.5 to 2, so the face moves to 20 -
  // 2 = 18.
  box.transform().SetLocalScale({1, 1, 4});
  EXPECT_NEAR(physics::Raycast({0, 0, 0}, {0, 0, 1}).distance, 18, 1e-4f);
  box.SetCenter({0, 0, -1});  // in local units: 4 world units nearer
  EXPECT_NEAR(physics::Raycast({0, 0, 0}, {0, 0, 1}).distance, 14, 1e-4f);
  // A parent's move carries the collider along.
  GameObject& parent = CreateObject("parent");
  // The parent is still at the origin, so the box keeps its place. Lifting the parent by 5 then
  // takes it out of the ray at y = 0, and a ray at y = 5 finds the same distance.
  box.transform().SetParent(&parent.transform());
  parent.transform().SetPosition({0, 5, 0});
  EXPECT_FALSE(physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_NEAR(physics::Raycast({0, 5, 0}, {0, 0, 1}).distance, 14, 1e-4f);
}

struct ShapeCase {
  const char* name;
  // Adds the collider and sets the pose on a fresh object. A std::function lets lambdas of
  // different types share one table.
  std::function<void(GameObject&)> build;
  Vec3 origin, direction;
  float distance;  // expected; negative: a miss
  Vec3 normal;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class ShapeRay : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeRay, HitsTheSurface) {
  Engine engine;
  const ShapeCase& c = GetParam();
  GameObject& o = CreateObject("shape");
  c.build(o);
  const RaycastHit hit = physics::Raycast(c.origin, c.direction, 100);
  // A miss has no distance or normal to check, so the case ends here.
  if (c.distance < 0) {
    EXPECT_FALSE(hit);
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  // The length of the difference covers all three components at once.
  EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-4f);
}

// The last argument names each test after its case. GoogleTest wants such names unique and made of
// letters, digits and underscores, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRay,
    ::testing::Values(ShapeCase{"sphere",
                                [](GameObject& o) {
                                  o.transform().SetPosition({0, 0, 5});
                                  // The radius replaces the default 0.5, so the surface is met at
                                  // 5 - 2 = 3.
                                  o.AddComponent<SphereCollider>().SetRadius(2);
                                },
                                {0, 0, 0},
                                {0, 0, 1},
                                3,
                                {0, 0, -1}},
                      ShapeCase{"sphere_scaled_by_largest_axis",
                                [](GameObject& o) {
                                  o.transform().SetPosition({0, 0, 5});
                                  o.transform().SetLocalScale({1, 3, 1});
                                  // The hit comes at 5 - 1.5 = 3.5 although z itself is not
                                  // scaled: the largest axis sets the radius in all directions.
                                  o.AddComponent<SphereCollider>();  // radius 0.5 * 3
                                },
                                {0, 0, 0},
                                {0, 0, 1},
                                3.5f,
                                {0, 0, -1}},
                      ShapeCase{"sphere_grazed",
                                [](GameObject& o) {
                                  o.transform().SetPosition({0, 1.01f, 5});
                                  o.AddComponent<SphereCollider>();
                                },
                                {0, 0, 0},
                                {0, 0, 1},
                                -1,
                                {}},
                      ShapeCase{"capsule_side",
                                [](GameObject& o) {
                                  o.transform().SetPosition({0, 0, 5});
                                  // The height includes both caps, so the straight part runs from
                                  // y = -0.5 to 0.5. A ray at 0.4 meets it at 5 - 0.5 = 4.5, with
                                  // a level normal.
                                  o.AddComponent<CapsuleCollider>();  // r 0.5, height 2 along y
                                },
                                {0, 0.4f, 0},
                                {0, 0, 1},
                                4.5f,
                                {0, 0, -1}},
                      ShapeCase{"capsule_cap",
                                [](GameObject& o) {
                                  o.transform().SetPosition({0, 0, 0});
                                  // The top of the cap is at half the height, y = 1, so the ray
                                  // from 10 travels 9.
                                  o.AddComponent<CapsuleCollider>();
                                },
                                {0, 10, 0},
                                {0, -1, 0},
                                9,
                                {0, 1, 0}},
                      ShapeCase{"capsule_along_x_misses_above",
                                [](GameObject& o) {
                                  o.transform().SetPosition({0, 0, 5});
                                  // Lying along x, the capsule reaches up only by its radius of
                                  // 0.5, below the ray at 0.6. Left upright it would reach y = 1
                                  // and be hit.
                                  o.AddComponent<CapsuleCollider>().SetDirection(Axis::X);
                                },
                                {0, 0.6f, 0},
                                {0, 0, 1},
                                -1,
                                {}},
                      ShapeCase{
                          "box_turned_45_degrees",
                          [](GameObject& o) {
                            o.transform().SetPosition({0, 0, 5});
                            o.transform().SetEulerAngles({0, 45, 0});
                            // The edge is half a diagonal, 0.5 / sqrt(0.5) = 0.707, nearer than
                            // the centre. The face recedes at 45 degrees, so 0.2 to the side costs
                            // 0.2 more: 5 - 0.707 + 0.2 = 4.493.
                            o.AddComponent<BoxCollider>();  // an edge towards the viewer
                          },
                          // Right of the edge the ray meets the face whose normal is (s, 0, -s).
                          {0.2f, 0, 0},
                          {0, 0, 1},
                          5.2f - 0.5f / std::sqrt(0.5f),
                          {std::sqrt(0.5f), 0, -std::sqrt(0.5f)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, AColliderOnABodysChildIsReportedWithTheBody) {
  Engine engine;
  RigidBody& body = MakeBody("root", {0, 0, 0}, {1, 1, 1});
  body.SetUseGravity(false);
  // The head has a collider but no body of its own; the hit must name the head as the object and
  // the root as the body.
  GameObject& head = CreateObject("Bip01 Head", &body.transform());
  head.SetLayer(8);
  head.transform().SetLocalPosition({0, 2, 0});
  head.AddComponent<SphereCollider>().SetRadius(0.5f);
  const RaycastHit hit = physics::Raycast({0, 2, -10}, {0, 0, 1}, 100, 256);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject()->name(), "Bip01 Head");
  EXPECT_EQ(hit.rigidbody(), &body);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  // At y = 0 the ray passes under the head, which spans 1.5 to 2.5, and the root is on layer 0,
  // outside mask 256. Without the mask the root is found.
  EXPECT_EQ(NameOf(physics::Raycast({0, 0, -10}, {0, 0, 1}, 100, 256)), "nothing");
  EXPECT_EQ(NameOf(physics::Raycast({0, 0, -10}, {0, 0, 1}, 100)), "root");
}

TEST(Linecast, FindsOnlyWhatLiesOnTheSegment) {
  Engine engine;
  // One unit thick, so its faces are at z = 4.5 and 5.5. The first segment ends just short of the
  // near face, the second just past it.
  MakeBox("wall", {0, 0, 5}, {4, 4, 1}, 2);
  EXPECT_FALSE(physics::Linecast({0, 0, 0}, {0, 0, 4.4f}));
  EXPECT_EQ(NameOf(physics::Linecast({0, 0, 0}, {0, 0, 4.6f})), "wall");
  EXPECT_EQ(NameOf(physics::Linecast({0, 0, 10}, {0, 0, 0})), "wall");
  // From the other side the far face comes first: 10 - 5.5 = 4.5.
  EXPECT_NEAR(physics::Linecast({0, 0, 10}, {0, 0, 0}).distance, 4.5f, 1e-4f);
  // Allows all layers but the wall's own.
  EXPECT_FALSE(physics::Linecast({0, 0, 0}, {0, 0, 10}, ~LayerBit(2)));
}

TEST(OverlapSphere, FindsTouchingCollidersInEnableOrderOnTheMask) {
  Engine engine;
  MakeBox("box", {2, 0, 0}, {1, 1, 1}, 1);                              // face at x = 1.5
  CreateObject("ball").AddComponent<SphereCollider>().SetRadius(0.5f);  // at the origin
  BoxCollider& far = MakeBox("far", {5, 0, 0}, {1, 1, 1}, 1);
  GameObject& capsule = CreateObject("capsule");
  capsule.SetLayer(4);
  capsule.transform().SetPosition({0, 3, 0});  // lower cap bottom at y = 2
  capsule.AddComponent<CapsuleCollider>();
  auto names = [](const std::vector<Ref<Collider>>& found) {
    std::vector<std::string> out;
    for (const auto& c : found) out.push_back(c->gameObject().name());
    return out;
  };
  using V = std::vector<std::string>;
  // The sphere reaches x = 0.5 + 1.1 = 1.6, past the box's face at 1.5; with radius 0.9 it stops
  // at 1.4. The box is listed first because it was made first, though the ball is nearer.
  EXPECT_EQ(names(physics::OverlapSphere({0.5f, 0, 0}, 1.1f)), (V{"box", "ball"}));
  EXPECT_EQ(names(physics::OverlapSphere({0.5f, 0, 0}, 0.9f)), (V{"ball"}));
  // Reaches from y = -0.05 to 2.05, just enough to touch the capsule's bottom at 2.
  EXPECT_EQ(names(physics::OverlapSphere({0, 1, 0}, 1.05f)), (V{"ball", "capsule"}));
  EXPECT_EQ(names(physics::OverlapSphere({0, 1, 0}, 1.05f, LayerBit(4))), (V{"capsule"}));
  // Covers x from 2.4 to 4.8, which takes in the box's right face at 2.5 and the far box's left
  // face at 4.5.
  EXPECT_EQ(names(physics::OverlapSphere({3.6f, 0, 0}, 1.2f, LayerBit(1))), (V{"box", "far"}));
  far.SetEnabled(false);
  EXPECT_EQ(names(physics::OverlapSphere({3.6f, 0, 0}, 1.2f, LayerBit(1))), (V{"box"}));
}

TEST(Collider, BoundsFollowTheShapeInTheWorld) {
  Engine engine;
  BoxCollider& box = MakeBox("box", {1, 2, 3}, {2, 4, 6});
  Bounds b = box.bounds();
  EXPECT_NEAR(glm::length(b.center - Vec3(1, 2, 3)), 0, 1e-5f);
  // Extents are half sizes, so a box of (2, 4, 6) gives (1, 2, 3).
  EXPECT_NEAR(glm::length(b.extents - Vec3(1, 2, 3)), 0, 1e-5f);
  box.transform().SetEulerAngles({0, 90, 0});  // x and z swap
  b = box.bounds();
  EXPECT_NEAR(glm::length(b.extents - Vec3(3, 2, 1)), 0, 1e-4f);
  box.SetEnabled(false);
  // A disabled collider reports extents of exactly zero, not its last known bounds.
  EXPECT_EQ(box.bounds().extents, Vec3(0));
}

}  // namespace
}  // namespace ep
