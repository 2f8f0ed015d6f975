// The Box2D side of the 2D physics service: the simulated world, the records of every
// 2D collider and body, and keeping them in step with the scene. Only the physics .cpp
// files include this.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/physics/physics2d_world.h"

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

inline constexpr float kRadiansToDegrees = 57.29577951308232f;

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}
inline detail::Collider2DProxy* ProxyOf(b2Fixture* f) {
  return reinterpret_cast<detail::Collider2DProxy*>(f->GetUserData().pointer);
}

struct Physics2DWorld::Impl : b2ContactListener {
  using Collider2DProxy = detail::Collider2DProxy;
  using Body2DProxy = detail::Body2DProxy;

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

  Impl();
  ~Impl() override;
  // Notes the trigger contacts that begin during a step.
  void BeginContact(b2Contact* contact) override;

  Body2DProxy* FindBody(const Collider2D& c) const;
  void DropFixture(Collider2DProxy& p);
  void DropOwnBody(Collider2DProxy& p);
  void MakeFixture(Collider2DProxy& p, b2Body* body);
  void ApplySettings(Body2DProxy& b);
  // Box2D weighs a body by its fixtures' area; ours weighs what its mass says.
  void ApplyMass(Body2DProxy& b);
  void SyncBody(Body2DProxy& b);
  void SyncCollider(Collider2DProxy& p);
  void Sync();
  void WriteBack(const std::vector<std::pair<b2Vec2, float>>& before);
  void Remove(Body2DProxy* b);
};

}  // namespace ep
