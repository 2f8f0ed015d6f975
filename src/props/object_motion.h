// A draggable bathroom prop. What the rooms need of it now: its home position (taken
// from where it stands when it is created, moved with the door for the taller pets) and
// the flag that some prop is being dragged, which stills the pet's touch reactions.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/per_run.h"

namespace echopet {

class ObjectMotion : public ep::Component {
 public:
  ep::Vec3 myOriginalPos{0, 0, 0};

  static inline ep::PerRun<bool> bathroomObjectsDragged{false};

  void OnCreate() override;
};

}  // namespace echopet
