// Game-facing reads of the running engine's pointer, touches and keys.
#pragma once

#include "platform/core/input_state.h"

namespace ep {

// Game-facing reads of the running engine's input.
namespace input {
bool PointerDown();
bool PointerHeld();
bool PointerUp();
Vec2 PointerPosition();
int TouchCount();
const Touch& GetTouch(int index);
bool BackKeyDown();
bool KeyDown(Key key);
bool PointerOverUi();
}  // namespace input

}  // namespace ep
