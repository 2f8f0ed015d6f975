// The shower's running water: it flows while the shower head is held and stops when it
// is let go (or the press was refused).
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/particle_system.h"

namespace echopet {

class ShowerStream : public ep::Component {
 public:
  ep::Ref<ep::ParticleSystem> water;

  void OnPointerPress() override;
  void OnPointerRelease() override;
};

}  // namespace echopet
