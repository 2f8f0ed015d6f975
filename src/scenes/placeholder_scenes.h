// The stand-in scene for the part of the game that is not built yet (the fairy game), so every road
// between scenes can be walked.
#pragma once

namespace ep {
class SceneManager;
}

namespace echopet {

void RegisterPlaceholderScenes(ep::SceneManager& scenes);

}  // namespace echopet
