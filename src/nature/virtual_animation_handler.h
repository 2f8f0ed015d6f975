// The nature scene's action controller for the pet. What the scene needs of it today: its
// singleton, the jump flag the dinosaur walk-through and the trampoline clear or set, the
// sleep effect the panel detaches, and cancelling the pet's pending returns to rest. The
// outdoor actions (dance, fart, tickle, head hit, slap, jump, sleep) are added here when
// the nature-scene actions arrive.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/per_run.h"
#include "platform/render/particle_system.h"

namespace echopet {

class VirtualAnimationHandler : public ep::Component {
 public:
  static inline ep::PerRun<ep::Ref<VirtualAnimationHandler>> _instance;

  bool isJumping = false;
  ep::Ref<ep::ParticleSystem> sleepParticles;

  // Cancels the pending "RevertToIdle" and "RemoveSlap" calls.
  void StopRevert();

  void OnStart() override;
};

}  // namespace echopet
