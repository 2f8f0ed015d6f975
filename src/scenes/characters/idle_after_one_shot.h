// Puts a character back on its default (idle) clip once a one-shot clip has ended, so it
// never freezes in the last pose of a reaction.
#pragma once

#include "platform/core/component.h"

namespace echopet::characters {

class IdleAfterOneShot : public ep::Component {
 public:
  void OnUpdate() override;
};

}  // namespace echopet::characters
