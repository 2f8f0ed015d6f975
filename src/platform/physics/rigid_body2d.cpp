/*
 * Connects the 2D body component to the 2D physics world. Each setter writes its field first and
 * then informs the world if the body has a proxy, so values set on a disabled body are kept.
 * Velocity getters prefer the world's answer and fall back to the fields.
 */
#include "platform/physics/rigid_body2d.h"

#include "platform/physics/physics2d_world.h"

namespace ep {
namespace {
Physics2DWorld* WorldOf(const detail::Body2DProxy* proxy) {
  return proxy ? Physics2DWorld::Existing() : nullptr;
}
}  // namespace

void RigidBody2D::SetBodyType(BodyType2D type) {
  if (type_ == type) return;
  type_ = type;
  // The fields are cleared before SettingsChanged, so the world is told about a body whose stored
  // motion is already zero. The early return above means that setting Kinematic again does not
  // wipe a velocity given since.
  if (type == BodyType2D::Kinematic) {
    velocity_ = {0, 0};
    angularVelocity_ = 0;
  }
  if (Physics2DWorld* w = WorldOf(proxy_)) w->SettingsChanged(*this);
}

void RigidBody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (Physics2DWorld* w = WorldOf(proxy_)) w->SettingsChanged(*this);
}

void RigidBody2D::SetMass(float mass) {
  mass_ = mass;
  if (Physics2DWorld* w = WorldOf(proxy_)) w->SettingsChanged(*this);
}

void RigidBody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (Physics2DWorld* w = WorldOf(proxy_)) w->SettingsChanged(*this);
}

Vec2 RigidBody2D::velocity() const {
  Physics2DWorld* w = WorldOf(proxy_);
  return w ? w->Velocity(*this) : velocity_;
}

void RigidBody2D::SetVelocity(Vec2 velocity) {
  velocity_ = velocity;
  if (Physics2DWorld* w = WorldOf(proxy_)) w->SetVelocity(*this, velocity);
}

float RigidBody2D::angularVelocity() const {
  Physics2DWorld* w = WorldOf(proxy_);
  return w ? w->AngularVelocity(*this) : angularVelocity_;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (Physics2DWorld* w = WorldOf(proxy_)) w->SetAngularVelocity(*this, degreesPerSecond);
}

void RigidBody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // A force has no field to wait in, so it is dropped when the body has no proxy.
  if (Physics2DWorld* w = WorldOf(proxy_)) w->AddForce(*this, force, mode);
}

void RigidBody2D::OnEnable() {
  if (Physics2DWorld* w = Physics2DWorld::Get()) w->Add(*this);
}

void RigidBody2D::OnDisable() {
  if (Physics2DWorld* w = Physics2DWorld::Existing()) w->Remove(*this);
}

}  // namespace ep
