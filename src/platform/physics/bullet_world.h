// The Bullet side of the 3D physics service: the simulated world, the records of every
// collider and body, keeping them in step with the scene, and reading the step's
// contacts. Only the physics .cpp files include this.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/bullet_types.h"
#include "platform/physics/event_dispatch.h"
#include "platform/physics/physics_world.h"

namespace ep {
namespace detail {

using PairKey = std::pair<uint64_t, uint64_t>;  // the two colliders' enable orders, lower first

// Static colliders meet only bodies; kinematic bodies meet dynamic bodies and triggers;
// nothing meets its own body.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// The collider a Bullet object stands for (for a body: its child shape's); null if none.
ColliderProxy* Resolve(const btCollisionObject* object, int childIndex);

}  // namespace detail

struct PhysicsWorld::Impl {
  using ColliderProxy = detail::ColliderProxy;
  using BodyProxy = detail::BodyProxy;
  using PairKey = detail::PairKey;
  using PhysicsEvent = detail::PhysicsEvent;

  // The records outlive the Bullet world, which still points at their objects as it goes.
  std::vector<std::unique_ptr<ColliderProxy>> colliders;  // in enable order
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  detail::PairFilter filter;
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

  Impl();
  ~Impl();

  // Each body's velocity as the step's contacts meet it: gravity and forces applied,
  // not yet resolved.
  static void PreTick(btDynamicsWorld* w, btScalar dt);

  // Keeping Bullet in step with the scene (bullet_world.cpp).
  BodyProxy* FindBody(const Collider& c) const;
  btTransform LocalPose(const BodyProxy& body, Vec3 center, Quat rotation) const;
  void Detach(ColliderProxy& p);
  void AttachMember(ColliderProxy& p, BodyProxy& b);
  void AttachStandalone(ColliderProxy& p);
  void SyncCollider(ColliderProxy& p);
  void ApplySettings(BodyProxy& b);
  void Rebuild(BodyProxy& b);
  void SyncBody(BodyProxy& b);
  void Sync();
  void WriteBack();  // simulated poses to the objects
  void ForgetPairs(uint64_t order);

  // Reading the step's contacts (bullet_contacts.cpp).
  // One collider pair's contacts in this step; normals point toward `first`.
  struct Contact {
    ColliderProxy* first = nullptr;
    ColliderProxy* second = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;
  };

  std::map<PairKey, Contact> GatherContacts();

  // Works out this step's begins, stays, enters and exits, in pair order.
  std::vector<PhysicsEvent> Events();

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
      if (o->getUserIndex() == detail::kColliderObject) {
        visit(static_cast<ColliderProxy*>(o->getUserPointer()));
      } else if (o->getUserIndex() == detail::kBodyObject) {
        for (ColliderProxy* p : static_cast<const BodyProxy*>(o->getUserPointer())->members)
          visit(p);
      }
    }
  }
};

}  // namespace ep
