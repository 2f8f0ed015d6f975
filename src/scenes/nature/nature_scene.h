// The nature scene "VirtualReality": a meadow with weather, trees, a waterfall,
// butterflies, birds, clouds, a dinosaur and the chosen pet, in landscape.
#pragma once

namespace ep {
class SceneManager;
}

namespace echopet {

void RegisterNatureScene(ep::SceneManager& scenes);

}  // namespace echopet
