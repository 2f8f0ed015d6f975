// "RenderTest": a look check of the renderer: a lit room of primitives, 3D text, world
// sprites, particle effects and the whole icon atlas on the canvas.
#pragma once

namespace ep {
class SceneManager;
}

namespace echopet {

void RegisterRenderTestScene(ep::SceneManager& scenes);

}  // namespace echopet
