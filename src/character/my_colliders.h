// The switchable body colliders of a character: the body box is off until a trampoline
// bounce needs it, and in the bedroom only the head answers touches.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/collider.h"

namespace echopet {

class MyColliders : public ep::Component {
 public:
  ep::Ref<ep::BoxCollider> tummy;
  ep::Ref<ep::BoxCollider> leftCheek;
  ep::Ref<ep::BoxCollider> rightCheek;
  ep::Ref<ep::BoxCollider> head;
  ep::Ref<ep::BoxCollider> body;

  void OnStart() override;
};

}  // namespace echopet
