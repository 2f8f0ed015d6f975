// The treadmill's belt: its stripes run from the front to the back while the pet walks or
// runs on it, faster with the run clip's speed, and stand still otherwise.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace echopet::rooms {

class TreadmillBelt : public ep::Component {
 public:
  std::vector<ep::ObjectRef> stripes;  // children spread evenly along the belt's z
  float length = 3;                    // of the belt, along z
  float walkSpeed = 1.4f;              // units a second at walking pace

  // How far the belt has run since the scene came up.
  float travelled() const { return travelled_; }

  void OnUpdate() override;

 private:
  float travelled_ = 0;
};

}  // namespace echopet::rooms
