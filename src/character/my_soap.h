// The soap patches of a character template. In the bathroom they are registered with the
// scene's CharacterSoap and hidden, each with a Paste remembering its collider; in every
// other room the group removes itself.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/renderer.h"

namespace echopet {

class MySoap : public ep::Component {
 public:
  std::vector<ep::Ref<ep::SpriteRenderer>> mySoap;

  void OnStart() override;
};

}  // namespace echopet
