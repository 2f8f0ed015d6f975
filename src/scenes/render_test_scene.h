// "RenderTest": a look check of the renderer: a lit room of primitives, 3D text, world
// sprites, particle effects and the whole icon atlas on the canvas.
#pragma once

#include "platform/core/scene_manager.h"

namespace echopet {

void BuildRenderTestScene(ep::SceneSteps& steps);

}  // namespace echopet
