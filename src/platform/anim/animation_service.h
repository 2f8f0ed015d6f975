// The animation service: advances every active clip player, then every active animator,
// in the engine's animation step with scaled frame time (time scale 0 freezes them).
// Answers the scenario probe "is this object's clip player playing that clip".
#pragma once

#include <vector>

#include "platform/core/engine_service.h"
#include "platform/core/handle.h"

namespace ep {

class ClipPlayer;
class Animator;

class AnimationService : public EngineService {
 public:
  AnimationService();
  int order() const override { return 0; }
  void Animate() override;

  // Called by the components' constructors.
  static void Register(ClipPlayer& player);
  static void Register(Animator& animator);

 private:
  std::vector<Ref<ClipPlayer>> players_;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace ep
