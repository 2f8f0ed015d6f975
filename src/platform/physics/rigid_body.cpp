/*
 * Connects the body component to the 3D physics world. Setters store the value in the component
 * first and then tell the world if the body is simulated, so a body can be set up before it is
 * enabled. Velocities are read back from the world while there is one to ask, and from the stored
 * fields otherwise.
 */
#include "platform/physics/rigid_body.h"

#include "platform/physics/physics_world.h"

namespace ep {
namespace {
// Null covers both a body without a proxy and a missing world, so callers need a single test.
PhysicsWorld* WorldOf(const detail::BodyProxy* proxy) {
  return proxy ? PhysicsWorld::Existing() : nullptr;
}
}  // namespace

void RigidBody::SetMass(float mass) {
  mass_ = mass;
  if (PhysicsWorld* w = WorldOf(proxy_)) w->SettingsChanged(*this);
}

void RigidBody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (PhysicsWorld* w = WorldOf(proxy_)) w->SettingsChanged(*this);
}

void RigidBody::SetKinematic(bool kinematic) {
  // Setting the same value again never reaches the world.
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (PhysicsWorld* w = WorldOf(proxy_)) w->SettingsChanged(*this);
}

void RigidBody::SetConstraints(Constraints constraints) {
  constraints_ = constraints;
  if (PhysicsWorld* w = WorldOf(proxy_)) {
    w->SettingsChanged(*this);
    w->Sync();  // frozen axes hold from now on, whatever the code does next
  }
}

Vec3 RigidBody::velocity() const {
  PhysicsWorld* w = WorldOf(proxy_);
  return w ? w->Velocity(*this) : velocity_;
}

void RigidBody::SetVelocity(Vec3 velocity) {
  velocity_ = velocity;
  if (PhysicsWorld* w = WorldOf(proxy_)) {
    // Sync comes before the velocity is handed over; SetAngularVelocity keeps the same order.
    w->Sync();
    w->SetVelocity(*this, velocity);
  }
}

Vec3 RigidBody::angularVelocity() const {
  PhysicsWorld* w = WorldOf(proxy_);
  return w ? w->AngularVelocity(*this) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(Vec3 radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (PhysicsWorld* w = WorldOf(proxy_)) {
    w->Sync();
    w->SetAngularVelocity(*this, radiansPerSecond);
  }
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  // Nothing is stored here: unlike a velocity, a force given outside the simulation is lost, not
  // applied later.
  if (PhysicsWorld* w = WorldOf(proxy_)) w->AddForce(*this, force, mode);
}

void RigidBody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->Add(*this);
}

void RigidBody::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->Remove(*this);
}

}  // namespace ep
