// 3D queries against the colliders of the running scene. Every query first brings the
// colliders up to date with their objects' transforms, so a move made by code a moment
// ago is seen. Disabled colliders and colliders of inactive objects are never found.
// Triggers are found like any other collider.
#pragma once

#include <limits>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"

namespace ep {

class GameObject;
class RigidBody;
class Transform;
struct Ray;

// The closest hit of a ray or a segment; reads as false when nothing was hit.
struct RaycastHit {
  Ref<Collider> collider;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};  // unit, out of the hit surface
  float distance = 0;    // from the ray's origin

  explicit operator bool() const { return static_cast<bool>(collider); }
  GameObject* gameObject() const;
  Transform* transform() const;
  RigidBody* rigidbody() const;
};

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

namespace physics {

// Closest hit along `direction` (any length but zero) within `maxDistance`.
RaycastHit Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                   LayerMask mask = kAllLayers);
RaycastHit Raycast(const Ray& ray, float maxDistance = kInfiniteDistance,
                   LayerMask mask = kAllLayers);
// Closest hit on the segment from start to end.
RaycastHit Linecast(Vec3 start, Vec3 end, LayerMask mask = kAllLayers);
// Every collider touching or inside the sphere, in the order they were enabled.
std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers);

Vec3 gravity();
void SetGravity(Vec3 gravity);  // (0, -9.81, 0) by default

}  // namespace physics
}  // namespace ep
