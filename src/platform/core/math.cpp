#include "platform/core/math.h"

#include <cmath>

namespace ep {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

float Wrap360(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 360.0f - 1e-4f) w = 0;  // keep 359.99995 from showing for 0
  return w;
}

}  // namespace

Quat QuatFromEuler(Vec3 d) {
  const Quat qx = glm::angleAxis(d.x * kDegToRad, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(d.y * kDegToRad, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(d.z * kDegToRad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& q) {
  // R = Ry * Rx * Rz. Row/column terms of that product:
  //   m12 = -sin(x), m02 = cos(x) sin(y), m22 = cos(x) cos(y),
  //   m10 = cos(x) sin(z), m11 = cos(x) cos(z).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  const float sx = -at(1, 2);
  float x, y, z;
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Gimbal lock: fold z into y.
    x = sx > 0 ? 1.5707963f : -1.5707963f;
    z = 0;
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  return {Wrap360(x / kDegToRad), Wrap360(y / kDegToRad), Wrap360(z / kDegToRad)};
}

}  // namespace ep
