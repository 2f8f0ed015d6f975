// The main room's TV. What the rooms need of it now: the flag that the alphabet is on (it
// pauses listening) and the screen text whose object carries the TV's sound.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/per_run.h"
#include "platform/render/text_mesh.h"

namespace echopet {

class TvAlphabets : public ep::Component {
 public:
  ep::Ref<ep::TextMesh> myMesh;

  static inline ep::PerRun<bool> tvOn{false};
};

}  // namespace echopet
