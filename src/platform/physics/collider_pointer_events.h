// Pointer events on 3D colliders. Each frame, after the UI has looked at the input, the
// main camera's ray through the pointer picks the nearest collider on any layer:
// - a press that the UI did not take gives that collider's object OnPointerPress;
// - every later frame of the hold gives it OnPointerDrag, wherever the pointer is;
// - the release gives it OnPointerRelease;
// - the pointer coming onto a collider gives its object OnPointerEnter.
// It also tells the scenario runner where an object's collider is on screen.
#pragma once

#include "platform/core/engine_service.h"
#include "platform/physics/physics.h"

namespace ep {

class ColliderPointerEvents final : public EngineService {
 public:
  static constexpr int kOrder = 20;  // after the UI's hit test (10)

  ColliderPointerEvents();
  int order() const override { return kOrder; }
  void AfterInput() override;

  // The nearest collider under a screen point, through the main camera.
  static RaycastHit HitAt(Vec2 screenPoint);

  Collider* pressed() const { return pressed_.get(); }
  Collider* hovered() const { return hovered_.get(); }

 private:
  Ref<Collider> pressed_;
  Ref<Collider> hovered_;
};

}  // namespace ep
