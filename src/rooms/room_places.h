// Where the pet stands in each room, and the toilet door that the taller pets need raised.
// Shared by the room set-up and the character carousel, which both place a new pet.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace echopet {

inline const ep::Vec3 kBathRoomHome{1.72f, -4.31f, 1};
inline const ep::Vec3 kPlayGroundHome{0, -1.65f, 0};
inline const ep::Vec3 kGymHome{0, -2.1f, 0.5f};

inline constexpr float kClosedDoorX = 4.72f;  // the toilet door shut
inline constexpr float kTallDoorY = 1.68f;
inline constexpr float kTallDoorScaleY = 1.28f;

// Raises the bathroom door for the dog, the owl and the turtle: y and the height scale
// change, x and z stay; the door's drag home follows it.
void RaiseDoorForTallPet(ep::GameObject& door);
// Slides the bathroom's "door" shut (its y and z kept), when the scene has one.
void ShutToiletDoor();

// Puts a new pet where it stands in the bathroom, the playground or the gym (with the
// action controller's note of that home, and the raised door for the taller pets).
// Returns false in the other rooms, where the pet keeps its place.
bool PlaceAtRoomHome(ep::GameObject* character, int characterNo);

}  // namespace echopet
