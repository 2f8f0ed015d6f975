// Which build of the game is running: the linker's build id of the executable, as hex.
// Data made by the game's own code (painted icons, synthesized sounds) is only reused by
// the very build that made it.
#pragma once

#include <string>

namespace ep {

// Empty when the executable carries no build id.
const std::string& BuildId();

}  // namespace ep
