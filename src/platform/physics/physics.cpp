/*
 * Gives game code free functions for 3D queries and gravity, each forwarding to the PhysicsWorld
 * of the running engine. While no engine runs, Get returns null and the calls fall back to a miss,
 * an empty list or the default gravity. The hit and collision accessors look up their collider
 * reference at each call and return null when it is empty.
 */
#include "platform/physics/physics.h"

#include "platform/core/game_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace ep {

GameObject* RaycastHit::gameObject() const {
  Collider* c = collider.get();
  return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}

RigidBody* RaycastHit::rigidbody() const {
  Collider* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

GameObject* Collision::gameObject() const {
  Collider* c = collider.get();
  return c ? &c->gameObject() : nullptr;
}

namespace physics {

RaycastHit Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
  PhysicsWorld* w = PhysicsWorld::Get();
  return w ? w->Raycast(origin, direction, maxDistance, mask) : RaycastHit{};
}

RaycastHit Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
  return Raycast(ray.origin, ray.direction, maxDistance, mask);
}

RaycastHit Linecast(Vec3 start, Vec3 end, LayerMask mask) {
  const float length = glm::length(end - start);
  // Written as a negated test so that a NaN length is rejected along with a zero one.
  if (!(length > 0)) return {};
  // The direction may stay unnormalized because the world's Raycast divides by its length; the
  // length passed separately is what ends the ray at `end`.
  return Raycast(start, end - start, length, mask);
}

std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask mask) {
  PhysicsWorld* w = PhysicsWorld::Get();
  return w ? w->OverlapSphere(center, radius, mask) : std::vector<Ref<Collider>>{};
}

Vec3 gravity() {
  PhysicsWorld* w = PhysicsWorld::Get();
  return w ? w->gravity() : Vec3(0, -9.81f, 0);
}

void SetGravity(Vec3 g) {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->SetGravity(g);
}

}  // namespace physics
}  // namespace ep
