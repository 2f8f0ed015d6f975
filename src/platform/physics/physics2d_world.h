// The 2D physics service (Box2D underneath). It keeps 2D colliders and bodies in step
// with their objects, steps once per fixed step after the components' OnFixedStep,
// writes the bodies' x/y back, and then calls OnTriggerEnter2D on both sides of every
// new trigger contact, in a fixed order. Game code reaches it through collider2d.h,
// rigid_body2d.h and physics2d.h.
#pragma once

#include <memory>

#include "platform/core/engine_service.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigid_body2d.h"

namespace ep {

class Physics2DWorld final : public EngineService {
 public:
  Physics2DWorld();
  ~Physics2DWorld() override;

  static Physics2DWorld* Get();       // made on first use; null while no engine runs
  static Physics2DWorld* Existing();  // only if made already

  void FixedStep(float seconds) override;

  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  void ShapeChanged(Collider2D& collider);
  void Add(RigidBody2D& body);
  void Remove(RigidBody2D& body);
  void SettingsChanged(RigidBody2D& body);

  Vec2 Velocity(const RigidBody2D& body) const;
  void SetVelocity(RigidBody2D& body, Vec2 velocity);
  float AngularVelocity(const RigidBody2D& body) const;  // degrees per second
  void SetAngularVelocity(RigidBody2D& body, float degreesPerSecond);
  void AddForce(RigidBody2D& body, Vec2 force, ForceMode2D mode);
  RigidBody2D* BodyOf(const Collider2D& collider);

  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, float minDepth,
                       float maxDepth);
  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  void Sync();
  void Step(float seconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ep
