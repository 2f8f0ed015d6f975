// The game's UI icons, painted into the sprite atlas at start.
#pragma once

#include <string>
#include <vector>

namespace echopet::art {

// Paints and registers every icon (idempotent).
void RegisterIcons();
// The names of all icons that RegisterIcons makes.
const std::vector<std::string>& IconNames();

}  // namespace echopet::art
