// 2D colliders (box and circle) in the x/y plane. The depth of a 2D collider is its
// object's world z; 2D ray casts can filter on it. Like the 3D ones, a 2D collider is on
// its object's layer, follows its object's transform and scale, and moves with the
// nearest RigidBody2D on its object or above; without one it is static.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace ep {

class RigidBody2D;
namespace detail {
struct Collider2DProxy;
}

class Collider2D : public Component {
 public:
  enum class Shape { Box, Circle };
  virtual Shape shape() const = 0;

  // A trigger reports what enters it (OnTriggerEnter2D on both sides) and pushes nothing.
  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  // Offset of the shape's centre in the object's local x/y.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  int layer() const;
  float depth() const;       // the object's world z
  Vec3 worldCenter() const;  // the shape's centre in the world (z = depth)
  RigidBody2D* attachedRigidbody() const;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  void ShapeChanged();

 private:
  friend class Physics2DWorld;
  detail::Collider2DProxy* proxy_ = nullptr;
  Vec2 offset_{0, 0};
  bool trigger_ = false;
};

class BoxCollider2D final : public Collider2D {
 public:
  Shape shape() const override { return Shape::Box; }
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 private:
  Vec2 size_{1, 1};
};

class CircleCollider2D final : public Collider2D {
 public:
  Shape shape() const override { return Shape::Circle; }
  float radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  float radius_ = 0.5f;
};

}  // namespace ep
