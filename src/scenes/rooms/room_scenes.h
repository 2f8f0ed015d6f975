// The five room scenes ("MainRoom", "BathRoom", "BedRoom", "Gym", "PlayGround"): one
// builder made from each room's design, and the templates they make (pets, coins panel).
#pragma once

#include <string>
#include <vector>

#include "platform/core/scene_manager.h"
#include "scenes/rooms/room_design.h"

namespace echopet {

// The builder of the room that `designOf` describes.
ep::SceneRecipe RoomScene(rooms::RoomDesign (*designOf)());
// The pet templates, the room art and the coins panel the rooms instantiate.
void RegisterRoomTemplates();

// Every sound a room's objects hold once it is built: the pet's sound bank, the props' and
// the room's tunes (made ahead while the menu shows, see PrepareAssetsInBackground).
std::vector<std::string> RoomSoundNames();

}  // namespace echopet
