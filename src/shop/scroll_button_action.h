// The room character carousel. What the rooms need of it now: the selected character's
// number (0 dog, 1 owl, 2 turtle, 3 cat), set from "Character" when a room comes up.
#pragma once

#include "common/game_state.h"
#include "platform/core/component.h"

namespace echopet {

class ScrollButtonAction : public ep::Component {
 public:
  static inline ep::PerRun<int>& characterNo = game_state::characterNo;
};

}  // namespace echopet
