/*
 * Keeps a Bullet world in step with the scene's colliders and bodies, and copies simulated poses
 * back. Sync handles colliders first, because attaching or detaching one marks its body for a
 * rebuild, and bodies after that. A solid collider with a body becomes a child of that body's
 * compound; triggers and colliders without a body get a collision object of their own. Transform
 * versions and dirty flags limit the work to what changed. The user index and pointer on each
 * Bullet object lead back to its record, which the pair filter and Resolve rely on.
 */
#include "platform/physics/bullet_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace ep {
using namespace detail;

namespace {

constexpr float kFriction = 0.6f;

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
    // A trigger below a body has its own object but still names that body as owner, which lets the
    // filter keep the two apart.
    return {c->owner, c->owner && c->owner->dynamic(), c->collider->isTrigger()};
  }
  return {};
}

// Compares squared distance, so 1e-12 means a millionth of a unit. The dot product is taken
// without its sign because q and -q are the same rotation.
bool SamePose(const btTransform& a, const btTransform& b) {
  const float dp = (a.getOrigin() - b.getOrigin()).length2();
  const float dq = std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1);
  return dp < 1e-12f && dq < 1e-7f;
}

}  // namespace

namespace detail {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const PairInfo a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const PairInfo b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  // Two colliders without a body never pair, even if one is a trigger.
  if (!a.owner && !b.owner) return false;
  if (a.owner == b.owner) return false;
  // This comes before the dynamic test so that a kinematic body still sets off triggers. Solid
  // pairs need at least one dynamic side, which drops kinematic against kinematic and kinematic
  // against static.
  if (a.trigger || b.trigger) return true;
  return a.dynamic || b.dynamic;
}

ColliderProxy* Resolve(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(o->getUserPointer());
  if (o->getUserIndex() == kBodyObject) {
    auto* b = static_cast<BodyProxy*>(o->getUserPointer());
    // The members list runs parallel to the compound's children, so the child index picks the
    // collider. An index outside the list, such as Bullet's -1 for no child, gives null.
    if (childIndex >= 0 && childIndex < static_cast<int>(b->members.size()))
      return b->members[childIndex];
  }
  return nullptr;
}

}  // namespace detail

PhysicsWorld::Impl::Impl() {
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(ToBt(gravity));
  // The last argument asks for the call before each internal step, while velocities are still
  // unresolved.
  world.setInternalTickCallback(&Impl::PreTick, this, true);
  // Overlap is undone apart from the velocity, so a landing body does not pop back up.
  world.getSolverInfo().m_splitImpulse = true;
  // Bullet uses split impulses only for overlap deeper than this threshold; zero brings in shallow
  // overlap too.
  world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

// Takes the objects out while the world and the records are both still alive. A body that was
// never synced has no Bullet body to remove.
PhysicsWorld::Impl::~Impl() {
  for (auto& b : bodies)
    if (b->rb && b->rb->isInWorld()) world.removeRigidBody(b->rb.get());
  for (auto& c : colliders)
    if (c->inWorld) world.removeCollisionObject(c->object.get());
}

void PhysicsWorld::Impl::PreTick(btDynamicsWorld* w, btScalar dt) {
  auto* self = static_cast<Impl*>(w->getWorldUserInfo());
  for (auto& b : self->bodies) {
    if (!b->rb) continue;
    btVector3 v = b->rb->getLinearVelocity();
    // Bullet has already added gravity to the total force here. For a mass of 2 at rest and a step
    // of 0.02, y becomes -19.62 * 0.5 * 0.02 = -0.196. A kinematic body keeps its plain velocity.
    if (b->dynamic()) v += b->rb->getTotalForce() * b->rb->getInvMass() * dt;
    b->impactVelocity = FromBt(v);
  }
}

// Walks from the collider's own object up through its parents. A RigidBody without a record is
// passed over, and the search goes on above it.
BodyProxy* PhysicsWorld::Impl::FindBody(const Collider& c) const {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    if (RigidBody* rb = o->GetComponent<RigidBody>(); rb && rb->proxy_) return rb->proxy_;
  return nullptr;
}

// The conjugate undoes the body's unit rotation. Scale is left out because the shape's dimensions
// and centre already include it. An unrotated body at (1, 0, 0) and a centre at (3, 0, 0) give (2,
// 0, 0).
btTransform PhysicsWorld::Impl::LocalPose(const BodyProxy& body, Vec3 center, Quat rotation) const {
  const Transform& t = body.body->transform();
  const Quat inv = glm::conjugate(t.rotation());
  return ToBt(inv * (center - t.position()), inv * rotation);
}

void PhysicsWorld::Impl::Detach(ColliderProxy& p) {
  if (BodyProxy* b = p.member) {
    const int i = p.childIndex;
    b->compound->removeChildShapeByIndex(i);  // moves the last child into i
    // The members list must make the same move as the compound, or Resolve would name the wrong
    // collider. Removing index 0 from A, B, C leaves C, B, and C's index becomes 0. When the last
    // one is removed there is nothing to renumber.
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

// The caller must set the shape and local pose first, since both are handed to the compound here.
// The child count before adding is the new child's index.
void PhysicsWorld::Impl::AttachMember(ColliderProxy& p, BodyProxy& b) {
  p.member = &b;
  p.childIndex = b.compound->getNumChildShapes();
  b.members.push_back(&p);
  b.compound->addChildShape(p.local, p.shape.get());
  b.rebuild = true;
}

void PhysicsWorld::Impl::AttachStandalone(ColliderProxy& p) {
  // The object is made once and used again after a Detach; its flags, shape and pose are set anew
  // each time because they may have changed.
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
  // Group and mask have every bit set, so PairFilter alone decides which pairs meet.
  world.addCollisionObject(p.object.get(), -1, -1);
  p.inWorld = true;
}

void PhysicsWorld::Impl::SyncCollider(ColliderProxy& p) {
  const Transform& t = p.collider->transform();
  const uint64_t v = t.version();
  // An unchanged transform is not enough to skip when a body came or went, as the collider may now
  // belong to a different one.
  if (!p.stale && !reattach && v == p.syncedVersion) return;
  p.syncedVersion = v;
  const bool fresh = p.stale;
  p.stale = false;
  BodyProxy* owner = FindBody(*p.collider);
  // A trigger stays out of the compound, where it would push like the other children; its own
  // object can carry the no-response flag.
  BodyProxy* member = p.collider->isTrigger() ? nullptr : owner;
  const ShapeSize size = SizeOf(*p.collider);
  const bool reshape = !p.shape || !size.SameAs(p.size);
  p.center = t.TransformPoint(p.collider->center());
  p.rotation = t.rotation();
  if (fresh || reshape || member != p.member || owner != p.owner) {
    // Detach must come before the shape is replaced: the compound or the world still points at the
    // old shape, which the assignment below destroys.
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
    // A collider carried along by its body keeps the same local pose, so the compound is left
    // alone.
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

void PhysicsWorld::Impl::ApplySettings(BodyProxy& b) {
  btRigidBody& rb = *b.rb;
  const RigidBody& c = *b.body;
  // Both kind flags are cleared first so a body can switch between kinematic and dynamic; other
  // flags survive.
  const int flags = rb.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (c.isKinematic()) {
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0, btVector3(0, 0, 0));
  } else {
    rb.setCollisionFlags(flags);
    // Bullet treats zero mass as static, so a dynamic body gets at least 1e-6.
    const float m = std::max(c.mass(), 1e-6f);
    // This inertia stands while the compound has no child to compute one from.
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
  // The factors block later impulses but not motion the body already has. With y frozen, a
  // velocity of (3, -2, 0) becomes (3, 0, 0).
  rb.setLinearVelocity(rb.getLinearVelocity() * linear);
  rb.setAngularVelocity(rb.getAngularVelocity() * angular);
  rb.setFlags(c.useGravity() ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                             : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // Bodies never sleep: the game has few, and a sleeping body would miss moves of
  // colliders around it.
  rb.forceActivationState(DISABLE_DEACTIVATION);
  rb.setFriction(kFriction);
}

void PhysicsWorld::Impl::Rebuild(BodyProxy& b) {
  bool created = false;
  if (!b.rb) {
    // The mass of 1 is a placeholder that ApplySettings replaces.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.compound.get());
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(kBodyObject);
    b.rb->setUserPointer(&b);
    // The velocities go in before ApplySettings, which then strips the frozen axes from them.
    b.rb->setLinearVelocity(ToBt(b.body->velocity_));
    b.rb->setAngularVelocity(ToBt(b.body->angularVelocity_));
    created = true;
  } else if (b.rb->isInWorld()) {
    // Bullet sorts bodies by kind as they are added, so the body leaves the world before its flags
    // and mass change.
    world.removeRigidBody(b.rb.get());
  }
  ApplySettings(b);
  const Transform& t = b.body->transform();
  const btTransform pose = ToBt(t.position(), t.rotation());
  // A new body has no earlier pose. Without this, a kinematic one would seem to have moved from
  // the origin during its first step.
  if (created) b.rb->setInterpolationWorldTransform(pose);
  b.rb->setWorldTransform(pose);
  world.addRigidBody(b.rb.get(), -1, -1);
  // Bullet stores gravity as a force scaled by mass, so this follows ApplySettings. The explicit
  // zero clears the force left on a dynamic body that has stopped using gravity.
  b.rb->setGravity(b.body->useGravity() && !b.body->isKinematic() ? ToBt(gravity)
                                                                  : btVector3(0, 0, 0));
  b.rebuild = false;
}

void PhysicsWorld::Impl::SyncBody(BodyProxy& b) {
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
  // Refreshes the broad phase box now instead of at the next step, so a lookup in between finds
  // the body in its new place.
  if (touched) world.updateSingleAabb(b.rb.get());
  b.syncedVersion = v;
  b.childMoved = false;
}

void PhysicsWorld::Impl::Sync() {
  if (!dirty && Transform::changeCount() == syncedClock) return;
  for (auto& c : colliders) SyncCollider(*c);
  // Cleared only after every collider has seen it.
  reattach = false;
  for (auto& b : bodies) SyncBody(*b);
  syncedClock = Transform::changeCount();
  dirty = false;
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& b : bodies) {
    if (!b->rb || !b->dynamic()) continue;
    const btTransform& pose = b->rb->getWorldTransform();
    Transform& t = b->body->transform();
    t.SetPosition(FromBt(pose.getOrigin()));
    t.SetRotation(FromBt(pose.getRotation()));
    // Taken after both writes, so the next SyncBody does not mistake the simulation's own move for
    // one made by the game.
    b->syncedVersion = t.version();
    world.updateSingleAabb(b->rb.get());
  }
}

void PhysicsWorld::Impl::ForgetPairs(uint64_t order) {
  // The order may be on either side of a pair. Erasing keeps the remaining entries in sequence, so
  // both lists stay sorted.
  std::erase_if(touching, [&](const PairKey& k) { return k.first == order || k.second == order; });
  std::erase_if(triggering, [&](const TriggerPair& p) {
    return p.key.first == order || p.key.second == order;
  });
}

}  // namespace ep
