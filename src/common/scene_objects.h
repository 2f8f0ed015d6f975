// Small helpers over scene objects that may be absent from a scene.
#pragma once

#include "platform/core/game_object.h"

namespace echopet {

// Switches the object on or off when the scene has it.
inline void SetActive(const ep::ObjectRef& object, bool active) {
  if (auto* o = object.get()) o->SetActive(active);
}

}  // namespace echopet
