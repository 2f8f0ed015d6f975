#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/collider_pointer_events.h"
#include "platform/physics/bullet_types.h"
#include "platform/physics/collision.h"
#include "platform/physics/event_dispatch.h"

namespace ep {
using namespace detail;

namespace {

constexpr float kContactOffset = 0.01f;  // shapes this close count as touching
constexpr float kFriction = 0.6f;
constexpr float kLongestRay = 1e5f;  // stands in for an endless ray

using PairKey = std::pair<uint64_t, uint64_t>;

// What the broad phase needs to know of one simulated object.
struct PairInfo {
  const BodyProxy* owner = nullptr;
  bool dynamic = false;
  bool trigger = false;
};

PairInfo InfoOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyObject) {
    const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
    return {b, b->dynamic(), false};
  }
  if (o->getUserIndex() == kColliderObject) {
    const auto* c = static_cast<const ColliderProxy*>(o->getUserPointer());
    return {c->owner, c->owner && c->owner->dynamic(), c->collider->isTrigger()};
  }
  return {};
}

// Static colliders meet only bodies; kinematic bodies meet dynamic bodies and triggers;
// nothing meets its own body.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PairInfo a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PairInfo b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a.owner && !b.owner) return false;
    if (a.owner == b.owner) return false;
    if (a.trigger || b.trigger) return true;
    return a.dynamic || b.dynamic;
  }
};

ColliderProxy* Resolve(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(o->getUserPointer());
  if (o->getUserIndex() == kBodyObject) {
    auto* b = static_cast<BodyProxy*>(o->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(b->members.size()))
      return b->members[childIndex];
  }
  return nullptr;
}

bool SamePose(const btTransform& a, const btTransform& b) {
  const float dp = (a.getOrigin() - b.getOrigin()).length2();
  const float dq = std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1);
  return dp < 1e-12f && dq < 1e-7f;
}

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

struct PhysicsWorld::Impl {
  // The records outlive the Bullet world, which still points at their objects as it goes.
  std::vector<std::unique_ptr<ColliderProxy>> colliders;  // in enable order
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  Vec3 gravity{0, -9.81f, 0};
  uint64_t nextOrder = 1;
  uint64_t syncedClock = 0;
  bool dirty = true;
  bool reattach = true;           // a body came or went: every collider looks for its body again
  std::vector<PairKey> touching;  // sorted
  struct TriggerPair {
    PairKey key;
    Ref<Collider> a, b;
  };
  std::vector<TriggerPair> triggering;  // sorted by key

  Impl() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    world.setInternalTickCallback(&Impl::PreTick, this, true);
    // Overlap is undone apart from the velocity, so a landing body does not pop back up.
    world.getSolverInfo().m_splitImpulse = true;
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
  }

  ~Impl() {
    for (auto& b : bodies)
      if (b->rb && b->rb->isInWorld()) world.removeRigidBody(b->rb.get());
    for (auto& c : colliders)
      if (c->inWorld) world.removeCollisionObject(c->object.get());
  }

  // Each body's velocity as the step's contacts meet it: gravity and forces applied,
  // not yet resolved.
  static void PreTick(btDynamicsWorld* w, btScalar dt) {
    auto* self = static_cast<Impl*>(w->getWorldUserInfo());
    for (auto& b : self->bodies) {
      if (!b->rb) continue;
      btVector3 v = b->rb->getLinearVelocity();
      if (b->dynamic()) v += b->rb->getTotalForce() * b->rb->getInvMass() * dt;
      b->impactVelocity = FromBt(v);
    }
  }

  BodyProxy* FindBody(const Collider& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
      if (RigidBody* rb = o->GetComponent<RigidBody>(); rb && rb->proxy_) return rb->proxy_;
    return nullptr;
  }

  btTransform LocalPose(const BodyProxy& body, Vec3 center, Quat rotation) const {
    const Transform& t = body.body->transform();
    const Quat inv = glm::conjugate(t.rotation());
    return ToBt(inv * (center - t.position()), inv * rotation);
  }

  void Detach(ColliderProxy& p) {
    if (BodyProxy* b = p.member) {
      const int i = p.childIndex;
      b->compound->removeChildShapeByIndex(i);  // moves the last child into i
      b->members[i] = b->members.back();
      b->members.pop_back();
      if (i < static_cast<int>(b->members.size())) b->members[i]->childIndex = i;
      b->rebuild = true;
      p.member = nullptr;
      p.childIndex = -1;
    }
    if (p.inWorld) {
      world.removeCollisionObject(p.object.get());
      p.inWorld = false;
    }
  }

  void AttachMember(ColliderProxy& p, BodyProxy& b) {
    p.member = &b;
    p.childIndex = b.compound->getNumChildShapes();
    b.members.push_back(&p);
    b.compound->addChildShape(p.local, p.shape.get());
    b.rebuild = true;
  }

  void AttachStandalone(ColliderProxy& p) {
    if (!p.object) {
      p.object = std::make_unique<btCollisionObject>();
      p.object->setUserIndex(kColliderObject);
      p.object->setUserPointer(&p);
      p.object->setFriction(kFriction);
    }
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (p.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.object->setCollisionFlags(flags);
    p.object->setCollisionShape(p.shape.get());
    p.object->setWorldTransform(ToBt(p.center, p.rotation));
    world.addCollisionObject(p.object.get(), -1, -1);
    p.inWorld = true;
  }

  void SyncCollider(ColliderProxy& p) {
    const Transform& t = p.collider->transform();
    const uint64_t v = t.version();
    if (!p.stale && !reattach && v == p.syncedVersion) return;
    p.syncedVersion = v;
    const bool fresh = p.stale;
    p.stale = false;
    BodyProxy* owner = FindBody(*p.collider);
    BodyProxy* member = p.collider->isTrigger() ? nullptr : owner;
    const ShapeSize size = SizeOf(*p.collider);
    const bool reshape = !p.shape || !size.SameAs(p.size);
    p.center = t.TransformPoint(p.collider->center());
    p.rotation = t.rotation();
    if (fresh || reshape || member != p.member || owner != p.owner) {
      Detach(p);
      p.owner = owner;
      if (reshape) {
        p.shape = MakeShape(size);
        p.size = size;
      }
      if (member) {
        p.local = LocalPose(*member, p.center, p.rotation);
        AttachMember(p, *member);
      } else {
        AttachStandalone(p);
      }
      return;
    }
    if (member) {
      const btTransform local = LocalPose(*member, p.center, p.rotation);
      if (!SamePose(local, p.local)) {
        p.local = local;
        member->compound->updateChildTransform(p.childIndex, local, false);
        member->childMoved = true;
      }
      return;
    }
    p.object->setWorldTransform(ToBt(p.center, p.rotation));
    world.updateSingleAabb(p.object.get());
  }

  void ApplySettings(BodyProxy& b) {
    btRigidBody& rb = *b.rb;
    const RigidBody& c = *b.body;
    const int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                 btCollisionObject::CF_STATIC_OBJECT);
    if (c.isKinematic()) {
      rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
      rb.setCollisionFlags(flags);
      const float m = std::max(c.mass(), 1e-6f);
      btVector3 inertia(m, m, m);
      if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(m, inertia);
      rb.setMassProps(m, inertia);
    }
    rb.updateInertiaTensor();
    const Constraints k = c.constraints();
    const btVector3 linear(HasAny(k, Constraints::FreezePositionX) ? 0 : 1,
                           HasAny(k, Constraints::FreezePositionY) ? 0 : 1,
                           HasAny(k, Constraints::FreezePositionZ) ? 0 : 1);
    const btVector3 angular(HasAny(k, Constraints::FreezeRotationX) ? 0 : 1,
                            HasAny(k, Constraints::FreezeRotationY) ? 0 : 1,
                            HasAny(k, Constraints::FreezeRotationZ) ? 0 : 1);
    rb.setLinearFactor(linear);
    rb.setAngularFactor(angular);
    rb.setLinearVelocity(rb.getLinearVelocity() * linear);
    rb.setAngularVelocity(rb.getAngularVelocity() * angular);
    rb.setFlags(c.useGravity() ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                               : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bodies never sleep: the game has few, and a sleeping body would miss moves of
    // colliders around it.
    rb.forceActivationState(DISABLE_DEACTIVATION);
    rb.setFriction(kFriction);
  }

  void Rebuild(BodyProxy& b) {
    bool created = false;
    if (!b.rb) {
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.compound.get());
      b.rb = std::make_unique<btRigidBody>(info);
      b.rb->setUserIndex(kBodyObject);
      b.rb->setUserPointer(&b);
      b.rb->setLinearVelocity(ToBt(b.body->velocity_));
      b.rb->setAngularVelocity(ToBt(b.body->angularVelocity_));
      created = true;
    } else if (b.rb->isInWorld()) {
      world.removeRigidBody(b.rb.get());
    }
    ApplySettings(b);
    const Transform& t = b.body->transform();
    const btTransform pose = ToBt(t.position(), t.rotation());
    if (created) b.rb->setInterpolationWorldTransform(pose);
    b.rb->setWorldTransform(pose);
    world.addRigidBody(b.rb.get(), -1, -1);
    b.rb->setGravity(b.body->useGravity() && !b.body->isKinematic() ? ToBt(gravity)
                                                                    : btVector3(0, 0, 0));
    b.rebuild = false;
  }

  void SyncBody(BodyProxy& b) {
    const Transform& t = b.body->transform();
    const uint64_t v = t.version();
    bool touched = false;
    if (b.rebuild) {
      Rebuild(b);
      touched = true;
    } else if (b.childMoved) {
      b.compound->recalculateLocalAabb();
      touched = true;
    }
    if (v != b.syncedVersion) {
      const btTransform pose = ToBt(t.position(), t.rotation());
      b.rb->setWorldTransform(pose);
      // A kinematic body keeps its old interpolation pose so Bullet sees it move.
      if (b.dynamic()) b.rb->setInterpolationWorldTransform(pose);
      touched = true;
    }
    if (touched) world.updateSingleAabb(b.rb.get());
    b.syncedVersion = v;
    b.childMoved = false;
  }

  void Sync() {
    if (!dirty && Transform::changeCount() == syncedClock) return;
    for (auto& c : colliders) SyncCollider(*c);
    reattach = false;
    for (auto& b : bodies) SyncBody(*b);
    syncedClock = Transform::changeCount();
    dirty = false;
  }

  void WriteBack() {
    for (auto& b : bodies) {
      if (!b->rb || !b->dynamic()) continue;
      const btTransform& pose = b->rb->getWorldTransform();
      Transform& t = b->body->transform();
      t.SetPosition(FromBt(pose.getOrigin()));
      t.SetRotation(FromBt(pose.getRotation()));
      b->syncedVersion = t.version();
      world.updateSingleAabb(b->rb.get());
    }
  }

  void ForgetPairs(uint64_t order) {
    std::erase_if(touching,
                  [&](const PairKey& k) { return k.first == order || k.second == order; });
    std::erase_if(triggering, [&](const TriggerPair& p) {
      return p.key.first == order || p.key.second == order;
    });
  }

  // One collider pair's contacts in this step; normals point toward `first`.
  struct Contact {
    ColliderProxy* first = nullptr;
    ColliderProxy* second = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;
  };

  std::map<PairKey, Contact> GatherContacts() {
    std::map<PairKey, Contact> found;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        if (pt.getDistance() >= kContactOffset) continue;
        ColliderProxy* a = Resolve(o0, pt.m_index0);
        ColliderProxy* b = Resolve(o1, pt.m_index1);
        if (!a || !b || a == b) continue;
        const bool swap = a->order > b->order;
        Contact& c = found[swap ? PairKey{b->order, a->order} : PairKey{a->order, b->order}];
        c.first = swap ? b : a;
        c.second = swap ? a : b;
        c.trigger = trigger;
        const btVector3 n = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
        c.points.push_back({FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f),
                            FromBt(n), pt.getDistance()});
      }
    }
    return found;
  }

  // Works out this step's begins, stays, enters and exits, in pair order.
  std::vector<PhysicsEvent> Events() {
    std::vector<PhysicsEvent> collisions, enters, exits;
    std::vector<PairKey> nowTouching;
    std::vector<TriggerPair> nowTriggering;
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
        continue;
      }
      nowTouching.push_back(key);
      const bool was = std::binary_search(touching.begin(), touching.end(), key);
      e.kind = was ? PhysicsEvent::Kind::CollisionStay : PhysicsEvent::Kind::CollisionBegin;
      if (c.first->owner) e.velocityA = c.first->owner->impactVelocity;
      if (c.second->owner) e.velocityB = c.second->owner->impactVelocity;
      e.points = std::move(c.points);
      collisions.push_back(std::move(e));
    }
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
    collisions.insert(collisions.end(), std::make_move_iterator(enters.begin()),
                      std::make_move_iterator(enters.end()));
    collisions.insert(collisions.end(), std::make_move_iterator(exits.begin()),
                      std::make_move_iterator(exits.end()));
    return collisions;
  }
  static const PairKey& KeyOf(const TriggerPair& p) { return p.key; }
  static const PairKey& KeyOf(const PairKey& k) { return k; }

  // Candidates of a query, as collider records that the mask lets through.
  template <typename F>
  void ForEachCandidate(const std::vector<const btCollisionObject*>& objects, LayerMask mask,
                        F&& f) const {
    auto visit = [&](ColliderProxy* p) {
      if (LayerInMask(p->collider->layer(), mask)) f(*p);
    };
    for (const btCollisionObject* o : objects) {
      if (o->getUserIndex() == kColliderObject) {
        visit(static_cast<ColliderProxy*>(o->getUserPointer()));
      } else if (o->getUserIndex() == kBodyObject) {
        for (ColliderProxy* p : static_cast<const BodyProxy*>(o->getUserPointer())->members)
          visit(p);
      }
    }
  }
};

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
  impl_->touching.clear();
  impl_->triggering.clear();
}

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
  b->compound = std::make_unique<btCompoundShape>();
  body.proxy_ = b.get();
  impl_->bodies.push_back(std::move(b));
  impl_->dirty = impl_->reattach = true;
}

void PhysicsWorld::Remove(RigidBody& body) {
  BodyProxy* b = body.proxy_;
  if (!b) return;
  for (ColliderProxy* m : std::vector<ColliderProxy*>(b->members)) {
    impl_->Detach(*m);
    m->stale = true;
  }
  for (auto& c : impl_->colliders)
    if (c->owner == b) {
      impl_->Detach(*c);
      c->owner = nullptr;
      c->stale = true;
    }
  if (b->rb) {
    body.velocity_ = FromBt(b->rb->getLinearVelocity());
    body.angularVelocity_ = FromBt(b->rb->getAngularVelocity());
    if (b->rb->isInWorld()) impl_->world.removeRigidBody(b->rb.get());
  }
  body.proxy_ = nullptr;
  std::erase_if(impl_->bodies, [&](const auto& x) { return x.get() == b; });
  impl_->dirty = impl_->reattach = true;
}

void PhysicsWorld::SettingsChanged(RigidBody& body) {
  if (!body.proxy_) return;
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
  Sync();  // a body made this frame gets its Bullet side first
  if (!b->rb) return;
  btRigidBody& rb = *b->rb;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      rb.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      rb.applyCentralForce(f / rb.getInvMass());
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb.setLinearVelocity(rb.getLinearVelocity() + f * rb.getLinearFactor());
      break;
  }
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) {
  Sync();
  const ColliderProxy* p = collider.proxy_;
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
  if (!(len > 0) || !(maxDistance > 0) || std::isnan(maxDistance)) return best;
  Sync();
  const Vec3 dir = direction / len;
  const float reach = std::min(maxDistance, kLongestRay);
  RayCandidates candidates(ToBt(origin), ToBt(origin + dir * reach));
  impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + dir * reach), candidates);
  uint64_t bestOrder = 0;
  impl_->ForEachCandidate(candidates.found, mask, [&](ColliderProxy& p) {
    const auto hit = RayShape(p.worldShape(), origin, dir, reach);
    if (!hit) return;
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
  if (!(radius >= 0)) return out;
  Sync();
  BoxCandidates candidates;
  impl_->broadphase.aabbTest(ToBt(center - Vec3(radius)), ToBt(center + Vec3(radius)), candidates);
  std::vector<const ColliderProxy*> hits;
  impl_->ForEachCandidate(candidates.found, mask, [&](ColliderProxy& p) {
    if (SphereTouchesShape(p.worldShape(), center, radius)) hits.push_back(&p);
  });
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
  for (auto& b : impl_->bodies)
    if (b->rb && b->dynamic() && b->body->useGravity()) b->rb->setGravity(ToBt(g));
}

void PhysicsWorld::Sync() {
  impl_->Sync();
}

void PhysicsWorld::Step(float seconds) {
  impl_->Sync();
  impl_->world.stepSimulation(seconds, 0);
  impl_->WriteBack();
  for (const PhysicsEvent& e : impl_->Events()) DispatchPhysicsEvent(e);
}

}  // namespace ep
