// Hands physics events to the components of the objects involved, after the step.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace ep {

// Calls `call` on every live component of the object; handlers may add, remove or
// disable components meanwhile.
template <typename F>
void SendToComponents(GameObject& object, F&& call) {
  std::vector<Ref<Component>> targets;
  targets.reserve(object.components().size());
  for (const auto& c : object.components()) targets.emplace_back(c.get());
  for (auto& ref : targets)
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) call(*c);
}

namespace detail {

struct PhysicsEvent {
  enum class Kind { CollisionBegin, CollisionStay, TriggerEnter, TriggerExit };
  Kind kind = Kind::CollisionBegin;
  Ref<Collider> a, b;
  Vec3 velocityA{0, 0, 0}, velocityB{0, 0, 0};  // at impact
  std::vector<ContactPoint> points;             // normals toward a
};

// Both sides hear of it: each collider's object, and its body's object when that is
// another one. Nothing is sent for a pair whose collider was disabled before its turn.
void DispatchPhysicsEvent(const PhysicsEvent& event);

}  // namespace detail
}  // namespace ep
