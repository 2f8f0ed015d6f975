#include "scenes/game_scenes.h"

#include "platform/core/engine.h"
#include "scenes/placeholder_scenes.h"

namespace echopet {

void RegisterGame(ep::Engine& engine) { RegisterPlaceholderScenes(engine.scenes()); }

}  // namespace echopet
