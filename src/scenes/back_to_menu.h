// The back key leaves a scene that has no menu of its own for the main menu.
#pragma once

#include "common/scene_names.h"
#include "platform/core/component.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"

namespace echopet {

class BackToMenu : public ep::Component {
 public:
  void OnUpdate() override {
    if (ep::input::BackKeyDown()) ep::scenes::Load(scene_names::kMainScene);
  }
};

}  // namespace echopet
