// Stand-in scenes for the parts of the game that are not built yet, so every road
// between scenes can be walked.
#pragma once

#include <string>

#include "platform/core/scene_manager.h"

namespace echopet {

// A scene of one object that says it is up; the back key leads to the menu.
ep::SceneRecipe PlaceholderScene(std::string name);

}  // namespace echopet
