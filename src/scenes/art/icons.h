// The game's UI icons, painted into the sprite atlas at start.
#pragma once

#include <string>
#include <vector>

namespace echopet::art {

// Paints and registers every icon (idempotent), from the asset cache when it holds them.
void RegisterIcons();
// Paints every icon into the sprite atlas afresh (what RegisterIcons does on a first start).
void PaintIcons();
// The names of all icons that RegisterIcons makes.
const std::vector<std::string>& IconNames();

}  // namespace echopet::art
