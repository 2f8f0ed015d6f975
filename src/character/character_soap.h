// The bathroom's register of soap patches: every patch of every character made in the
// scene, in the order they were made (destroyed characters' patches read empty).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/per_run.h"
#include "platform/render/renderer.h"

namespace echopet {

class CharacterSoap : public ep::Component {
 public:
  std::vector<ep::Ref<ep::SpriteRenderer>> mySoap;

  static inline ep::PerRun<ep::Ref<CharacterSoap>> _instance;

  void OnCreate() override { _instance = this; }
};

}  // namespace echopet
