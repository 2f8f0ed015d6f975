// 3D colliders on scene objects: box, sphere and capsule. A collider is on its object's
// layer, follows its object's transform (position, rotation and scale), and takes part
// in the simulation and in queries while it is enabled on an active object. Colliders on
// an object with a RigidBody, or below one, move with that body; the others are static.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include "platform/core/bounds.h"

namespace ep {

class RigidBody;
namespace detail {
struct ColliderProxy;
}

enum class Axis { X, Y, Z };

class Collider : public Component {
 public:
  enum class Shape { Box, Sphere, Capsule };
  virtual Shape shape() const = 0;

  // A trigger reports overlaps (OnTriggerEnter/Exit) and pushes nothing.
  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape's centre in the object's local space.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 center);

  int layer() const;
  // World bounds; empty (zero size at the origin) while the collider is not in use.
  Bounds bounds() const;
  // World position of the shape's centre.
  Vec3 worldCenter() const;
  // The body it moves with: the nearest RigidBody on its object or above; null if static.
  RigidBody* attachedRigidbody() const;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  detail::ColliderProxy* proxy_ = nullptr;
  Vec3 center_{0, 0, 0};
  bool trigger_ = false;
};

class BoxCollider final : public Collider {
 public:
  Shape shape() const override { return Shape::Box; }
  Vec3 size() const { return size_; }
  void SetSize(Vec3 size);

 private:
  Vec3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
 public:
  Shape shape() const override { return Shape::Sphere; }
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  Shape shape() const override { return Shape::Capsule; }
  float radius() const { return radius_; }
  void SetRadius(float radius);
  // End to end, both caps included; never less than the diameter.
  float height() const { return height_; }
  void SetHeight(float height);
  Axis direction() const { return direction_; }
  void SetDirection(Axis axis);

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  Axis direction_ = Axis::Y;
};

}  // namespace ep
