// Vector math for the game: GLM types under our own names.
#pragma once

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ep {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// Euler angles in degrees, applied z first, then x, then y (R = Ry * Rx * Rz).
Quat QuatFromEuler(Vec3 degrees);
// Inverse of QuatFromEuler; each angle in [0, 360).
Vec3 EulerFromQuat(const Quat& q);

inline float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace ep
