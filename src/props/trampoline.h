// A trampoline: a body that lands on it (falling or resting, never one on its way up) is
// sent up again with the bounce force and plays "Jump". In a room it also dips its own
// mat ("TrampolineAnim"), tells the action controller the pet is rising and plays the
// jump sound; the nature scene's trampoline does the bounce alone.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace echopet {

class Trampoline : public ep::Component {
 public:
  // The scene's choice: false for the nature scene (no clip of its own, no sound).
  bool roomToy = true;

  static constexpr ep::Vec3 kBounceForce{0, 600, 0};
  static constexpr float kMatClipSpeed = 2.5f;

  void OnCollisionBegin(const ep::Collision& collision) override;
};

}  // namespace echopet
