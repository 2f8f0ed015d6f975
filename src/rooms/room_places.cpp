/*
 * Compares the active scene's name with the three rooms that have a fixed standing place, moves
 * the pet there, and in the bathroom and the playground copies the same point into the
 * AnimationHandler. The door helpers read a vector, change one axis and write it back, so the
 * other axes keep what the scene gave them.
 */
#include "rooms/room_places.h"

#include "character/animation_handler.h"
#include "common/characters.h"
#include "common/scene_names.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "props/object_motion.h"

namespace echopet {

void RaiseDoorForTallPet(ep::GameObject& door) {
  ep::Vec3 p = door.transform().position();
  p.y = kTallDoorY;
  door.transform().SetPosition(p);
  ep::Vec3 s = door.transform().localScale();
  s.y = kTallDoorScaleY;
  door.transform().SetLocalScale(s);
  // The motion's stored origin takes the new height too; otherwise it would still hold the old,
  // lower place.
  if (auto* motion = door.GetComponent<ObjectMotion>()) motion->myOriginalPos = p;
}

void ShutToiletDoor() {
  if (auto* door = ep::FindObject("door")) {
    ep::Vec3 p = door->transform().position();
    p.x = kClosedDoorX;
    door->transform().SetPosition(p);
  }
}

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
      // The handler's door reference may be empty, and the cat leaves the door as it is.
      if (auto* door = handler->door.get(); door && characterNo != kCat) RaiseDoorForTallPet(*door);
    }
    return true;
  }
  if (scene == scene_names::kPlayGround) {
    place(kPlayGroundHome);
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
