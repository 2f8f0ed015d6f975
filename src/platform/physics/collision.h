// What a 3D collision callback receives. It is seen from the side that receives it:
// `collider` is the other side, normals point from the other side toward this one.
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace ep {

class Collider;
class GameObject;
class RigidBody;

struct ContactPoint {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};  // unit, toward the receiving collider
  float separation = 0;  // negative while the shapes overlap
};

struct Collision {
  Ref<Collider> collider;      // the other collider
  Ref<RigidBody> rigidbody;    // the other side's body; empty for a static collider
  Ref<Collider> thisCollider;  // the receiving side's collider
  // Velocity of the other side relative to this one at the moment of impact (before
  // the contact was resolved): a body falling onto a floor gives the floor a negative y.
  Vec3 relativeVelocity{0, 0, 0};
  std::vector<ContactPoint> contacts;

  GameObject* gameObject() const;  // the other collider's object
};

}  // namespace ep
