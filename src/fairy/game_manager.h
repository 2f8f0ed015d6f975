// The fairy game's controller. What the rooms need of it now: the coins won in fairy-game
// runs since a room last showed them (display state only; "MyCoins" already holds them).
#pragma once

#include "common/game_state.h"
#include "platform/core/component.h"

namespace echopet {

class GameManager : public ep::Component {
 public:
  static inline ep::PerRun<int>& coinsGenerated = game_state::coinsGenerated;
};

}  // namespace echopet
