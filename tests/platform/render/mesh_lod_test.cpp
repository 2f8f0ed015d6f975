// Coarser round primitives for parts small on screen: the level chosen for a size, the
// shape each level keeps, and how large a world unit shows through a camera.
#include "platform/render/mesh_lod.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/primitives.h"

namespace ep {
namespace {

struct SegmentCase {
  float radiusPixels;
  int segments;
};

TEST(LodSegments, TheFewestThatKeepTheOutlineWithinTheTolerance) {
  // The limits at a 0.35 px tolerance: 8 segments up to 4.6 px, 12 to 10.3, 16 to 18.2,
  // 24 to 40.9; larger keeps the full 32.
  const SegmentCase cases[] = {{0, 8},      {1, 8},      {4.5f, 8},   {4.7f, 12},
                               {10.2f, 12}, {10.4f, 16}, {18.1f, 16}, {18.4f, 24},
                               {40.8f, 24}, {41.1f, 32}, {120, 32},   {5000, 32}};
  // The sizes come in pairs around each limit. With 8 segments the error is about 0.0761 of the
  // radius: 0.343 px at 4.5, still within 0.35, but 0.358 at 4.7, so 12 are needed.
  for (const SegmentCase& c : cases) {
    const int n = LodSegmentsFor(c.radiusPixels);
    EXPECT_EQ(n, c.segments) << c.radiusPixels << " px";
    // The full count is exempt because there is nothing finer to turn to: at 120 px its 32
    // segments miss the circle by about 0.58 px, over the tolerance.
    if (n != kPrimitiveSegments) {
      EXPECT_LE(OutlineErrorPixels(c.radiusPixels, n), kLodTolerancePixels) << c.radiusPixels;
    }
  }
}

// Infinity does come up: PixelsPerUnit gives it for a point at or behind the eye. Falling back to
// the full mesh costs triangles but never shows a coarse outline.
TEST(LodSegments, SizesThatCannotBeJudgedKeepTheFullMesh) {
  for (float r :
       {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), -3.0f})
    EXPECT_EQ(LodSegmentsFor(r), kPrimitiveSegments) << r;
}

TEST(LodSegments, OutlineErrorIsTheSagittaOfOneSegment) {
  // A square (4 segments) in a circle of radius 10: the edge's middle lies 10 - 10/sqrt(2) in.
  EXPECT_NEAR(OutlineErrorPixels(10, 4), 10 - 10 / std::sqrt(2.0f), 1e-4f);
  // The general form is r * (1 - cos(pi / n)); six segments at radius 10 give about 1.34.
  EXPECT_NEAR(OutlineErrorPixels(10, 6), 10 - 10 * std::cos(3.14159265f / 6), 1e-4f);
}

struct LevelCase {
  PrimitiveType type;
  int segments;
};

class CoarsePrimitive : public ::testing::TestWithParam<LevelCase> {};

// A coarse mesh may stand in for the full one only if it fills the same box, stays on the same
// surface and keeps its winding. Each of the three is checked below, for every level listed in the
// instantiation.
TEST_P(CoarsePrimitive, KeepsTheBoundsAndLiesOnTheFullShape) {
  const auto [type, segments] = GetParam();
  const Mesh full = BuildPrimitive(type), coarse = BuildPrimitive(type, segments);
  ASSERT_FALSE(coarse.indices.empty());
  EXPECT_LT(coarse.indices.size(), full.indices.size());
  const Bounds a = full.bounds(), b = coarse.bounds();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(b.min()[i], a.min()[i], 1e-5f) << "axis " << i;
    EXPECT_NEAR(b.max()[i], a.max()[i], 1e-5f) << "axis " << i;
  }
  // Every corner sits on the full shape's surface, so the coarse outline lies inside it.
  for (const Vertex& v : coarse.vertices) {
    const Vec3 p = v.position;
    const float radial = std::hypot(p.x, p.z);
    switch (type) {
      case PrimitiveType::Sphere:
        EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
        break;
      case PrimitiveType::Capsule: {
        // A capsule is all points 0.5 from the segment between y = -0.5 and 0.5, so the height is
        // clamped to that segment first. The top, y = 1, clamps to 0.5 and is 0.5 away.
        const float capCentre = std::clamp(p.y, -0.5f, 0.5f);
        EXPECT_NEAR(std::hypot(radial, p.y - capCentre), 0.5f, 1e-5f);
        break;
      }
      case PrimitiveType::Cylinder:
        // Either test is enough: side corners have radius 0.5, while a cap's centre has radius 0
        // and passes only by its height of 1 or -1.
        EXPECT_TRUE(std::abs(radial - 0.5f) < 1e-5f || std::abs(std::abs(p.y) - 1) < 1e-5f);
        break;
      default:  // cone: the side runs from the base's rim to the tip; the base's centre
        // The base's centre is left out since it has radius 0 where the side's formula gives 0.5.
        // On the side the radius shrinks from 0.5 at y = -0.5 through 0.25 at y = 0 to nothing at
        // the tip.
        if (radial > 1e-5f || std::abs(p.y + 0.5f) > 1e-5f) {
          EXPECT_NEAR(radial, 0.5f * (0.5f - p.y), 1e-5f);
        }
        break;
    }
  }
  // Every triangle still faces outward.
  for (size_t i = 0; i < coarse.indices.size(); i += 3) {
    const Vec3 pa = coarse.vertices[coarse.indices[i]].position,
               pb = coarse.vertices[coarse.indices[i + 1]].position,
               pc = coarse.vertices[coarse.indices[i + 2]].position;
    const Vec3 face = glm::cross(pb - pa, pc - pa);
    // Triangles with no area, such as those with two corners meeting in one point, have no
    // direction to check.
    if (glm::length(face) < 1e-9f) continue;
    // The origin lies inside all four convex shapes, so a triangle's middle, taken as a vector,
    // points outward. The winding used here makes the cross product point inward, hence a negative
    // dot product for a front that faces out.
    EXPECT_LT(glm::dot(face, (pa + pb + pc) / 3.0f), 0) << "triangle " << i / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CoarsePrimitive,
    ::testing::Values(LevelCase{PrimitiveType::Sphere, 8}, LevelCase{PrimitiveType::Sphere, 16},
                      LevelCase{PrimitiveType::Capsule, 8}, LevelCase{PrimitiveType::Capsule, 24},
                      LevelCase{PrimitiveType::Cylinder, 8}, LevelCase{PrimitiveType::Cylinder, 12},
                      LevelCase{PrimitiveType::Cone, 8}, LevelCase{PrimitiveType::Cone, 16}),
    [](const auto& info) {
      // Each shape is listed at two levels, so the segment count is needed to keep the test names
      // unique.
      return std::string(PrimitiveName(info.param.type)) + std::to_string(info.param.segments);
    });

struct ChoiceCase {
  const char* name;
  PrimitiveType type;
  Vec3 scale;
  float pixelsPerUnit;
  int segments;  // of the mesh drawn; 0: the full shared mesh itself
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChoiceCase; failures then print the case's name instead of its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << c.name;
}

class LodChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Which axes count depends on the shape. The whisker's 3 in y would be 150 px, but a cylinder is
// straight along y, so its 1 px radius decides and gives 8 segments. The capsule of the same scale
// is curved in y too and keeps the full mesh. The stripe's largest half extent is 0.3 * 100 / 2 =
// 15 px, which gives 16.
TEST_P(LodChoice, PicksTheLevelForTheLargestCurvedExtent) {
  const ChoiceCase& c = GetParam();
  // The rotation and translation make sure the scale is recovered from the whole matrix: once
  // turned, its diagonal no longer holds the scale.
  const Mat4 model = glm::translate(Mat4(1), Vec3(1, 2, 3)) *
                     glm::mat4_cast(QuatFromEuler({20, 30, 0})) * glm::scale(Mat4(1), c.scale);
  const auto& shared = SharedPrimitive(c.type);
  const auto& drawn = LodMesh(shared, model, c.pixelsPerUnit);
  if (c.segments == 0) {
    EXPECT_EQ(drawn, shared);
    return;
  }
  ASSERT_NE(drawn, shared);
  // The level is recognised by comparing indices with a mesh freshly built at the expected segment
  // count.
  EXPECT_EQ(drawn->indices, BuildPrimitive(c.type, c.segments).indices);
  // This compares pointers: a second request must return the same mesh object, not an equal one
  // built again.
  EXPECT_EQ(LodMesh(shared, model, c.pixelsPerUnit), drawn) << "one copy per level";
}

// Radii in pixels are half the scale times the pixels per unit.
INSTANTIATE_TEST_SUITE_P(
    Cases, LodChoice,
    ::testing::Values(
        ChoiceCase{"big_sphere", PrimitiveType::Sphere, {2, 2, 2}, 100, 0},
        ChoiceCase{"glint", PrimitiveType::Sphere, {0.05f, 0.05f, 0.02f}, 100, 8},
        ChoiceCase{"stripe_tall_in_y", PrimitiveType::Sphere, {0.1f, 0.3f, 0.08f}, 100, 16},
        ChoiceCase{"whisker", PrimitiveType::Cylinder, {0.02f, 3, 0.02f}, 100, 8},
        ChoiceCase{
            "long_capsule_keeps_its_caps", PrimitiveType::Capsule, {0.02f, 3, 0.02f}, 100, 0},
        ChoiceCase{"small_capsule", PrimitiveType::Capsule, {0.25f, 0.15f, 0.2f}, 100, 16},
        ChoiceCase{"ear_cone", PrimitiveType::Cone, {0.5f, 0.9f, 0.1f}, 100, 24},
        ChoiceCase{"cube_stays", PrimitiveType::Cube, {0.01f, 0.01f, 0.01f}, 100, 0},
        ChoiceCase{"not_judged",
                   PrimitiveType::Sphere,
                   {0.01f, 0.01f, 0.01f},
                   std::numeric_limits<float>::infinity(),
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

// The shape equals the shared sphere and at half a pixel of radius would get 8 segments, so it is
// being the shared object, not looking like it, that allows a swap.
TEST(LodChoice, MeshesOfTheirOwnAreDrawnAsTheyAre) {
  const auto own = std::make_shared<const Mesh>(BuildPrimitive(PrimitiveType::Sphere));
  EXPECT_EQ(LodMesh(own, glm::scale(Mat4(1), Vec3(0.01f)), 100), own);
}

class PixelsPerUnitTest : public ::testing::Test {
 protected:
  Camera& MakeCamera(bool orthographic, Vec3 position, Vec3 euler) {
    GameObject& o = CreateObject("cam");
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    Camera& cam = o.AddComponent<Camera>();
    cam.orthographic = orthographic;
    return cam;
  }
  // The most pixels a short step from `p` in any direction covers, per world unit.
  static float MeasuredPixelsPerUnit(const Camera& cam, Vec3 p) {
    const Vec3 at = cam.WorldToScreenPoint(p);
    float most = 0;
    // Six directions are only a sample, so the result can fall a little short of the true maximum.
    // The diagonals matter off the axis, where the stretch is not along one world axis.
    for (Vec3 d : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1), glm::normalize(Vec3(1, 1, 0)),
                   glm::normalize(Vec3(1, -1, 1)), glm::normalize(Vec3(0, 1, -1))}) {
      constexpr float kStep = 1e-3f;
      const Vec3 s = cam.WorldToScreenPoint(p + d * kStep);
      // Only x and y are pixels; the depth in the third component is dropped before the length is
      // taken.
      most = std::max(most, glm::length(Vec2(s - at)) / kStep);
    }
    return most;
  }
  Engine engine;
};

TEST_F(PixelsPerUnitTest, CoversTheLargestStretchOfThePerspectivePicture) {
  Camera& cam = MakeCamera(false, {1, 2, -10}, {10, -15, 0});
  const Transform& t = cam.transform();
  // The estimate is given the screen's own height, so that it can be compared with
  // WorldToScreenPoint's pixels.
  const int height = Screen::height();
  // On the axis, then towards the picture's corner where the stretch is largest.
  for (Vec3 local : {Vec3(0, 0, 8), Vec3(1, 1, 4), Vec3(-2.5f, 4, 8), Vec3(2.6f, -4.6f, 8)}) {
    const Vec3 p = t.position() + t.rotation() * local;
    const float expected = MeasuredPixelsPerUnit(cam, p);
    const float got = PixelsPerUnit(cam, p, height);
    // The two bounds are uneven on purpose: an estimate too low would pick a mesh whose corners
    // show, while one too high only draws more triangles than needed.
    EXPECT_GE(got, expected * 0.99f) << local.x << "," << local.y << "," << local.z;
    EXPECT_LE(got, expected * 1.25f) << local.x << "," << local.y << "," << local.z;
  }
}

TEST_F(PixelsPerUnitTest, OrthographicIsTheSameEverywhereAndFollowsThePictureHeight) {
  Camera& cam = MakeCamera(true, {0, 0, -10}, {0, 0, 0});
  cam.orthographicSize = 5;
  // orthographicSize is half the height seen, so 5 spans 10 units: 960 / 10 = 96 pixels each, and
  // 48 at half the picture height. Depth and sideways offset play no part.
  EXPECT_NEAR(PixelsPerUnit(cam, {0, 0, 0}, 960), 96, 1e-3f);
  EXPECT_NEAR(PixelsPerUnit(cam, {3, -4, 50}, 960), 96, 1e-3f);
  EXPECT_NEAR(PixelsPerUnit(cam, {0, 0, 0}, 480), 48, 1e-3f);
}

// The camera looks along +z from z = -10. Infinity for points it cannot project makes
// LodSegmentsFor keep the full mesh, whereas a plain number could wrongly choose a coarse one.
TEST_F(PixelsPerUnitTest, PointsNotInFrontCannotBeJudged) {
  Camera& cam = MakeCamera(false, {0, 0, -10}, {0, 0, 0});
  EXPECT_TRUE(std::isinf(PixelsPerUnit(cam, {0, 0, -20}, 960)));  // behind
  EXPECT_TRUE(std::isinf(PixelsPerUnit(cam, {0, 0, -10}, 960)));  // at the eye
  EXPECT_TRUE(std::isfinite(PixelsPerUnit(cam, {0, 0, 0}, 960)));
}

}  // namespace
}  // namespace ep
