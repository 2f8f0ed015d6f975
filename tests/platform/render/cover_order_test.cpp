// Which meshes cover each pixel at most once, and so may be drawn last-first under the
// stencil without changing the picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/cover_order.h"

namespace {

ep::Mesh Placed(ep::PrimitiveType type, const ep::Mat4& at) {
  ep::Mesh m;
  m.Append(ep::BuildPrimitive(type), at);
  return m;
}

ep::Mesh Reversed(ep::Mesh m) {
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
    std::swap(m.indices[t + 1], m.indices[t + 2]);
  return m;
}

struct CoverCase {
  std::string name;
  std::function<ep::Mesh()> mesh;
  bool coversOnce;
};

class CoversEachPixelOnce : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoversEachPixelOnce, AsItsShapeSays) {
  EXPECT_EQ(ep::CoversEachPixelOnce(GetParam().mesh()), GetParam().coversOnce);
}

const ep::Mat4 kIdentity(1);

INSTANTIATE_TEST_SUITE_P(
    Shapes, CoversEachPixelOnce,
    ::testing::Values(
        CoverCase{"Cube", [] { return ep::BuildPrimitive(ep::PrimitiveType::Cube); }, true},
        CoverCase{"CubeWoundTheOtherWay",
                  [] { return Reversed(ep::BuildPrimitive(ep::PrimitiveType::Cube)); }, true},
        CoverCase{"Quad", [] { return ep::BuildPrimitive(ep::PrimitiveType::Quad); }, true},
        CoverCase{"CoarseSphere", [] { return ep::BuildPrimitive(ep::PrimitiveType::Sphere, 6); },
                  true},
        // Too many triangles to be checked: drawn the ordinary way.
        CoverCase{"FullSphere", [] { return ep::BuildPrimitive(ep::PrimitiveType::Sphere); },
                  false},
        // Two quads one behind the other, both facing the viewer: a pixel sees both.
        CoverCase{"TwoQuadsInARow",
                  [] {
                    ep::Mesh m = ep::BuildPrimitive(ep::PrimitiveType::Quad);
                    m.Append(ep::BuildPrimitive(ep::PrimitiveType::Quad),
                             glm::translate(kIdentity, ep::Vec3(0.2f, 0, 1)));
                    return m;
                  },
                  false},
        // One plane, overlapping: convex by the planes alone, yet covered twice.
        CoverCase{"TwoQuadsOverlappingInOnePlane",
                  [] {
                    ep::Mesh m = ep::BuildPrimitive(ep::PrimitiveType::Quad);
                    m.Append(ep::BuildPrimitive(ep::PrimitiveType::Quad),
                             glm::translate(kIdentity, ep::Vec3(0.5f, 0, 0)));
                    return m;
                  },
                  false},
        // Side by side in one plane, sharing an edge: still once.
        CoverCase{"TwoQuadsSideBySide",
                  [] {
                    ep::Mesh m = ep::BuildPrimitive(ep::PrimitiveType::Quad);
                    m.Append(ep::BuildPrimitive(ep::PrimitiveType::Quad),
                             glm::translate(kIdentity, ep::Vec3(1, 0, 0)));
                    return m;
                  },
                  true},
        // An L of two cubes is not convex: from the side one cube hides part of the other.
        CoverCase{"TwoCubesInAnL",
                  [] {
                    ep::Mesh m = ep::BuildPrimitive(ep::PrimitiveType::Cube);
                    m.Append(Placed(ep::PrimitiveType::Cube, kIdentity),
                             glm::translate(kIdentity, ep::Vec3(1, 1, 0)));
                    return m;
                  },
                  false},
        CoverCase{"NoTriangles", [] { return ep::Mesh{}; }, false},
        CoverCase{"OnlyTrianglesWithoutArea",
                  [] {
                    ep::Mesh m;
                    m.vertices = {{{0, 0, 0}, {0, 0, -1}, {0, 0}},
                                  {{1, 0, 0}, {0, 0, -1}, {1, 0}},
                                  {{2, 0, 0}, {0, 0, -1}, {1, 1}}};
                    m.indices = {0, 1, 2};
                    return m;
                  },
                  false}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

}  // namespace
