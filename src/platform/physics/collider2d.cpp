/*
 * Links 2D colliders to the 2D physics world, as their 3D counterparts are linked to theirs.
 * Setters store the value and then notify the world through ShapeChanged, which needs both a world
 * and a record to do anything.
 */
#include "platform/physics/collider2d.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics2d_world.h"

namespace ep {

void Collider2D::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

int Collider2D::layer() const {
  return gameObject().layer();
}

float Collider2D::depth() const {
  return transform().position().z;
}

Vec3 Collider2D::worldCenter() const {
  const Vec3 c = transform().TransformPoint(Vec3(offset_, 0));
  // Rotation or scale can carry the offset point off the object's plane, so its z is replaced by
  // the depth.
  return {c.x, c.y, depth()};
}

RigidBody2D* Collider2D::attachedRigidbody() const {
  // Without a world or a record, the body is looked up through the object's parents.
  if (Physics2DWorld* w = Physics2DWorld::Existing(); w && proxy_) return w->BodyOf(*this);
  return gameObject().GetComponentInParent<RigidBody2D>();
}

void Collider2D::OnEnable() {
  if (Physics2DWorld* w = Physics2DWorld::Get()) w->Add(*this);
}

void Collider2D::OnDisable() {
  if (Physics2DWorld* w = Physics2DWorld::Existing()) w->Remove(*this);
}

void Collider2D::ShapeChanged() {
  if (Physics2DWorld* w = Physics2DWorld::Existing(); w && proxy_) w->ShapeChanged(*this);
}

void BoxCollider2D::SetSize(Vec2 size) {
  size_ = size;
  ShapeChanged();
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

}  // namespace ep
