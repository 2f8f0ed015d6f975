/*
 * Turns the pointer state into enter, press, drag and release calls on the 3D collider under the
 * pointer. AfterInput casts one ray, then updates the hover and the press separately, each with
 * its own rule for when the UI takes the pointer. The constructor also registers a probe that
 * gives an object's collider centre in screen coordinates.
 */
#include "platform/physics/collider_pointer_events.h"
#include "platform/core/engine.h"
#include "platform/core/input_state.h"
#include "platform/core/probes.h"

#include <optional>

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/event_dispatch.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace ep {
namespace {

std::optional<Vec2> OnScreen(Vec3 world) {
  const Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  const Vec3 s = camera->WorldToScreenPoint(world);
  // Rejects points behind the camera; written as a negation, it rejects NaN too.
  if (!(s.z > 0)) return std::nullopt;
  return Vec2(s.x, s.y);
}

template <typename F>
void Send(const Ref<Collider>& target, F&& call) {
  // The reference is resolved at each send, since an earlier handler may have destroyed or
  // disabled the collider.
  if (Collider* c = target.get(); c && c->isActiveAndEnabled())
    SendToComponents(c->gameObject(), call);
}

}  // namespace

ColliderPointerEvents::ColliderPointerEvents() {
  Engine::Get().probes().screenPoint.push_back([](GameObject& o) -> std::optional<Vec2> {
    if (const Collider* c = o.GetComponent<Collider>()) return OnScreen(c->worldCenter());
    if (const Collider2D* c = o.GetComponent<Collider2D>()) return OnScreen(c->worldCenter());
    return std::nullopt;
  });
}

RaycastHit ColliderPointerEvents::HitAt(Vec2 screenPoint) {
  PhysicsWorld* physics = PhysicsWorld::Existing();  // no 3D colliders yet: nothing to hit
  const Camera* camera = Camera::main();
  if (!physics || !camera) return {};
  const Ray ray = camera->ScreenPointToRay(screenPoint);
  return physics->Raycast(ray.origin, ray.direction, camera->farClip - camera->nearClip,
                          kAllLayers);
}

void ColliderPointerEvents::AfterInput() {
  const InputState& in = Engine::Get().input();
  const Ref<Collider> under = HitAt(in.pointerPosition()).collider;

  const Ref<Collider> over = in.pointerOverUi() ? Ref<Collider>() : under;
  if (over && over != hovered_) Send(over, [](Component& c) { c.OnPointerEnter(); });
  // Stored even when empty, so leaving a collider and coming back sends another enter.
  hovered_ = over;

  if (in.pointerDown()) {
    pressed_ = in.pressTakenByUi() ? Ref<Collider>() : under;
    Send(pressed_, [](Component& c) { c.OnPointerPress(); });
  }
  if (in.pointerUp()) {
    // The press is cleared before the handlers run. Release goes to the collider that was pressed,
    // even if the pointer has since moved off it.
    const Ref<Collider> released = pressed_;
    pressed_.reset();
    Send(released, [](Component& c) { c.OnPointerRelease(); });
  } else if (in.pointerHeld() && !in.pointerDown()) {
    Send(pressed_, [](Component& c) { c.OnPointerDrag(); });
  }
}

}  // namespace ep
