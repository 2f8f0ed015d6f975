// The nature scene "VirtualReality": a meadow with weather, trees, a waterfall,
// butterflies, birds, clouds, a dinosaur and the chosen pet, in landscape.
#pragma once

#include "platform/core/scene_manager.h"

namespace echopet {

void BuildNatureScene(ep::SceneSteps& steps);
// The outdoor pets ("CatVirtual" ...) and the flock bird the scene instantiates.
void RegisterNatureTemplates();

}  // namespace echopet
