#include "scenes/rooms/held_at_mouth.h"

#include <algorithm>

#include "character/animation_handler.h"
#include "platform/core/game_object.h"
#include "props/object_motion.h"
#include "scenes/characters/character_bones.h"

namespace echopet::rooms {
namespace {

ep::Transform* FindBelow(ep::Transform& parent, const std::string& name) {
  for (int i = 0; i < parent.childCount(); ++i) {
    ep::Transform& child = parent.GetChild(i);
    if (child.gameObject().name() == name) return &child;
    if (ep::Transform* found = FindBelow(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void HeldAtMouth::OnLateUpdate() {
  const AnimationHandler* handler = AnimationHandler::_instance.get();
  ep::GameObject* pet = handler ? handler->myCharacter.get() : nullptr;
  if (!pet) return;
  if (pet != pet_.get() || !jaw_) {
    pet_ = pet;
    ep::Transform* jaw = FindBelow(pet->transform(), characters::bones::kJaw);
    jaw_ = jaw ? ep::ObjectRef(&jaw->gameObject()) : ep::ObjectRef();
  }
  ep::GameObject* jaw = jaw_.get();
  if (!jaw) return;
  const ep::Vec3 atMouth = jaw->transform().TransformPoint(offset);
  ObjectMotion* motion = gameObject().GetComponent<ObjectMotion>();
  if (!motion) {
    transform().SetPosition(atMouth);
  } else {
    // A draggable brush: its rail runs across the mouth, and the finger's x stays on it.
    motion->myOriginalPos = atMouth;
    motion->minX = atMouth.x - strokeHalfWidth;
    motion->maxX = atMouth.x + strokeHalfWidth;
    const float x =
        motion->once ? std::clamp(transform().position().x, motion->minX, motion->maxX) : atMouth.x;
    transform().SetPosition({x, atMouth.y, atMouth.z});
  }
  transform().SetRotation(jaw->transform().rotation() * ep::QuatFromEuler(eulerDegrees));
}

}  // namespace echopet::rooms
