// Every scene of the game in one list: name, build index and builder. Adding a scene is
// its builder's file plus one line of the table.
#pragma once

#include <span>

#include "platform/core/scene_manager.h"

namespace echopet {

struct SceneEntry {
  const char* name;
  int buildIndex;  // dense from 0 ("MainScene"), in table order
  ep::SceneRecipe build;
};

std::span<const SceneEntry> SceneTable();

// Registers every scene of the table; false (with the manager's error line) if one was
// refused.
bool RegisterScenes(ep::SceneManager& scenes);

}  // namespace echopet
