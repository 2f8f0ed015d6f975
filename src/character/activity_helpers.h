// Small pieces the action controller's room activities share.
#pragma once

#include "platform/core/game_object.h"

namespace echopet::activity {

// The loaded scene has this name.
bool SceneIs(const char* name);
// Moves an object along x to `x` (its y and z kept) with a position tween of `seconds`.
void SlideToX(ep::GameObject& object, float x, float seconds);

}  // namespace echopet::activity
