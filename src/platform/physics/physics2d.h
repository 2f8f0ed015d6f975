// 2D queries against the 2D colliders of the running scene (synced with their objects
// first). Triggers are found like any other collider; disabled colliders and colliders
// of inactive objects never are.
#pragma once

#include <limits>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/layers.h"

namespace ep {

class GameObject;
class RigidBody2D;
class Transform;

// The closest 2D hit; reads as false when nothing was hit.
struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vec2 point{0, 0};
  Vec2 normal{0, 0};
  float distance = 0;
  float fraction = 0;  // distance / the cast's length

  explicit operator bool() const { return static_cast<bool>(collider); }
  GameObject* gameObject() const;
  Transform* transform() const;
  RigidBody2D* rigidbody() const;
};

namespace physics2d {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The closest collider along the ray whose depth lies in [minDepth, maxDepth]. A ray
// that starts inside a collider hits it at distance 0, so a zero direction finds what
// lies under the origin.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                     LayerMask mask = kAllLayers, float minDepth = -kInfinity,
                     float maxDepth = kInfinity);

Vec2 gravity();
void SetGravity(Vec2 gravity);  // (0, -9.81) by default

}  // namespace physics2d
}  // namespace ep
