// The gym's share of the action controller's state: the treadmill with its step counter,
// the walk and run buttons, the run gauge and the running workout.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/sequence.h"
#include "platform/ui/sprite_widget.h"

namespace echopet {

struct GymActivityState {
  ep::SequenceHandle gymSequence;
  ep::ObjectRef walkButton, runButton;
  ep::ObjectRef treadmill, treadmillCounter;
  ep::Ref<ep::SpriteWidget> runFillSprite;  // fill 0 to 1
  float runSpeed = 1;
};

}  // namespace echopet
