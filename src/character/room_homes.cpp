/*
 * Compares the active scene's name with the three rooms that have a fixed home. True means the
 * room has one, even when there was no character to move.
 */
#include "character/room_homes.h"

#include <string>

#include "character/animation_handler.h"
#include "common/characters.h"
#include "common/room_places.h"
#include "common/scene_names.h"
#include "platform/core/scene_manager.h"
#include "props/toilet_door.h"

namespace echopet {

bool PlaceAtRoomHome(ep::GameObject* character, int characterNo) {
  const std::string& scene = ep::scenes::ActiveName();
  AnimationHandler* handler = AnimationHandler::_instance.get();
  const auto place = [character](ep::Vec3 home) {
    if (character) character->transform().SetPosition(home);
  };
  if (scene == scene_names::kBathRoom) {
    place(kBathRoomHome);
    if (handler) {
      handler->characterGeneralPosInBathRoom = kBathRoomHome;
      if (auto* door = handler->door.get(); door && characterNo != kCat) RaiseDoorForTallPet(*door);
    }
    return true;
  }
  if (scene == scene_names::kPlayGround) {
    place(kPlayGroundHome);
    // The trampoline turn takes its landing height from this note and sets the pet back on it, so
    // it must match the place used above.
    if (handler) handler->characterPosInPlayground = kPlayGroundHome;
    return true;
  }
  if (scene == scene_names::kGym) {
    place(kGymHome);
    return true;
  }
  return false;
}

}  // namespace echopet
