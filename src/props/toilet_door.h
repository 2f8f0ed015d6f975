// The bathroom's toilet door ("door"): shut, and raised for the dog, the owl and the turtle.
#pragma once

#include "platform/core/game_object.h"

namespace echopet {

// Raises the door for the taller pets: y and the height scale change, x and z stay; the
// door's drag home follows it.
void RaiseDoorForTallPet(ep::GameObject& door);
// Slides the scene's "door" shut (its y and z kept), when the scene has one.
void ShutToiletDoor();

}  // namespace echopet
