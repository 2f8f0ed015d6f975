// The "FairyGame" scene: the fairy jump mini-game that the rooms open from their
// mini-games button.
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene_manager.h"

namespace echopet {

void BuildFairyGameScene(ep::SceneSteps& steps);
// Every sound the game's objects hold once it is built (made ahead while the menu shows,
// see PrepareAssetsInBackground).
std::vector<std::string> FairySoundNames();

}  // namespace echopet
