// Puts a new pet where it stands in the bathroom, the playground or the gym, as the room
// set-up and the character carousel both do.
#pragma once

#include "platform/core/game_object.h"

namespace echopet {

// Places the pet (with the action controller's note of that home, and the raised door for
// the taller pets in the bathroom). Returns false in the other rooms, where the pet keeps
// its place.
bool PlaceAtRoomHome(ep::GameObject* character, int characterNo);

}  // namespace echopet
