// The clouds: a drift that swings a weather cloud back and forth within 5 units of its
// centre while the weather allows it, and an endless conveyor that carries a sky cloud to
// its target and brings it back in behind the cloud it follows.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace echopet {

class CloudMotion : public ep::Component {
 public:
  float myLocalPositionX = 0;  // centre of the drift
  bool right = false;          // drifting towards +x

  void OnUpdate() override;
};

class CloudAnimation : public ep::Component {
 public:
  ep::ObjectRef targetCloud;        // the cloud this one re-enters behind
  ep::Vec3 targetVector{10, 8, 0};  // local point the cloud travels to

  void OnUpdate() override;
};

}  // namespace echopet
