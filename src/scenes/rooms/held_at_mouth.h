// Keeps its object at the room pet's mouth (the jaw bone), turned with the head: the
// toothbrush the pet holds while it brushes its teeth. Does nothing without a pet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace echopet::rooms {

class HeldAtMouth : public ep::Component {
 public:
  ep::Vec3 offset{0, 0, 0};        // in the jaw bone's space
  ep::Vec3 eulerDegrees{0, 0, 0};  // turn relative to the jaw bone

  void OnLateUpdate() override;

 private:
  ep::ObjectRef pet_, jaw_;
};

}  // namespace echopet::rooms
