// The "FairyGame" scene: the fairy jump mini-game that the rooms open from their
// mini-games button.
#pragma once

namespace ep {
class SceneManager;
}

namespace echopet {

void RegisterFairyGameScene(ep::SceneManager& scenes);

}  // namespace echopet
