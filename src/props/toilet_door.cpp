/*
 * Changes the door by copying its whole position or scale, replacing one component and writing the
 * copy back, so the other axes keep the scene's values.
 */
#include "props/toilet_door.h"

#include "common/room_places.h"
#include "platform/core/objects.h"
#include "props/object_motion.h"

namespace echopet {

void RaiseDoorForTallPet(ep::GameObject& door) {
  ep::Vec3 p = door.transform().position();
  p.y = kTallDoorY;
  door.transform().SetPosition(p);
  ep::Vec3 s = door.transform().localScale();
  s.y = kTallDoorScaleY;
  door.transform().SetLocalScale(s);
  // Without this the next drag would drop the door to its old height, because BrushingConstraints
  // takes y from this home.
  if (auto* motion = door.GetComponent<ObjectMotion>()) motion->myOriginalPos = p;
}

void ShutToiletDoor() {
  if (auto* door = ep::FindObject("door")) {
    ep::Vec3 p = door->transform().position();
    p.x = kClosedDoorX;
    door->transform().SetPosition(p);
  }
}

}  // namespace echopet
