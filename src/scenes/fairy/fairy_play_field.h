// The fairy game's world: the camera with its sky, the play field with the meadow, the
// three nests placed before any run and the fairy, and the nest template.
#pragma once

#include <vector>

#include "platform/core/game_object.h"

namespace echopet {
class MainCamera;
}

namespace echopet::fairy_scene {

inline constexpr const char* kNestTemplate = "nest";

struct PlayField {
  ep::ObjectRef panel;  // "gamePlayPanel"
  ep::ObjectRef fairy;  // "bird"
  std::vector<ep::ObjectRef> defaultNests;
};

void RegisterNestTemplate();
// The camera, its sky and its slide.
ep::Ref<MainCamera> BuildCamera();
PlayField BuildPlayField();

}  // namespace echopet::fairy_scene
