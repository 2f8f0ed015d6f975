// Registers every scene and object template of the game with the engine.
#pragma once

#include <vector>

#include "platform/render/mesh_look.h"

namespace ep {
class Engine;
}

namespace echopet {

void RegisterGame(ep::Engine& engine);

// Starts making, on worker threads, the generated assets of the menu's first frame, of the
// rooms and of the fairy game (the icons, the pictures and sounds, the menu's music), so
// that a first start makes them while the window and GL come up or the menu idles, and the
// first room or game finds them made.
// RegisterGame and the scenes take them over.
void PrepareAssetsInBackground();

// The mesh looks met ahead: the rooms' first, then the menu's.
std::vector<ep::MeshLook> WarmedMeshLooks();
// Once the window draws: meets those looks on a worker with a GL context of its own, so
// that arriving in a room builds little or no rasterizer code in view.
void WarmLooksInBackground();

}  // namespace echopet
