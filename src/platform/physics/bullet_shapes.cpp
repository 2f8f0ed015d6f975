/*
 * Measures a collider in world units and builds the matching Bullet shape. SizeOf applies the
 * object's scale and clamps the result, MakeShape builds from those numbers alone, and SameAs
 * tells the sync whether the shape it already has still fits.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_types.h"

namespace ep::detail {
namespace {
constexpr float kMinDim = 1e-4f;

int Index(Axis a) {
  return a == Axis::X ? 0 : (a == Axis::Y ? 1 : 2);
}
}  // namespace

bool ShapeSize::SameAs(const ShapeSize& o) const {
  if (kind != o.kind || axis != o.axis) return false;
  // The tolerance grows with the size: with a largest dimension of 9 it is 1e-6 * (1 + 9) = 1e-5.
  const Vec3 d = glm::abs(dims - o.dims);
  return std::max({d.x, d.y, d.z}) <= 1e-6f * (1 + std::max({dims.x, dims.y, dims.z}));
}

ShapeSize SizeOf(const Collider& collider) {
  const Vec3 s = glm::abs(collider.transform().lossyScale());
  ShapeSize out;
  out.kind = collider.shape();
  switch (out.kind) {
    case Collider::Shape::Box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      out.dims = glm::max(glm::abs(box.size()) * s, Vec3(kMinDim)) * 0.5f;
      break;
    }
    case Collider::Shape::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(collider);
      out.dims = {std::max(std::abs(sphere.radius()) * std::max({s.x, s.y, s.z}), kMinDim), 0, 0};
      break;
    }
    case Collider::Shape::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      out.axis = capsule.direction();
      const int a = Index(out.axis);
      // The larger of the two cross scales sets the radius. With radius 0.5, height 2, axis Y and
      // scale (1, 3, 2), the radius becomes 1 and the height 6.
      const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
      const float r = std::max(std::abs(capsule.radius()) * across, kMinDim);
      // Height is held at two radii or more, so the length between the caps in MakeShape does not
      // go negative.
      out.dims = {r, std::max(std::abs(capsule.height()) * s[a], 2 * r), 0};
      break;
    }
  }
  return out;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeSize& size) {
  switch (size.kind) {
    case Collider::Shape::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(size.dims));
      // Bullet keeps the margin inside the box; thin boxes need a thinner one.
      const float smallest = std::min({size.dims.x, size.dims.y, size.dims.z});
      // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 up it stays at 0.04.
      box->setMargin(std::min(0.04f, 0.2f * smallest));
      return box;
    }
    case Collider::Shape::Sphere:
      return std::make_unique<btSphereShape>(size.dims.x);
    case Collider::Shape::Capsule: {
      const float r = size.dims.x, between = size.dims.y - 2 * r;
      switch (size.axis) {
        case Axis::X:
          return std::make_unique<btCapsuleShapeX>(r, between);
        case Axis::Y:
          return std::make_unique<btCapsuleShape>(r, between);
        case Axis::Z:
          return std::make_unique<btCapsuleShapeZ>(r, between);
      }
    }
  }
  return std::make_unique<btSphereShape>(kMinDim);
}

}  // namespace ep::detail
