/*
 * Runs 2D physics on Box2D through proxies that tie each registered collider or body to its
 * simulated counterpart. Registration and change calls mostly just set flags; Sync applies them,
 * and it runs before steps, ray casts and calls that push a body. A step syncs, simulates, writes
 * poses back and then sends the trigger enters gathered meanwhile. Handlers therefore run after
 * the simulation, when they may change colliders and bodies.
 */
#include "platform/physics/physics2d_world.h"
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/physics/box2d_world.h"
#include "platform/physics/collider_pointer_events.h"
#include "platform/physics/event_dispatch.h"

namespace ep {
using namespace detail;

namespace {
// Box2D casts between two finite points, so an infinite distance needs a finite end.
constexpr float kLongestRay = 1e5f;  // stands in for an endless ray
}  // namespace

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

// The proxy pointer doubles as the registered mark, so a second Add does nothing. Order numbers
// only grow: a collider removed and added again gets a new, later number, which matters where ties
// are settled by order.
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
  // The fixture and the collider's own body must go while the proxy is alive, since the erase
  // below destroys it.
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
  // A new body sets reattach as well as dirty, while collider changes set dirty alone.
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

// Reads without syncing. Until a Box2D body exists, the value stored in the component is the
// answer.
Vec2 Physics2DWorld::Velocity(const RigidBody2D& body) const {
  const Body2DProxy* b = body.proxy_;
  return b && b->b ? FromB2(b->b->GetLinearVelocity()) : body.velocity_;
}

void Physics2DWorld::SetVelocity(RigidBody2D& body, Vec2 v) {
  // Syncing first lets a newly added body get its Box2D side, and lets a pending rebuild happen
  // before the velocity is set rather than after.
  Sync();
  if (Body2DProxy* b = body.proxy_; b && b->b) b->b->SetLinearVelocity(ToB2(v));
}

float Physics2DWorld::AngularVelocity(const RigidBody2D& body) const {
  const Body2DProxy* b = body.proxy_;
  // Box2D works in radians: pi per second reads as 180 here, and setting 180 divides back to pi.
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
  // Kinematic bodies are not moved by forces, so the call is ignored for them.
  if (!b || !b->b || body.isKinematic()) return;
  // A force accumulates and acts over the next step, while an impulse changes the velocity at once
  // by force / mass. The `true` wakes a sleeping body.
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
  // Zero distance passes this check on purpose: the test for colliders containing the origin still
  // has to run.
  if (std::isnan(distance) || distance < 0) return best;
  Sync();
  // Both passes below share this filter, so layer and depth limits apply equally to containing
  // colliders and to those ahead.
  auto eligible = [&](const Collider2DProxy& p) {
    return LayerInMask(p.collider->layer(), mask) && p.depth >= minDepth && p.depth <= maxDepth;
  };
  const float len = glm::length(direction);
  // A zero direction stays zero instead of being divided by zero, which would give NaN.
  const Vec2 dir = len > 0 ? direction / len : Vec2(0, 0);

  // What contains the origin is hit first, at distance 0.
  struct Inside : b2QueryCallback {
    b2Vec2 point;
    std::function<bool(const Collider2DProxy&)> eligible;
    Collider2DProxy* found = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      Collider2DProxy* p = ProxyOf(f);
      // Returning true keeps the query going, so with overlapping colliders the earliest added one
      // wins whatever order Box2D visits them in.
      if (eligible(*p) && f->TestPoint(point) && (!found || p->order < found->order)) found = p;
      return true;
    }
  } inside;
  inside.point = ToB2(origin);
  inside.eligible = eligible;
  b2AABB box;
  // The tiny box merely gathers candidates by their bounds; TestPoint above decides whether the
  // origin is really inside. This pass is needed because Box2D's ray cast does not report a circle
  // or polygon that contains the start.
  box.lowerBound = inside.point - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = inside.point + b2Vec2(1e-4f, 1e-4f);
  impl_->world.QueryAABB(&inside, box);
  if (inside.found) {
    best.collider = inside.found->collider;
    best.point = origin;
    // There is no surface crossing to take a normal from, so it points back along the ray; for a
    // zero direction it is zero. Distance and fraction keep their default of 0.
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
      // Equal fractions go to the collider added first, which keeps the result independent of
      // Box2D's visiting order.
      if (!found || frac < fraction || (frac == fraction && proxy->order < found->order)) {
        found = proxy;
        point = p;
        normal = n;
        fraction = frac;
      }
      // Returning the fraction clips the ray at this hit, so farther fixtures are no longer
      // reported.
      return frac;
    }
  } closest;
  closest.eligible = eligible;
  impl_->world.RayCast(&closest, ToB2(origin), ToB2(origin + dir * reach));
  if (!closest.found) return best;
  best.collider = closest.found->collider;
  best.point = FromB2(closest.point);
  best.normal = FromB2(closest.normal);
  // Box2D's fraction is relative to reach, not to the requested distance. With distance 200000,
  // reach is 100000: a fraction of 0.5 gives distance 50000 and a reported fraction of 0.25. An
  // infinite distance reports 0.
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
  // Relies on the Sync above having given each body its Box2D side. Poses are stored in the order
  // of the body list, which WriteBack receives to compare or combine with the results.
  for (auto& b : impl_->bodies) before.emplace_back(b->b->GetPosition(), b->b->GetAngle());
  impl_->entered.clear();
  // 8 velocity iterations and 3 position iterations.
  impl_->world.Step(seconds, 8, 3);
  impl_->WriteBack(before);

  // The list is moved to a local so that handlers cannot disturb it while it is walked; the clear
  // then leaves the moved-from member in a known, empty state.
  std::vector<Impl::Entered> events = std::move(impl_->entered);
  impl_->entered.clear();
  // Pairs sort by first, then second: (3, 4), (1, 9), (1, 2) become (1, 2), (1, 9), (3, 4).
  // Callback order thus does not depend on the order in which Box2D found the contacts.
  std::stable_sort(events.begin(), events.end(), [](const auto& x, const auto& y) {
    return std::pair(x.first, x.second) < std::pair(y.first, y.second);
  });
  for (const auto& e : events) {
    Collider2D* a = e.a.get();
    Collider2D* b = e.b.get();
    // Checked per event, because a handler of an earlier one may have disabled or destroyed either
    // collider.
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
    auto side = [](Collider2D& self, Collider2D& other) {
      auto call = [&](Component& c) { c.OnTriggerEnter2D(other); };
      SendToComponents(self.gameObject(), call);
      // The body's object hears of it too, unless it is the collider's own object, which was just
      // told.
      if (RigidBody2D* body = self.attachedRigidbody();
          body && &body->gameObject() != &self.gameObject())
        SendToComponents(body->gameObject(), call);
    };
    side(*a, *b);
    side(*b, *a);
  }
}

}  // namespace ep
