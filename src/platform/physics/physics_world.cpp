/*
 * Runs 3D physics on Bullet, with a proxy linking each registered collider or body to its
 * simulated side. Changes set flags on the proxies and the world, and Sync applies them before
 * queries and steps. Queries work in two stages: the broadphase collects candidates by bounds,
 * then exact shape tests choose among them, with enable order settling ties. A step syncs,
 * simulates, writes poses back and dispatches events last, so handlers see the new poses.
 */
#include "platform/physics/physics_world.h"
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_world.h"
#include "platform/physics/collider_pointer_events.h"

namespace ep {
using namespace detail;

namespace {

constexpr float kLongestRay = 1e5f;  // stands in for an endless ray

// Collects every proxy whose bounds meet a ray or a box.
struct RayCandidates : btBroadphaseRayCallback {
  std::vector<const btCollisionObject*> found;
  RayCandidates(const btVector3& from, const btVector3& to) {
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    // Candidates are just gathered here; the exact test and the layer mask come later, in
    // ForEachCandidate.
    found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

struct BoxCandidates : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*> found;
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

}  // namespace

// ---- the service ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  // Pointer events on colliders come with the colliders.
  Engine::Get().Service<ColliderPointerEvents>();
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Get() {
  Engine* e = Engine::TryGet();
  return e ? &e->Service<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::Existing() {
  Engine* e = Engine::TryGet();
  return e ? e->FindService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float seconds) {
  Step(seconds);
}

void PhysicsWorld::BeforeShutdown() {
  // Empties the pair records without calling any handler; events are dispatched from Step.
  impl_->touching.clear();
  impl_->triggering.clear();
}

// Creates just the proxy; no Bullet object is made here. An existing proxy means the collider is
// already registered, and the growing order number later settles query ties.
void PhysicsWorld::Add(Collider& collider) {
  if (collider.proxy_) return;
  auto p = std::make_unique<ColliderProxy>();
  p->collider = &collider;
  p->order = impl_->nextOrder++;
  collider.proxy_ = p.get();
  impl_->colliders.push_back(std::move(p));
  impl_->dirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderProxy* p = collider.proxy_;
  if (!p) return;
  // Detaching and forgetting the pairs both need the proxy, which the erase below destroys.
  impl_->Detach(*p);
  impl_->ForgetPairs(p->order);
  collider.proxy_ = nullptr;
  std::erase_if(impl_->colliders, [&](const auto& c) { return c.get() == p; });
  impl_->dirty = true;
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
  if (!collider.proxy_) return;
  collider.proxy_->stale = true;
  impl_->dirty = true;
}

void PhysicsWorld::Add(RigidBody& body) {
  if (body.proxy_) return;
  auto b = std::make_unique<BodyProxy>();
  b->body = &body;
  // The compound starts out empty; it is the body's single Bullet shape, able to hold several
  // collider shapes.
  b->compound = std::make_unique<btCompoundShape>();
  body.proxy_ = b.get();
  impl_->bodies.push_back(std::move(b));
  impl_->dirty = impl_->reattach = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
  BodyProxy* b = body.proxy_;
  if (!b) return;
  // Walks a copy, so Detach is free to edit the member list during the loop.
  for (ColliderProxy* m : std::vector<ColliderProxy*>(b->members)) {
    impl_->Detach(*m);
    m->stale = true;
  }
  // Catches colliders that still name this body as owner after the first loop. Clearing the owner
  // matters because the body's proxy is about to be destroyed and the pointer would dangle.
  for (auto& c : impl_->colliders)
    if (c->owner == b) {
      impl_->Detach(*c);
      c->owner = nullptr;
      c->stale = true;
    }
  if (b->rb) {
    // Saves the last velocities in the component, where Velocity and AngularVelocity read them
    // once the proxy is gone.
    body.velocity_ = FromBt(b->rb->getLinearVelocity());
    body.angularVelocity_ = FromBt(b->rb->getAngularVelocity());
    // The Bullet world holds a plain pointer to the body, so it must be taken out before its owner
    // is erased.
    if (b->rb->isInWorld()) impl_->world.removeRigidBody(b->rb.get());
  }
  body.proxy_ = nullptr;
  std::erase_if(impl_->bodies, [&](const auto& x) { return x.get() == b; });
  impl_->dirty = impl_->reattach = true;
}

void PhysicsWorld::SettingsChanged(RigidBody& body) {
  if (!body.proxy_) return;
  // Only marks the body; the rebuild waits for the next Sync.
  body.proxy_->rebuild = true;
  impl_->dirty = true;
}

Vec3 PhysicsWorld::Velocity(const RigidBody& body) const {
  const BodyProxy* b = body.proxy_;
  return b && b->rb ? FromBt(b->rb->getLinearVelocity()) : body.velocity_;
}

void PhysicsWorld::SetVelocity(RigidBody& body, Vec3 v) {
  BodyProxy* b = body.proxy_;
  if (!b || !b->rb) return;
  // The linear factor cancels locked axes: (3, 2, 0) with factor (1, 0, 1) becomes (3, 0, 0).
  // Bullet's setter does not apply it by itself.
  b->rb->setLinearVelocity(ToBt(v) * b->rb->getLinearFactor());
}

Vec3 PhysicsWorld::AngularVelocity(const RigidBody& body) const {
  const BodyProxy* b = body.proxy_;
  return b && b->rb ? FromBt(b->rb->getAngularVelocity()) : body.angularVelocity_;
}

void PhysicsWorld::SetAngularVelocity(RigidBody& body, Vec3 v) {
  BodyProxy* b = body.proxy_;
  if (!b || !b->rb) return;
  b->rb->setAngularVelocity(ToBt(v) * b->rb->getAngularFactor());
}

void PhysicsWorld::AddForce(RigidBody& body, Vec3 force, ForceMode mode) {
  BodyProxy* b = body.proxy_;
  if (!b || !b->dynamic()) return;
  // Sync may create or rebuild the Bullet body, so rb is checked after it and not before.
  Sync();  // a body made this frame gets its Bullet side first
  if (!b->rb) return;
  btRigidBody& rb = *b->rb;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Dividing by the inverse mass multiplies by the mass: with mass 2, an acceleration of 10
      // becomes 10 / 0.5 = 20 units of force. Bullet gives non-dynamic bodies an inverse mass of
      // 0, which is why they are turned away above.
      rb.applyCentralForce(f / rb.getInvMass());
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Mass plays no part here. The factor is applied by hand because this sets the velocity
      // directly, whereas Bullet's force and impulse calls apply it themselves.
      rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor());
      break;
  }
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) {
  Sync();
  const ColliderProxy* p = collider.proxy_;
  // An unregistered collider has no proxy and yields default bounds.
  return p ? ShapeBounds(p->worldShape()) : Bounds{};
}

RigidBody* PhysicsWorld::BodyOf(const Collider& collider) {
  Sync();
  const ColliderProxy* p = collider.proxy_;
  return p && p->owner ? p->owner->body : nullptr;
}

RaycastHit PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
  RaycastHit best;
  const float len = glm::length(direction);
  // The negated comparisons also reject NaN. Unlike the 2D cast, a zero direction or zero distance
  // is always a miss.
  if (!(len > 0) || !(maxDistance > 0) || std::isnan(maxDistance)) return best;
  Sync();
  // With a unit direction, hit distances are in world units whatever length was passed: (0, 0, 4)
  // becomes (0, 0, 1), and a hit at 3 lies at origin + (0, 0, 3).
  const Vec3 dir = direction / len;
  const float reach = std::min(maxDistance, kLongestRay);
  RayCandidates candidates(ToBt(origin), ToBt(origin + dir * reach));
  impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + dir * reach), candidates);
  uint64_t bestOrder = 0;
  impl_->ForEachCandidate(candidates.found, mask, [&](ColliderProxy& p) {
    const auto hit = RayShape(p.worldShape(), origin, dir, reach);
    if (!hit) return;
    // Candidates arrive in broadphase order, so equal distances need a rule: of two hits at 5 with
    // orders 7 and 3, order 3 wins whichever comes first. bestOrder is read only once a hit is
    // stored, so its initial 0 has no effect.
    const bool closer = !best || hit->distance < best.distance ||
                        (hit->distance == best.distance && p.order < bestOrder);
    if (!closer) return;
    best.collider = p.collider;
    best.distance = hit->distance;
    best.normal = hit->normal;
    best.point = origin + dir * hit->distance;
    bestOrder = p.order;
  });
  return best;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask) {
  std::vector<Ref<Collider>> out;
  // Rejects negative and NaN radii; a radius of 0 is allowed and tests a single point.
  if (!(radius >= 0)) return out;
  Sync();
  BoxCandidates candidates;
  // The box around the sphere also takes in shapes near its corners, which the exact test below
  // drops.
  impl_->broadphase.aabbTest(ToBt(center - Vec3(radius)), ToBt(center + Vec3(radius)), candidates);
  std::vector<const ColliderProxy*> hits;
  impl_->ForEachCandidate(candidates.found, mask, [&](ColliderProxy& p) {
    if (SphereTouchesShape(p.worldShape(), center, radius)) hits.push_back(&p);
  });
  // Broadphase order is arbitrary, so the hits are sorted into enable order as promised to
  // callers.
  std::sort(hits.begin(), hits.end(), [](auto* a, auto* b) { return a->order < b->order; });
  for (const ColliderProxy* p : hits) out.emplace_back(p->collider);
  return out;
}

Vec3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::SetGravity(Vec3 g) {
  impl_->gravity = g;
  impl_->world.setGravity(ToBt(g));
  // Bullet bodies each carry their own gravity, so existing dynamic ones are updated here; this
  // loop leaves out those with useGravity off.
  for (auto& b : impl_->bodies)
    if (b->rb && b->dynamic() && b->body->useGravity()) b->rb->setGravity(ToBt(g));
}

void PhysicsWorld::Sync() {
  impl_->Sync();
}

void PhysicsWorld::Step(float seconds) {
  impl_->Sync();
  // With 0 substeps Bullet advances once by exactly `seconds`, without its own accumulator or pose
  // interpolation. The engine's fixed step already sets the pace.
  impl_->world.stepSimulation(seconds, 0);
  impl_->WriteBack();
  for (const PhysicsEvent& e : impl_->Events()) DispatchPhysicsEvent(e);
}

}  // namespace ep
