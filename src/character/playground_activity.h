// The playground's share of the action controller's state: the trampoline, its button,
// the running turn and its bounce count, and the pet's home to land on.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/sequence.h"

namespace echopet {

struct PlaygroundActivityState {
  int countOfJump = 0;
  ep::SequenceHandle playgroundSequence;
  ep::ObjectRef trampoline, jumpButton;
  bool isJumping = false;  // rising from a bounce
  bool trampolineActive = false;
  ep::Vec3 characterPosInPlayground{0, 0, 0};
};

}  // namespace echopet
