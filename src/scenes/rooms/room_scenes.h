// The five room scenes ("MainRoom", "BathRoom", "BedRoom", "Gym", "PlayGround"): one
// builder made from each room's design, and the templates they make (pets, coins panel).
#pragma once

#include "platform/core/scene_manager.h"
#include "scenes/rooms/room_design.h"

namespace echopet {

// The builder of the room that `designOf` describes.
ep::SceneRecipe RoomScene(rooms::RoomDesign (*designOf)());
// The pet templates, the room art and the coins panel the rooms instantiate.
void RegisterRoomTemplates();

}  // namespace echopet
