// The fairy game's screens on the canvas: the menu, instructions, high score, the in-run
// overlay with its read-outs, pause and tap area, the pause screen, the end-of-run screen
// and the fade sprite over everything. Wires them into the controller and its buttons.
#pragma once

namespace echopet {
class GameManager;
class Bird;
}  // namespace echopet

namespace echopet::fairy_scene {

void BuildScreens(GameManager& manager, Bird& fairy);

}  // namespace echopet::fairy_scene
