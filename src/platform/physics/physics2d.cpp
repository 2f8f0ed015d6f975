/*
 * Gives game code free functions for 2D ray casts and gravity, forwarding to the running engine's
 * Physics2DWorld. With no engine a cast is a miss, gravity reads as the default and setting it
 * does nothing. The hit accessors resolve the collider reference at each call and give null when
 * it is empty.
 */
#include "platform/physics/physics2d.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics2d_world.h"

namespace ep {

GameObject* RaycastHit2D::gameObject() const {
  Collider2D* c = collider.get();
  return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit2D::transform() const {
  Collider2D* c = collider.get();
  return c ? &c->transform() : nullptr;
}

RigidBody2D* RaycastHit2D::rigidbody() const {
  Collider2D* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

namespace physics2d {

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, float minDepth,
                     float maxDepth) {
  Physics2DWorld* w = Physics2DWorld::Get();
  return w ? w->Raycast(origin, direction, distance, mask, minDepth, maxDepth) : RaycastHit2D{};
}

Vec2 gravity() {
  Physics2DWorld* w = Physics2DWorld::Get();
  return w ? w->gravity() : Vec2(0, -9.81f);
}

void SetGravity(Vec2 g) {
  if (Physics2DWorld* w = Physics2DWorld::Get()) w->SetGravity(g);
}

}  // namespace physics2d
}  // namespace ep
