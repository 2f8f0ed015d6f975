/*
 * Turns one recorded physics event into callbacks on both sides of the pair. The pair is dropped
 * unless both colliders still resolve and are active. For collisions, Seen then builds one view
 * per side, and SendToSide delivers it to the collider's object and its body's object. Side a is
 * always told before side b.
 */
#include "platform/physics/event_dispatch.h"

#include "platform/physics/rigid_body.h"

namespace ep::detail {
namespace {

// A collider on a child object reports to two objects, its own and the body's. When both sit on
// the same object the second send is skipped, or each component would hear the event twice.
template <typename F>
void SendToSide(Collider& self, F&& call) {
  GameObject& own = self.gameObject();
  RigidBody* body = self.attachedRigidbody();
  SendToComponents(own, call);
  if (body && &body->gameObject() != &own) SendToComponents(body->gameObject(), call);
}

// Velocity is other minus self: a body at (0, -5, 0) hitting a resting floor gives the floor (0,
// -5, 0) and the body (0, 5, 0). Recorded normals point toward a, so flip is set for b's view.
Collision Seen(Collider& self, Collider& other, Vec3 selfVelocity, Vec3 otherVelocity,
               const std::vector<ContactPoint>& points, bool flip) {
  Collision c;
  c.collider = other;
  c.rigidbody = other.attachedRigidbody();
  c.thisCollider = self;
  c.relativeVelocity = otherVelocity - selfVelocity;
  c.contacts = points;
  if (flip)
    for (ContactPoint& p : c.contacts) p.normal = -p.normal;
  return c;
}

}  // namespace

void DispatchPhysicsEvent(const PhysicsEvent& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return;
  switch (e.kind) {
    case PhysicsEvent::Kind::CollisionBegin:
    case PhysicsEvent::Kind::CollisionStay: {
      const bool begin = e.kind == PhysicsEvent::Kind::CollisionBegin;
      // Both views are built before any handler runs, so nothing a's handlers do changes the data
      // b's side receives.
      const Collision forA = Seen(*a, *b, e.velocityA, e.velocityB, e.points, false);
      const Collision forB = Seen(*b, *a, e.velocityB, e.velocityA, e.points, true);
      SendToSide(*a,
                 [&](Component& c) { begin ? c.OnCollisionBegin(forA) : c.OnCollisionStay(forA); });
      SendToSide(*b,
                 [&](Component& c) { begin ? c.OnCollisionBegin(forB) : c.OnCollisionStay(forB); });
      break;
    }
    case PhysicsEvent::Kind::TriggerEnter:
      SendToSide(*a, [&](Component& c) { c.OnTriggerEnter(*b); });
      SendToSide(*b, [&](Component& c) { c.OnTriggerEnter(*a); });
      break;
    case PhysicsEvent::Kind::TriggerExit:
      SendToSide(*a, [&](Component& c) { c.OnTriggerExit(*b); });
      SendToSide(*b, [&](Component& c) { c.OnTriggerExit(*a); });
      break;
  }
}

}  // namespace ep::detail
