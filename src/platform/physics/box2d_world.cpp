/*
 * Mirrors the scene's 2D colliders and rigid bodies in a Box2D world and carries simulated poses
 * back. Sync updates bodies first, then the colliders that attach to them, then masses, which
 * depend on the fixtures. WriteBack moves the transforms of bodies whose pose differs from the one
 * noted before. Transform versions let both directions skip what has not changed.
 */
#include "platform/physics/box2d_world.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace ep {
using namespace detail;

namespace {

// Box2D's default mix is the root of the product, so two such fixtures also meet at 0.4.
constexpr float kFriction = 0.4f;

// The turn of a rotation about z, in radians.
float ZAngle(const Quat& q) {
  // Measures where the x axis ends up: a quarter turn sends it to (0, 1, 0), and atan2(1, 0) is
  // half of pi.
  const Vec3 x = q * Vec3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

Vec2 Rotate(Vec2 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool Near(float a, float b) {
  // The tolerance grows with the value: 2e-6 at 1, about 1e-4 at 100. Rounding noise then does not
  // remake fixtures.
  return std::abs(a - b) <= 1e-6f * (1 + std::abs(a));
}
bool Near(Vec2 a, Vec2 b) {
  return Near(a.x, b.x) && Near(a.y, b.y);
}

}  // namespace

Physics2DWorld::Impl::Impl() {
  world.SetContactListener(this);
}

Physics2DWorld::Impl::~Impl() {
  // Destroying a body frees its fixtures too, so they need no loop.
  for (auto& b : bodies)
    if (b->b) world.DestroyBody(b->b);
  for (auto& c : colliders)
    if (c->own) world.DestroyBody(c->own);
}

void Physics2DWorld::Impl::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  if (!fa->IsSensor() && !fb->IsSensor()) return;
  Collider2DProxy* a = ProxyOf(fa);
  Collider2DProxy* b = ProxyOf(fb);
  // Lower enable order first, so 7 meeting 3 is noted as (3, 7) whichever fixture Box2D names
  // first.
  if (a->order > b->order) std::swap(a, b);
  // Only noted, as Box2D locks its world during a step and bodies or fixtures cannot be changed
  // from here.
  entered.push_back({a->order, b->order, a->collider, b->collider});
}

Body2DProxy* Physics2DWorld::Impl::FindBody(const Collider2D& c) const {
  // The nearest registered body wins, starting at the collider's own object; one without a proxy
  // is passed over.
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    if (RigidBody2D* rb = o->GetComponent<RigidBody2D>(); rb && rb->proxy_) return rb->proxy_;
  return nullptr;
}

void Physics2DWorld::Impl::DropFixture(Collider2DProxy& p) {
  if (!p.fixture) return;
  p.fixture->GetBody()->DestroyFixture(p.fixture);
  p.fixture = nullptr;
  // The body's inertia and centre come from its fixtures.
  if (p.owner) p.owner->massDirty = true;
}

void Physics2DWorld::Impl::DropOwnBody(Collider2DProxy& p) {
  if (!p.own) return;
  // DestroyBody frees this fixture as well, so the pointer must not outlive it.
  if (p.fixture && p.fixture->GetBody() == p.own) p.fixture = nullptr;
  world.DestroyBody(p.own);
  p.own = nullptr;
}

void Physics2DWorld::Impl::MakeFixture(Collider2DProxy& p, b2Body* body) {
  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (p.kind == Collider2D::Shape::Box) {
    box.SetAsBox(p.dims.x, p.dims.y, ToB2(p.localCenter), p.localAngle);
    def.shape = &box;
  } else {
    circle.m_p = ToB2(p.localCenter);
    circle.m_radius = p.dims.x;
    def.shape = &circle;
  }
  // Gives only relative weights; ApplyMass scales the sum to the body's own mass.
  def.density = 1;
  def.friction = kFriction;
  def.isSensor = p.trigger;
  // ProxyOf reads this back, so the proxy must keep its address while the fixture exists.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&p);
  p.fixture = body->CreateFixture(&def);
}

void Physics2DWorld::Impl::ApplySettings(Body2DProxy& b) {
  const RigidBody2D& c = *b.body;
  const b2BodyType type = c.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
  if (b.b->GetType() != type) {
    b.b->SetType(type);
    // Box2D moves kinematic bodies by their velocity, so it would otherwise drift on.
    if (type == b2_kinematicBody) {
      b.b->SetLinearVelocity(b2Vec2(0, 0));
      b.b->SetAngularVelocity(0);
    }
  }
  b.b->SetGravityScale(c.gravityScale());
  b.b->SetFixedRotation(c.freezeRotation());
  // Changing the type or fixed rotation makes Box2D recompute the mass from the fixtures.
  b.massDirty = true;
}

void Physics2DWorld::Impl::ApplyMass(Body2DProxy& b) {
  b.b->ResetMassData();
  b2MassData md;
  b.b->GetMassData(&md);
  const float m = std::max(b.body->mass(), 1e-6f);
  // Inertia scales with mass: fixtures weighing 6 on a body of mass 3 halve it. The test also
  // guards the division, as a kinematic body reports no mass.
  if (md.mass > 0) {
    md.I *= m / md.mass;
  } else {
    md.I = 0;
    md.center.SetZero();
  }
  md.mass = m;
  b.b->SetMassData(&md);
  b.massDirty = false;
}

void Physics2DWorld::Impl::SyncBody(Body2DProxy& b) {
  const Transform& t = b.body->transform();
  const uint64_t v = t.version();
  const Vec3 p = t.position();
  if (!b.b) {
    b2BodyDef def;
    def.type = b.body->isKinematic() ? b2_kinematicBody : b2_dynamicBody;
    def.position.Set(p.x, p.y);
    def.angle = ZAngle(t.rotation());
    // Remove saved these, so a body taken out and added again keeps its motion. The component
    // counts degrees, Box2D radians: 180 becomes about 3.14.
    def.linearVelocity = ToB2(b.body->velocity_);
    def.angularVelocity = b.body->angularVelocity_ / kRadiansToDegrees;
    // Bodies stay awake: a sleeping body would miss triggers moved onto it.
    def.allowSleep = false;
    b.b = world.CreateBody(&def);
    b.syncedVersion = v;
  }
  if (b.rebuild) {
    ApplySettings(b);
    b.rebuild = false;
  }
  if (v != b.syncedVersion) {
    b.b->SetTransform(b2Vec2(p.x, p.y), ZAngle(t.rotation()));
    b.syncedVersion = v;
  }
}

void Physics2DWorld::Impl::SyncCollider(Collider2DProxy& p) {
  const Transform& t = p.collider->transform();
  const uint64_t v = t.version();
  // A reattach pass visits unmoved colliders too, because their owning body may have changed.
  if (!p.stale && !reattach && v == p.syncedVersion) return;
  p.syncedVersion = v;
  const bool fresh = p.stale;
  p.stale = false;

  const Collider2D& c = *p.collider;
  const Vec3 scale = glm::abs(t.lossyScale());
  Vec2 dims;
  if (c.shape() == Collider2D::Shape::Box) {
    // Half extents, never below 0.5e-4: size (2, 1) at scale (3, 1) gives (3, 0.5).
    dims = glm::max(glm::abs(static_cast<const BoxCollider2D&>(c).size()) * Vec2(scale.x, scale.y),
                    Vec2(1e-4f)) *
           0.5f;
  } else {
    // A circle cannot stretch, so the larger scale counts: radius 0.5 at (2, 3) gives 1.5.
    dims = {std::max(std::abs(static_cast<const CircleCollider2D&>(c).radius()) *
                         std::max(scale.x, scale.y),
                     1e-4f),
            0};
  }
  const Vec3 center3 = t.TransformPoint(Vec3(c.offset(), 0));
  const Vec2 center(center3.x, center3.y);
  const float angle = ZAngle(t.rotation());
  p.depth = t.position().z;

  Body2DProxy* owner = FindBody(c);
  Vec2 localCenter(0, 0);
  float localAngle = 0;
  if (owner) {
    const Transform& bt = owner->body->transform();
    const Vec3 bp = bt.position();
    const float ba = ZAngle(bt.rotation());
    // Into the body's frame: with the body at (2, 0) turned 90 degrees, a centre at (2, 1) becomes
    // (1, 0).
    localCenter = Rotate(center - Vec2(bp.x, bp.y), -ba);
    localAngle = angle - ba;
  }
  // A collider riding along with its body keeps its local pose, and so its fixture and contacts.
  const bool remake =
      fresh || owner != p.owner || c.shape() != p.kind || c.isTrigger() != p.trigger ||
      !Near(dims, p.dims) ||
      (owner && (!Near(localCenter, p.localCenter) || !Near(localAngle, p.localAngle)));
  if (remake) {
    // Must come before p.owner changes, since it marks the old owner's mass.
    DropFixture(p);
    if (owner) DropOwnBody(p);
    p.owner = owner;
    p.kind = c.shape();
    p.trigger = c.isTrigger();
    p.dims = dims;
    p.localCenter = localCenter;
    p.localAngle = localAngle;
    if (owner) {
      MakeFixture(p, owner->b);
      owner->massDirty = true;
    } else {
      if (!p.own) {
        b2BodyDef def;
        def.type = b2_staticBody;
        p.own = world.CreateBody(&def);
      }
      p.own->SetTransform(ToB2(center), angle);
      MakeFixture(p, p.own);
    }
    return;
  }
  // A collider without a body merely moved; its static body follows and the fixture stays.
  if (!owner) p.own->SetTransform(ToB2(center), angle);
}

void Physics2DWorld::Impl::Sync() {
  if (!dirty && Transform::changeCount() == syncedClock) return;
  for (auto& b : bodies) SyncBody(*b);
  for (auto& c : colliders) SyncCollider(*c);
  reattach = false;
  for (auto& b : bodies)
    if (b->massDirty) ApplyMass(*b);
  syncedClock = Transform::changeCount();
  dirty = false;
}

void Physics2DWorld::Impl::WriteBack(const std::vector<std::pair<b2Vec2, float>>& before) {
  // Entry i of before belongs to bodies[i], so no body may be added or removed in between.
  for (size_t i = 0; i < bodies.size(); ++i) {
    Body2DProxy& b = *bodies[i];
    const b2Vec2 p = b.b->GetPosition();
    const float angle = b.b->GetAngle();
    Transform& t = b.body->transform();
    if (p != before[i].first) {
      // The simulation knows no depth, so z is kept.
      const Vec3 old = t.position();
      t.SetPosition({p.x, p.y, old.z});
    }
    if (angle != before[i].second) {
      // Only the change of angle is applied, which preserves any tilt about x or y.
      const Quat turn = glm::angleAxis(angle - before[i].second, Vec3(0, 0, 1));
      t.SetRotation(turn * t.rotation());
    }
    // Marks our own move as seen, so the next Sync does not push it back.
    b.syncedVersion = t.version();
  }
}

void Physics2DWorld::Impl::Remove(Body2DProxy* b) {
  for (auto& c : colliders)
    if (c->owner == b) {
      c->fixture = nullptr;  // goes with the body
      c->owner = nullptr;
      // The next Sync then makes a new fixture, on a body further up or on a static one.
      c->stale = true;
    }
  if (b->b) {
    b->body->velocity_ = FromB2(b->b->GetLinearVelocity());
    b->body->angularVelocity_ = b->b->GetAngularVelocity() * kRadiansToDegrees;
    world.DestroyBody(b->b);
  }
  b->body->proxy_ = nullptr;
  // Frees the proxy; b must not be used after this.
  std::erase_if(bodies, [&](const auto& x) { return x.get() == b; });
  dirty = reattach = true;
}

}  // namespace ep
