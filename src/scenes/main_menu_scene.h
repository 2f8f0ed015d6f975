// The title screen "MainScene" (build index 0).
#pragma once

#include "platform/core/scene_manager.h"

namespace echopet {

void BuildMainMenuScene(ep::SceneSteps& steps);

}  // namespace echopet
