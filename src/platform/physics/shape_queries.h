// Exact ray and sphere tests against one collider shape placed in the world. The
// queries use them after the broad phase has picked the candidates.
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/physics/collider.h"

namespace ep::detail {

struct WorldShape {
  Collider::Shape kind = Collider::Shape::Box;
  Vec3 center{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 dims{0, 0, 0};  // as ShapeSize::dims
  Axis axis = Axis::Y;
};

struct ShapeHit {
  float distance = 0;
  Vec3 normal{0, 1, 0};
};

// Where a ray (unit direction) enters the shape within maxDistance. A ray that starts
// inside the shape does not hit it.
std::optional<ShapeHit> RayShape(const WorldShape& shape, Vec3 origin, Vec3 direction,
                                 float maxDistance);
bool SphereTouchesShape(const WorldShape& shape, Vec3 center, float radius);
Bounds ShapeBounds(const WorldShape& shape);

}  // namespace ep::detail
