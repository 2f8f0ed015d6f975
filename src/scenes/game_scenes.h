// Registers every scene and object template of the game with the engine.
#pragma once

namespace ep {
class Engine;
}

namespace echopet {

void RegisterGame(ep::Engine& engine);

// Starts making, on worker threads, the generated assets of the menu's first frame and of
// the rooms (the icons, the rooms' pictures and sounds, the menu's music), so that a first
// start makes them while the window and GL come up, and the first room finds them made.
// RegisterGame and the scenes take them over.
void PrepareAssetsInBackground();

}  // namespace echopet
