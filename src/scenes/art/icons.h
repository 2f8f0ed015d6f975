// The game's UI icons, painted into the sprite atlas at start.
#pragma once

#include <string>
#include <vector>

namespace echopet::art {

// Paints and registers every icon (idempotent), from the asset cache when it holds them;
// takes over what PrepareIconsInBackground made, waiting for it if need be.
void RegisterIcons();
// Starts making the icons (read back or painted) on a worker thread; RegisterIcons hands
// them to the sprite atlas.
void PrepareIconsInBackground();
// Paints every icon into the sprite atlas afresh (what RegisterIcons does on a first start).
void PaintIcons();
// The names of all icons that RegisterIcons makes.
const std::vector<std::string>& IconNames();

}  // namespace echopet::art
