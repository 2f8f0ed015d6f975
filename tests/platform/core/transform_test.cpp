/*
 * Checks rotations, parenting, child order and component search against values worked out by hand.
 * The rotation tests need no engine; the others make one first, because objects are created in its
 * world. Angles are in degrees, and a yaw of 90 turns forward (z) to the right (x), which the
 * expected positions below build on.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/objects.h"

namespace {

// Compares each axis on its own, since rotations leave small rounding errors that an exact
// comparison would trip over.
void ExpectNear(ep::Vec3 a, ep::Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

// Rotations worked by hand with R = Ry * Rx * Rz (z applied first).
TEST(Euler, RotatesVectorsAsHandComputed) {
  struct Case {
    ep::Vec3 euler, in, out;
  };
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw turns forward to the right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch turns forward down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll turns right to up
      {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  // x then y: up -> forward -> right
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // z then y: right -> up, y keeps it up
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // z then x: right -> up -> forward
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(ep::QuatFromEuler(c.euler) * c.in, c.out);
  }
}

TEST(Euler, ReadsBackWhatWasSet) {
  // 350 must come back as 350 and not as -10, although both are the same rotation.
  const ep::Vec3 angles[] = {{10, 20, 30}, {0, 180, 0}, {350, 45, 5}, {80, 270, 120}, {0, 0, 0}};
  for (ep::Vec3 a : angles) {
    SCOPED_TRACE(testing::Message() << a.x << "," << a.y << "," << a.z);
    const ep::Vec3 back = ep::EulerFromQuat(ep::QuatFromEuler(a));
    // Same rotation, and here also the same angles since |x| < 90.
    ExpectNear(ep::QuatFromEuler(back) * ep::Vec3(0.3f, 0.5f, 0.8f),
               ep::QuatFromEuler(a) * ep::Vec3(0.3f, 0.5f, 0.8f));
    // Wider than the default because these are degrees, where the rounding error is larger than in
    // vectors of about unit length.
    ExpectNear(back, a, 1e-2f);
  }
}

TEST(Transform, ParentingKeepsWorldPoseOrLocalValues) {
  ep::Engine engine;
  auto& parent = ep::CreateObject("p");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  auto& child = ep::CreateObject("c");
  child.transform().SetPosition({10, 0, 2});

  // Passing true keeps the place in the world, so the local values have to change to make up for
  // the parent.
  child.transform().SetParent(&parent.transform(), true);
  ExpectNear(child.transform().position(), {10, 0, 2});
  // The offset in the world is (0, 0, 2). Undoing the parent's yaw gives (-2, 0, 0), and dividing
  // by its scale of 2 gives (-1, 0, 0).
  ExpectNear(child.transform().localPosition(),
             {-1, 0, 0});  // 2 ahead in world = -x locally, halved
  ExpectNear(child.transform().lossyScale(), {1, 1, 1});

  auto& other = ep::CreateObject("o");
  other.transform().SetLocalPosition({0, 0, 1});
  other.transform().SetParent(&parent.transform(), false);
  ExpectNear(other.transform().localPosition(), {0, 0, 1});
  // With false the local values stay and the world place follows: (0, 0, 1) doubled is (0, 0, 2),
  // the yaw turns it to (2, 0, 0), and the parent adds 10.
  ExpectNear(other.transform().position(), {12, 0, 0});
}

TEST(Transform, TranslateMovesAlongOwnAxesByDefault) {
  ep::Engine engine;
  auto& o = ep::CreateObject("o");
  o.transform().SetEulerAngles({0, 90, 0});
  // The object's own forward points along the world's x after the yaw, so x grows here, while the
  // same step in world space below adds to z.
  o.transform().Translate({0, 0, 1});
  ExpectNear(o.transform().position(), {1, 0, 0});
  o.transform().Translate({0, 0, 1}, ep::Space::World);
  ExpectNear(o.transform().position(), {1, 0, 1});
}

TEST(Transform, ChildOrderAndFindByPath) {
  ep::Engine engine;
  auto& root = ep::CreateObject("root");
  auto& a = ep::CreateObject("a", &root.transform());
  auto& b = ep::CreateObject("b", &root.transform());
  ep::CreateObject("deep", &b.transform()).SetActive(false);
  EXPECT_EQ(&root.transform().GetChild(0), &a.transform());
  // Moving b to the front pushes a back to index 1.
  b.transform().SetSiblingIndex(0);
  EXPECT_EQ(&root.transform().GetChild(0), &b.transform());
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
  ASSERT_NE(root.transform().Find("b/deep"), nullptr) << "inactive children are found";
  EXPECT_EQ(root.transform().Find("a/deep"), nullptr);
  EXPECT_EQ(ep::FindObject("deep"), nullptr) << "but a scene-wide find sees only active ones";
}

TEST(GameObject, FindsComponentsOnItselfChildrenAndParents) {
  ep::Engine engine;
  struct Marker : ep::Component {};
  struct Other : ep::Component {};
  auto& root = ep::CreateObject("root");
  auto& mid = ep::CreateObject("mid", &root.transform());
  auto& leaf = ep::CreateObject("leaf", &mid.transform());
  auto& m = leaf.AddComponent<Marker>();
  root.AddComponent<Other>();
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &m);
  EXPECT_EQ(leaf.GetComponentInParent<Other>(), root.GetComponent<Other>());
  EXPECT_EQ(mid.GetComponent<Marker>(), nullptr);
  // Switching off the middle object hides the leaf's component as well, though the leaf itself was
  // never switched off.
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  // Passing true includes inactive objects in the search.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &m);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 1u);
}
