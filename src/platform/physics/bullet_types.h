// Conversions between our math types and Bullet's, and the per-collider and per-body
// records the 3D physics service keeps. Only physics .cpp files include this.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shape_queries.h"

namespace ep {

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(Vec3 position, Quat rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

namespace detail {

// A collider's shape in world units (its object's scale applied).
struct ShapeSize {
  Collider::Shape kind = Collider::Shape::Box;
  Vec3 dims{0, 0, 0};  // box: half extents; sphere: (r, 0, 0); capsule: (r, height, 0)
  Axis axis = Axis::Y;
  bool SameAs(const ShapeSize& o) const;
};

ShapeSize SizeOf(const Collider& collider);
std::unique_ptr<btCollisionShape> MakeShape(const ShapeSize& size);

// What a btCollisionObject's user index says it stands for.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct BodyProxy;

struct ColliderProxy {
  Collider* collider = nullptr;
  uint64_t order = 0;           // enable order: fixes the order of results and events
  BodyProxy* owner = nullptr;   // the nearest body (triggers have one too)
  BodyProxy* member = nullptr;  // the body whose compound holds this shape
  std::unique_ptr<btCollisionShape> shape;
  ShapeSize size;
  std::unique_ptr<btCollisionObject> object;  // own object: static colliders and triggers
  bool inWorld = false;
  btTransform local = btTransform::getIdentity();  // pose in the member body's frame
  int childIndex = -1;
  Vec3 center{0, 0, 0};  // world pose of the shape at the last sync
  Quat rotation{1, 0, 0, 0};
  uint64_t syncedVersion = 0;
  bool stale = true;  // refresh at the next sync whatever the transform says

  WorldShape worldShape() const { return {size.kind, center, rotation, size.dims, size.axis}; }
};

struct BodyProxy {
  RigidBody* body = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rb;
  std::vector<ColliderProxy*> members;
  uint64_t syncedVersion = 0;
  bool rebuild = true;      // members or settings changed
  bool childMoved = false;  // a member's local pose changed
  Vec3 impactVelocity{0, 0, 0};
  bool dynamic() const { return !body->isKinematic(); }
};

}  // namespace detail
}  // namespace ep
