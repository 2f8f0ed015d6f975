// The bedroom's share of the action controller's state: the sleep particles and the
// light that the light switch and the carousel dim.
#pragma once

#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"

namespace echopet {

struct BedroomActivityState {
  ep::Ref<ep::ParticleSystem> sleepParticles;  // may be absent outside the bedroom
  ep::ObjectRef bedroomLight;
};

}  // namespace echopet
