#include "platform/render/mesh_lod.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/camera.h"

namespace ep {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr std::array<PrimitiveType, 4> kRound{PrimitiveType::Sphere, PrimitiveType::Capsule,
                                              PrimitiveType::Cylinder, PrimitiveType::Cone};

// The levels of one round primitive, built when first asked for; level 0 is the shared
// primitive itself.
const std::shared_ptr<const Mesh>& Level(PrimitiveType type, size_t level) {
  static std::array<std::array<std::shared_ptr<const Mesh>, kLodSegments.size()>, 7> cache;
  auto& slot = cache[static_cast<size_t>(type)][level];
  if (!slot)
    slot = level == 0 ? SharedPrimitive(type)
                      : std::make_shared<const Mesh>(BuildPrimitive(type, kLodSegments[level]));
  return slot;
}

}  // namespace

float OutlineErrorPixels(float radiusPixels, int segments) {
  return radiusPixels * (1 - std::cos(kPi / static_cast<float>(segments)));
}

int LodSegmentsFor(float radiusPixels) {
  if (!(radiusPixels >= 0) || !std::isfinite(radiusPixels)) return kLodSegments.front();
  for (size_t i = kLodSegments.size(); i-- > 1;)
    if (OutlineErrorPixels(radiusPixels, kLodSegments[i]) <= kLodTolerancePixels)
      return kLodSegments[i];
  return kLodSegments.front();
}

float PixelsPerUnit(const Camera& camera, Vec3 world, int pictureHeight) {
  const float halfHeight = 0.5f * static_cast<float>(pictureHeight);
  const float focal = std::abs(camera.projectionMatrix()[1][1]);
  if (camera.orthographic) return halfHeight * focal;
  const Vec3 inView(camera.viewMatrix() * Vec4(world, 1));
  // Too near (or behind) to judge: the full mesh.
  if (inView.z <= std::max(camera.nearClip, 1e-4f)) return std::numeric_limits<float>::infinity();
  // Off the axis a round shape stretches away from the centre by 1 / cos of its angle.
  const float stretch = glm::length(inView) / inView.z;
  return halfHeight * focal * stretch / inView.z;
}

const std::shared_ptr<const Mesh>& LodMesh(const std::shared_ptr<const Mesh>& mesh,
                                           const Mat4& model, float pixelsPerUnit) {
  const auto round = std::find_if(kRound.begin(), kRound.end(),
                                  [&](PrimitiveType t) { return SharedPrimitive(t) == mesh; });
  if (round == kRound.end() || !std::isfinite(pixelsPerUnit)) return mesh;
  // The round primitives are 0.5 in radius; the segments run around y.
  const float rx = glm::length(Vec3(model[0])), ry = glm::length(Vec3(model[1])),
              rz = glm::length(Vec3(model[2]));
  // A sphere's rings and a capsule's caps turn in the same steps as the segments, so their
  // outline in every direction counts; cylinders and cones are straight along y.
  const bool curvedAlongY = *round == PrimitiveType::Sphere || *round == PrimitiveType::Capsule;
  const float radius = 0.5f * pixelsPerUnit * std::max({rx, rz, curvedAlongY ? ry : 0.0f});
  const int segments = LodSegmentsFor(radius);
  const size_t level = static_cast<size_t>(
      std::find(kLodSegments.begin(), kLodSegments.end(), segments) - kLodSegments.begin());
  return Level(*round, level);
}

}  // namespace ep
