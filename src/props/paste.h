// A soap patch on the character: remembers its own collider, which is on while the patch
// is hidden (so the sponge can soap it) and off while it shows.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/collider.h"

namespace echopet {

class Paste : public ep::Component {
 public:
  ep::Ref<ep::BoxCollider> myCollider;
};

}  // namespace echopet
