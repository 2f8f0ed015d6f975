// Soap on the pet and off again: the sponge's PaintBrush lays a patch on where it touches
// the pet while held (and starts the bubbles on a clean pet); the shower rinses patches
// off. A patch shows while its sprite renderer is enabled, its collider then off.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/physics/collision.h"
#include "platform/render/renderer.h"

namespace echopet {

class PaintBrush : public ep::Component {
 public:
  ep::ObjectRef bubble;  // holds the soap-bubble particle system

  void OnPointerPress() override { isMoving = true; }
  void OnPointerRelease() override { isMoving = false; }
  void OnCollisionBegin(const ep::Collision& collision) override { Soap(collision); }
  void OnCollisionStay(const ep::Collision& collision) override { Soap(collision); }

  void StopBubbles() const;
  bool moving() const { return isMoving; }

 private:
  bool isMoving = false;

  void Soap(const ep::Collision& collision);
};

// The registered soap patches of the scene that still exist, in their order.
std::vector<ep::SpriteRenderer*> SoapPatches();
// Whether any registered patch shows.
bool AnySoapShown();
// Shows a patch (and its child sprites) and turns its collider off.
void LatherOn(ep::SpriteRenderer& patch);
// Hides a patch (and its child sprites) and turns its collider back on.
void RinseOff(ep::SpriteRenderer& patch);

}  // namespace echopet
