// Per-run values that lower folders read and an upper folder's class owns. The owning
// class names each as its own static (`ScrollButtonAction::characterNo` is a reference to
// `game_state::characterNo`), so the game keeps its spelling; a folder beneath the owner
// reads the value here instead of including the owner's whole component.
#pragma once

#include <string>

#include "platform/core/per_run.h"

namespace echopet::game_state {

// The selected character's number (0 dog, 1 owl, 2 turtle, 3 cat): ScrollButtonAction.
inline ep::PerRun<int> characterNo{0};
// Coins won in fairy-game runs since a room last showed them: GameManager.
inline ep::PerRun<int> coinsGenerated{0};
// The room left for the fairy game; empty until one is: RoomUIManager.
inline ep::PerRun<std::string> previousLoadedLevel;

}  // namespace echopet::game_state
