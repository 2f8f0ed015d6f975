/*
 * Checks the meshes that BuildPrimitive makes for size, centring and winding, and how bounds and
 * appended meshes come through a transform. The parameterised tests run once for each listed
 * primitive with its expected extents, while the two plain tests start from the cube. Winding is
 * judged in the same way in both places: the cross product of two edges, taken in index order,
 * must point against the stored vertex normals.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh.h"
#include "platform/render/primitives.h"

namespace {

struct PrimitiveCase {
  ep::PrimitiveType type;
  ep::Vec3 size;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasTheDocumentedSize) {
  const ep::Bounds b = ep::BuildPrimitive(GetParam().type).bounds();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.size()[i], GetParam().size[i], 1e-4f) << "axis " << i;
  EXPECT_NEAR(glm::length(b.center), 0, 1e-4f);
}

TEST_P(PrimitiveTest, EveryTriangleFacesOutward) {
  // Front faces run counter-clockwise on screen; in our left-handed space that makes
  // the right-handed cross product point against the outward normal.
  const ep::Mesh m = ep::BuildPrimitive(GetParam().type);
  // An empty mesh would pass the loop without one triangle being tested, and the loop reads three
  // indices at a time, so both conditions are asserted first.
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const auto &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
               &c = m.vertices[m.indices[i + 2]];
    const ep::Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle whose corners coincide or lie in line has no area. Its cross product is about
    // zero and gives no direction to test, so the strict comparison below would fail on it.
    if (glm::length(face) < 1e-9f) continue;
    EXPECT_LT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
    // Outward: the normal points away from the centre (all primitives are convex).
    const ep::Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
    // These two are flat and centred on the origin, so a centroid lies in the same plane as the
    // origin and its dot product with the normal is about 0, not above it.
    if (GetParam().type != ep::PrimitiveType::Plane && GetParam().type != ep::PrimitiveType::Quad) {
      EXPECT_GT(glm::dot(a.normal + b.normal + c.normal, centroid), 0) << "triangle " << i / 3;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{ep::PrimitiveType::Sphere, {1, 1, 1}},
                                           PrimitiveCase{ep::PrimitiveType::Capsule, {1, 2, 1}},
                                           PrimitiveCase{ep::PrimitiveType::Cylinder, {1, 2, 1}},
                                           PrimitiveCase{ep::PrimitiveType::Cube, {1, 1, 1}},
                                           PrimitiveCase{ep::PrimitiveType::Plane, {10, 0, 10}},
                                           PrimitiveCase{ep::PrimitiveType::Quad, {1, 1, 0}},
                                           PrimitiveCase{ep::PrimitiveType::Cone, {1, 1, 1}}),
                         [](const auto& info) {
                           return std::string(ep::PrimitiveName(info.param.type));
                         });

TEST(Bounds, FollowARotatedAndScaledBox) {
  const ep::Bounds unit = ep::BuildPrimitive(ep::PrimitiveType::Cube).bounds();
  ep::Mat4 m = glm::translate(ep::Mat4(1), ep::Vec3(3, 0, 0));
  // The rightmost factor acts first: scale, then turn, then move. Scaling after the turn would
  // skew the box and give an x span of 2 * sqrt(2), not 3 / sqrt(2).
  m = m * glm::mat4_cast(ep::QuatFromEuler({0, 0, 45})) *
      glm::scale(ep::Mat4(1), ep::Vec3(2, 1, 1));
  const ep::Bounds b = unit.Transformed(m);
  EXPECT_NEAR(b.center.x, 3, 1e-5f);
  // A 2 x 1 box turned 45 degrees spans (2 + 1) / sqrt(2) in x and y.
  EXPECT_NEAR(b.size().x, 3 / std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(b.size().y, 3 / std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(b.size().z, 1, 1e-5f);
}

TEST(MeshAppend, MirroredPlacementKeepsFacesOutward) {
  ep::Mesh m;
  // A mirror has a negative determinant, so moving the vertices alone would reverse each
  // triangle's winding. The check below holds only if Append makes up for that.
  m.Append(ep::BuildPrimitive(ep::PrimitiveType::Cube),
           glm::scale(ep::Mat4(1), ep::Vec3(-1, 1, 1)));
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const auto &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
               &c = m.vertices[m.indices[i + 2]];
    EXPECT_LT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0);
  }
}

}  // namespace
