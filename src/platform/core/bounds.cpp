/*
 * Tests, grows and transforms an axis-aligned box stored as a center and half-sizes.
 */
#include "platform/core/bounds.h"

namespace ep {

bool Bounds::Contains(Vec3 p) const {
  const Vec3 d = glm::abs(p - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

void Bounds::Encapsulate(Vec3 p) {
  *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

void Bounds::Encapsulate(const Bounds& b) {
  *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
}

Bounds Bounds::Transformed(const Mat4& m) const {
  const Vec3 c(m * Vec4(center, 1));
  Vec3 e(0);
  // Absolute values stop rotated axes from cancelling: extents (2, 1, 1) turned 90 degrees about z
  // become (1, 2, 1).
  for (int col = 0; col < 3; ++col) e += glm::abs(Vec3(m[col])) * extents[col];
  return {c, e};
}

}  // namespace ep
