// The "FairyGame" scene: the fairy jump mini-game that the rooms open from their
// mini-games button.
#pragma once

#include "platform/core/scene_manager.h"

namespace echopet {

void BuildFairyGameScene(ep::SceneSteps& steps);

}  // namespace echopet
