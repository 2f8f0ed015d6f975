#include "platform/physics/physics2d_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/input/collider_pointer_events.h"
#include "platform/physics/event_dispatch.h"

namespace ep {

namespace detail {

struct Body2DProxy;

struct Collider2DProxy {
  Collider2D* collider = nullptr;
  uint64_t order = 0;
  Body2DProxy* owner = nullptr;
  b2Body* own = nullptr;  // the static body of a collider without a RigidBody2D
  b2Fixture* fixture = nullptr;
  // What the fixture was made from: size in world units, pose in its body's frame.
  Collider2D::Shape kind = Collider2D::Shape::Box;
  Vec2 dims{0, 0};  // box: half extents; circle: (radius, 0)
  Vec2 localCenter{0, 0};
  float localAngle = 0;
  bool trigger = false;
  float depth = 0;
  uint64_t syncedVersion = 0;
  bool stale = true;
};

struct Body2DProxy {
  RigidBody2D* body = nullptr;
  b2Body* b = nullptr;
  uint64_t syncedVersion = 0;
  bool rebuild = true;    // settings changed
  bool massDirty = true;  // fixtures changed
};

}  // namespace detail

using namespace detail;

namespace {

constexpr float kRadiansToDegrees = 57.29577951308232f;
constexpr float kLongestRay = 1e5f;
constexpr float kFriction = 0.4f;

b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

// The turn of a rotation about z, in radians.
float ZAngle(const Quat& q) {
  const Vec3 x = q * Vec3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

Vec2 Rotate(Vec2 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Collider2DProxy* ProxyOf(b2Fixture* f) {
  return reinterpret_cast<Collider2DProxy*>(f->GetUserData().pointer);
}

bool Near(float a, float b) {
  return std::abs(a - b) <= 1e-6f * (1 + std::abs(a));
}
bool Near(Vec2 a, Vec2 b) {
  return Near(a.x, b.x) && Near(a.y, b.y);
}

}  // namespace

struct Physics2DWorld::Impl : b2ContactListener {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<std::unique_ptr<Collider2DProxy>> colliders;  // in enable order
  std::vector<std::unique_ptr<Body2DProxy>> bodies;
  uint64_t nextOrder = 1;
  uint64_t syncedClock = 0;
  bool dirty = true;
  bool reattach = true;
  struct Entered {
    uint64_t first, second;
    Ref<Collider2D> a, b;
  };
  std::vector<Entered> entered;  // trigger contacts begun in the current step

  Impl() { world.SetContactListener(this); }

  ~Impl() override {
    for (auto& b : bodies)
      if (b->b) world.DestroyBody(b->b);
    for (auto& c : colliders)
      if (c->own) world.DestroyBody(c->own);
  }

  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    Collider2DProxy* a = ProxyOf(fa);
    Collider2DProxy* b = ProxyOf(fb);
    if (a->order > b->order) std::swap(a, b);
    entered.push_back({a->order, b->order, a->collider, b->collider});
  }

  Body2DProxy* FindBody(const Collider2D& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
      if (RigidBody2D* rb = o->GetComponent<RigidBody2D>(); rb && rb->proxy_) return rb->proxy_;
    return nullptr;
  }

  void DropFixture(Collider2DProxy& p) {
    if (!p.fixture) return;
    p.fixture->GetBody()->DestroyFixture(p.fixture);
    p.fixture = nullptr;
    if (p.owner) p.owner->massDirty = true;
  }

  void DropOwnBody(Collider2DProxy& p) {
    if (!p.own) return;
    if (p.fixture && p.fixture->GetBody() == p.own) p.fixture = nullptr;
    world.DestroyBody(p.own);
    p.own = nullptr;
  }

  void MakeFixture(Collider2DProxy& p, b2Body* body) {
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
    def.density = 1;
    def.friction = kFriction;
    def.isSensor = p.trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&p);
    p.fixture = body->CreateFixture(&def);
  }

  void ApplySettings(Body2DProxy& b) {
    const RigidBody2D& c = *b.body;
    const b2BodyType type = c.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
    if (b.b->GetType() != type) {
      b.b->SetType(type);
      if (type == b2_kinematicBody) {
        b.b->SetLinearVelocity(b2Vec2(0, 0));
        b.b->SetAngularVelocity(0);
      }
    }
    b.b->SetGravityScale(c.gravityScale());
    b.b->SetFixedRotation(c.freezeRotation());
    b.massDirty = true;
  }

  // Box2D weighs a body by its fixtures' area; ours weighs what its mass says.
  void ApplyMass(Body2DProxy& b) {
    b.b->ResetMassData();
    b2MassData md;
    b.b->GetMassData(&md);
    const float m = std::max(b.body->mass(), 1e-6f);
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

  void SyncBody(Body2DProxy& b) {
    const Transform& t = b.body->transform();
    const uint64_t v = t.version();
    const Vec3 p = t.position();
    if (!b.b) {
      b2BodyDef def;
      def.type = b.body->isKinematic() ? b2_kinematicBody : b2_dynamicBody;
      def.position.Set(p.x, p.y);
      def.angle = ZAngle(t.rotation());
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

  void SyncCollider(Collider2DProxy& p) {
    const Transform& t = p.collider->transform();
    const uint64_t v = t.version();
    if (!p.stale && !reattach && v == p.syncedVersion) return;
    p.syncedVersion = v;
    const bool fresh = p.stale;
    p.stale = false;

    const Collider2D& c = *p.collider;
    const Vec3 scale = glm::abs(t.lossyScale());
    Vec2 dims;
    if (c.shape() == Collider2D::Shape::Box) {
      dims =
          glm::max(glm::abs(static_cast<const BoxCollider2D&>(c).size()) * Vec2(scale.x, scale.y),
                   Vec2(1e-4f)) *
          0.5f;
    } else {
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
      localCenter = Rotate(center - Vec2(bp.x, bp.y), -ba);
      localAngle = angle - ba;
    }
    const bool remake =
        fresh || owner != p.owner || c.shape() != p.kind || c.isTrigger() != p.trigger ||
        !Near(dims, p.dims) ||
        (owner && (!Near(localCenter, p.localCenter) || !Near(localAngle, p.localAngle)));
    if (remake) {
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
    if (!owner) p.own->SetTransform(ToB2(center), angle);
  }

  void Sync() {
    if (!dirty && Transform::changeCount() == syncedClock) return;
    for (auto& b : bodies) SyncBody(*b);
    for (auto& c : colliders) SyncCollider(*c);
    reattach = false;
    for (auto& b : bodies)
      if (b->massDirty) ApplyMass(*b);
    syncedClock = Transform::changeCount();
    dirty = false;
  }

  void WriteBack(const std::vector<std::pair<b2Vec2, float>>& before) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      Body2DProxy& b = *bodies[i];
      const b2Vec2 p = b.b->GetPosition();
      const float angle = b.b->GetAngle();
      Transform& t = b.body->transform();
      if (p != before[i].first) {
        const Vec3 old = t.position();
        t.SetPosition({p.x, p.y, old.z});
      }
      if (angle != before[i].second) {
        const Quat turn = glm::angleAxis(angle - before[i].second, Vec3(0, 0, 1));
        t.SetRotation(turn * t.rotation());
      }
      b.syncedVersion = t.version();
    }
  }

  void Remove(Body2DProxy* b) {
    for (auto& c : colliders)
      if (c->owner == b) {
        c->fixture = nullptr;  // goes with the body
        c->owner = nullptr;
        c->stale = true;
      }
    if (b->b) {
      b->body->velocity_ = FromB2(b->b->GetLinearVelocity());
      b->body->angularVelocity_ = b->b->GetAngularVelocity() * kRadiansToDegrees;
      world.DestroyBody(b->b);
    }
    b->body->proxy_ = nullptr;
    std::erase_if(bodies, [&](const auto& x) { return x.get() == b; });
    dirty = reattach = true;
  }
};

// ---- the service ----

Physics2DWorld::Physics2DWorld() : impl_(std::make_unique<Impl>()) {
  Engine::Get().Service<ColliderPointerEvents>();  // the screen points of 2D colliders
}

Physics2DWorld::~Physics2DWorld() = default;

Physics2DWorld* Physics2DWorld::Get() {
  Engine* e = Engine::TryGet();
  return e ? &e->Service<Physics2DWorld>() : nullptr;
}

Physics2DWorld* Physics2DWorld::Existing() {
  Engine* e = Engine::TryGet();
  return e ? e->FindService<Physics2DWorld>() : nullptr;
}

void Physics2DWorld::FixedStep(float seconds) {
  Step(seconds);
}

void Physics2DWorld::Add(Collider2D& collider) {
  if (collider.proxy_) return;
  auto p = std::make_unique<Collider2DProxy>();
  p->collider = &collider;
  p->order = impl_->nextOrder++;
  collider.proxy_ = p.get();
  impl_->colliders.push_back(std::move(p));
  impl_->dirty = true;
}

void Physics2DWorld::Remove(Collider2D& collider) {
  Collider2DProxy* p = collider.proxy_;
  if (!p) return;
  impl_->DropFixture(*p);
  impl_->DropOwnBody(*p);
  collider.proxy_ = nullptr;
  std::erase_if(impl_->colliders, [&](const auto& c) { return c.get() == p; });
  impl_->dirty = true;
}

void Physics2DWorld::ShapeChanged(Collider2D& collider) {
  if (!collider.proxy_) return;
  collider.proxy_->stale = true;
  impl_->dirty = true;
}

void Physics2DWorld::Add(RigidBody2D& body) {
  if (body.proxy_) return;
  auto b = std::make_unique<Body2DProxy>();
  b->body = &body;
  body.proxy_ = b.get();
  impl_->bodies.push_back(std::move(b));
  impl_->dirty = impl_->reattach = true;
}

void Physics2DWorld::Remove(RigidBody2D& body) {
  if (body.proxy_) impl_->Remove(body.proxy_);
}

void Physics2DWorld::SettingsChanged(RigidBody2D& body) {
  if (!body.proxy_) return;
  body.proxy_->rebuild = true;
  impl_->dirty = true;
  impl_->Sync();  // a switch to kinematic stops the body at once
}

Vec2 Physics2DWorld::Velocity(const RigidBody2D& body) const {
  const Body2DProxy* b = body.proxy_;
  return b && b->b ? FromB2(b->b->GetLinearVelocity()) : body.velocity_;
}

void Physics2DWorld::SetVelocity(RigidBody2D& body, Vec2 v) {
  Sync();
  if (Body2DProxy* b = body.proxy_; b && b->b) b->b->SetLinearVelocity(ToB2(v));
}

float Physics2DWorld::AngularVelocity(const RigidBody2D& body) const {
  const Body2DProxy* b = body.proxy_;
  return b && b->b ? b->b->GetAngularVelocity() * kRadiansToDegrees : body.angularVelocity_;
}

void Physics2DWorld::SetAngularVelocity(RigidBody2D& body, float degreesPerSecond) {
  Sync();
  if (Body2DProxy* b = body.proxy_; b && b->b)
    b->b->SetAngularVelocity(degreesPerSecond / kRadiansToDegrees);
}

void Physics2DWorld::AddForce(RigidBody2D& body, Vec2 force, ForceMode2D mode) {
  Sync();
  Body2DProxy* b = body.proxy_;
  if (!b || !b->b || body.isKinematic()) return;
  if (mode == ForceMode2D::Force)
    b->b->ApplyForceToCenter(ToB2(force), true);
  else
    b->b->ApplyLinearImpulseToCenter(ToB2(force), true);
}

RigidBody2D* Physics2DWorld::BodyOf(const Collider2D& collider) {
  Sync();
  const Collider2DProxy* p = collider.proxy_;
  return p && p->owner ? p->owner->body : nullptr;
}

RaycastHit2D Physics2DWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                     float minDepth, float maxDepth) {
  RaycastHit2D best;
  if (std::isnan(distance) || distance < 0) return best;
  Sync();
  auto eligible = [&](const Collider2DProxy& p) {
    return LayerInMask(p.collider->layer(), mask) && p.depth >= minDepth && p.depth <= maxDepth;
  };
  const float len = glm::length(direction);
  const Vec2 dir = len > 0 ? direction / len : Vec2(0, 0);

  // What contains the origin is hit first, at distance 0.
  struct Inside : b2QueryCallback {
    b2Vec2 point;
    std::function<bool(const Collider2DProxy&)> eligible;
    Collider2DProxy* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      Collider2DProxy* p = ProxyOf(f);
      if (eligible(*p) && f->TestPoint(point) && (!found || p->order < found->order)) found = p;
      return true;
    }
  } inside;
  inside.point = ToB2(origin);
  inside.eligible = eligible;
  b2AABB box;
  box.lowerBound = inside.point - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = inside.point + b2Vec2(1e-4f, 1e-4f);
  impl_->world.QueryAABB(&inside, box);
  if (inside.found) {
    best.collider = inside.found->collider;
    best.point = origin;
    best.normal = -dir;
    return best;
  }
  const float reach = std::min(distance, kLongestRay);
  if (!(len > 0) || !(reach > 0)) return best;

  struct Closest : b2RayCastCallback {
    std::function<bool(const Collider2DProxy&)> eligible;
    Collider2DProxy* found = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
      Collider2DProxy* proxy = ProxyOf(f);
      if (!eligible(*proxy)) return -1;  // look past it
      if (!found || frac < fraction || (frac == fraction && proxy->order < found->order)) {
        found = proxy;
        point = p;
        normal = n;
        fraction = frac;
      }
      return frac;
    }
  } closest;
  closest.eligible = eligible;
  impl_->world.RayCast(&closest, ToB2(origin), ToB2(origin + dir * reach));
  if (!closest.found) return best;
  best.collider = closest.found->collider;
  best.point = FromB2(closest.point);
  best.normal = FromB2(closest.normal);
  best.distance = closest.fraction * reach;
  best.fraction = std::isinf(distance) ? 0 : best.distance / distance;
  return best;
}

Vec2 Physics2DWorld::gravity() const {
  return FromB2(impl_->world.GetGravity());
}

void Physics2DWorld::SetGravity(Vec2 g) {
  impl_->world.SetGravity(ToB2(g));
}

void Physics2DWorld::Sync() {
  impl_->Sync();
}

void Physics2DWorld::Step(float seconds) {
  impl_->Sync();
  std::vector<std::pair<b2Vec2, float>> before;
  before.reserve(impl_->bodies.size());
  for (auto& b : impl_->bodies) before.emplace_back(b->b->GetPosition(), b->b->GetAngle());
  impl_->entered.clear();
  impl_->world.Step(seconds, 8, 3);
  impl_->WriteBack(before);

  std::vector<Impl::Entered> events = std::move(impl_->entered);
  impl_->entered.clear();
  std::stable_sort(events.begin(), events.end(), [](const auto& x, const auto& y) {
    return std::pair(x.first, x.second) < std::pair(y.first, y.second);
  });
  for (const auto& e : events) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    auto side = [](Collider2D& self, Collider2D& other) {
      auto call = [&](Component& c) { c.OnTriggerEnter2D(other); };
      SendToComponents(self.gameObject(), call);
      if (RigidBody2D* body = self.attachedRigidbody();
          body && &body->gameObject() != &self.gameObject())
        SendToComponents(body->gameObject(), call);
    };
    side(*a, *b);
    side(*b, *a);
  }
}

}  // namespace ep
