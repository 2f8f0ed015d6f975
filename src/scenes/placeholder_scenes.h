// Stand-in scenes for the parts of the game that are not built yet, so every road
// between scenes can be walked.
#pragma once

namespace ep {
class SceneManager;
}

namespace echopet {

void RegisterPlaceholderScenes(ep::SceneManager& scenes);

}  // namespace echopet
