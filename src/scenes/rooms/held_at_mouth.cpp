/*
 * Pins its object to the jaw bone of the pet that AnimationHandler currently holds. The bone is
 * looked up by name and remembered, then followed in the late update.
 */
#include "scenes/rooms/held_at_mouth.h"

#include "character/animation_handler.h"
#include "platform/core/game_object.h"
#include "scenes/characters/character_bones.h"

namespace echopet::rooms {
namespace {

// Depth-first search that returns the first match, or null; the parent itself is not tested.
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
  // Searches again when the pet was swapped or the remembered jaw is gone.
  if (pet != pet_.get() || !jaw_) {
    pet_ = pet;
    ep::Transform* jaw = FindBelow(pet->transform(), characters::bones::kJaw);
    jaw_ = jaw ? ep::ObjectRef(&jaw->gameObject()) : ep::ObjectRef();
  }
  ep::GameObject* jaw = jaw_.get();
  if (!jaw) return;
  transform().SetPosition(jaw->transform().TransformPoint(offset));
  transform().SetRotation(jaw->transform().rotation() * ep::QuatFromEuler(eulerDegrees));
}

}  // namespace echopet::rooms
