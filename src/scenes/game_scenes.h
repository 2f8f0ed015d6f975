// Registers every scene and object template of the game with the engine.
#pragma once

namespace ep {
class Engine;
}

namespace echopet {

void RegisterGame(ep::Engine& engine);

}  // namespace echopet
