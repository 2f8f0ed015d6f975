/*
 * Passes collider changes on to the 3D physics world and answers questions from it while the
 * collider has a record there. Setters store the value first and then call ShapeChanged, which
 * does nothing without a world or a record; SizeOf reads the stored values when it measures the
 * collider.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"

namespace ep {

void Collider::SetTrigger(bool trigger) {
  // Setting the same value again does not make the world refresh the collider.
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}

int Collider::layer() const {
  return gameObject().layer();
}

Bounds Collider::bounds() const {
  PhysicsWorld* w = PhysicsWorld::Existing();
  return w && proxy_ ? w->BoundsOf(*this) : Bounds{};
}

Vec3 Collider::worldCenter() const {
  return transform().TransformPoint(center_);
}

RigidBody* Collider::attachedRigidbody() const {
  // With a record, the world's answer is used; otherwise the object's parents are searched
  // directly.
  if (PhysicsWorld* w = PhysicsWorld::Existing(); w && proxy_) return w->BodyOf(*this);
  return gameObject().GetComponentInParent<RigidBody>();
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->Add(*this);
}

void Collider::OnDisable() {
  // The world may already be gone when a collider is disabled, hence the null test.
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Remove(*this);
}

void Collider::ShapeChanged() {
  if (PhysicsWorld* w = PhysicsWorld::Existing(); w && proxy_) w->ShapeChanged(*this);
}

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  direction_ = axis;
  ShapeChanged();
}

}  // namespace ep
