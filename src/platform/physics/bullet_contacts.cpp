/*
 * Turns Bullet's contact manifolds into collision and trigger events. GatherContacts merges the
 * points of each collider pair, and Events compares the pairs with those stored by its previous
 * call to tell new, lasting and ended ones apart. Each call replaces that stored state, so it
 * belongs once after each step.
 */
#include <algorithm>

#include "platform/physics/bullet_world.h"

namespace ep {
using namespace detail;

namespace {
constexpr float kContactOffset = 0.01f;  // shapes this close count as touching
}  // namespace

std::map<PairKey, PhysicsWorld::Impl::Contact> PhysicsWorld::Impl::GatherContacts() {
  std::map<PairKey, Contact> found;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      // Bullet keeps points whose shapes are still slightly apart; negative distances are
      // overlaps.
      if (pt.getDistance() >= kContactOffset) continue;
      ColliderProxy* a = Resolve(o0, pt.m_index0);
      ColliderProxy* b = Resolve(o1, pt.m_index1);
      if (!a || !b || a == b) continue;
      const bool swap = a->order > b->order;
      // Keyed with the lower order first, so 7 and 3 always share the entry (3, 7), even across
      // manifolds.
      Contact& c = found[swap ? PairKey{b->order, a->order} : PairKey{a->order, b->order}];
      c.first = swap ? b : a;
      c.second = swap ? a : b;
      c.trigger = trigger;
      // Bullet's normal points from its second body to its first; swapping with the pair keeps
      // that true for ours.
      const btVector3 n = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
      c.points.push_back({FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f), FromBt(n),
                          pt.getDistance()});
    }
  }
  return found;
}

std::vector<PhysicsEvent> PhysicsWorld::Impl::Events() {
  std::vector<PhysicsEvent> collisions, enters, exits;
  std::vector<PairKey> nowTouching;
  std::vector<TriggerPair> nowTriggering;
  // The map yields keys in order, so both new lists come out sorted, as the binary searches need.
  for (auto& [key, c] : GatherContacts()) {
    PhysicsEvent e;
    e.a = c.first->collider;
    e.b = c.second->collider;
    if (c.trigger) {
      nowTriggering.push_back({key, e.a, e.b});
      const bool was =
          std::binary_search(triggering.begin(), triggering.end(), key,
                             [](const auto& x, const auto& y) { return KeyOf(x) < KeyOf(y); });
      if (!was) {
        e.kind = PhysicsEvent::Kind::TriggerEnter;
        enters.push_back(std::move(e));
      }
      // A lasting trigger contact yields no event.
      continue;
    }
    nowTouching.push_back(key);
    const bool was = std::binary_search(touching.begin(), touching.end(), key);
    e.kind = was ? PhysicsEvent::Kind::CollisionStay : PhysicsEvent::Kind::CollisionBegin;
    // A collider without a body leaves its velocity at the default.
    if (c.first->owner) e.velocityA = c.first->owner->impactVelocity;
    if (c.second->owner) e.velocityB = c.second->owner->impactVelocity;
    e.points = std::move(c.points);
    collisions.push_back(std::move(e));
  }
  // The contact is gone by now, so the colliders come from the stored pair. Ended collisions are
  // not reported.
  for (const TriggerPair& old : triggering) {
    const bool still =
        std::binary_search(nowTriggering.begin(), nowTriggering.end(), old.key,
                           [](const auto& x, const auto& y) { return KeyOf(x) < KeyOf(y); });
    if (!still) {
      PhysicsEvent e;
      e.kind = PhysicsEvent::Kind::TriggerExit;
      e.a = old.a;
      e.b = old.b;
      exits.push_back(std::move(e));
    }
  }
  touching = std::move(nowTouching);
  triggering = std::move(nowTriggering);
  // Handed out as collisions, then enters, then exits.
  collisions.insert(collisions.end(), std::make_move_iterator(enters.begin()),
                    std::make_move_iterator(enters.end()));
  collisions.insert(collisions.end(), std::make_move_iterator(exits.begin()),
                    std::make_move_iterator(exits.end()));
  return collisions;
}

}  // namespace ep
