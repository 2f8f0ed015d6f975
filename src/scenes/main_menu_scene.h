// The title screen "MainScene" (build index 0).
#pragma once

namespace ep {
class SceneManager;
}

namespace echopet {

void RegisterMainMenuScene(ep::SceneManager& scenes);

}  // namespace echopet
