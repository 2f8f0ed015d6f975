// The 3D physics service (Bullet underneath). It owns the simulation, keeps colliders
// and bodies in step with their objects, steps once per fixed step after the
// components' OnFixedStep, writes body poses back, and then calls the handlers of the
// objects involved: collision begins and stays first, then trigger enters, then trigger
// exits, each group by the enable order of the two colliders. Static colliders meet
// only bodies; kinematic bodies meet dynamic bodies and triggers; bodies never sleep.
// Game code reaches it through collider.h, rigid_body.h and physics.h.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/engine_service.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"

namespace ep {

class PhysicsWorld final : public EngineService {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The running engine's (made on first use); null while no engine runs.
  static PhysicsWorld* Get();
  // Only if it was made already: for code that must not create it (teardown).
  static PhysicsWorld* Existing();

  void FixedStep(float seconds) override;
  void BeforeShutdown() override;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void ShapeChanged(Collider& collider);
  void Add(RigidBody& body);
  void Remove(RigidBody& body);
  void SettingsChanged(RigidBody& body);

  Vec3 Velocity(const RigidBody& body) const;
  void SetVelocity(RigidBody& body, Vec3 velocity);
  Vec3 AngularVelocity(const RigidBody& body) const;
  void SetAngularVelocity(RigidBody& body, Vec3 velocity);
  void AddForce(RigidBody& body, Vec3 force, ForceMode mode);

  Bounds BoundsOf(const Collider& collider);
  RigidBody* BodyOf(const Collider& collider);

  RaycastHit Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask);
  std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask mask);

  Vec3 gravity() const;
  void SetGravity(Vec3 gravity);

  // Brings every collider and body up to date with its object; cheap when nothing moved.
  void Sync();
  void Step(float seconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ep
