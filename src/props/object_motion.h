// A draggable bathroom prop: the sponge that soaps the pet, the shower head that rinses
// it, the toothbrush and the toilet door. Driven by the pointer events on its collider,
// it follows the finger at its own depth; released, it glides home (the brush stays).
// While any prop is held, `bathroomObjectsDragged` stills the pet's touch reactions.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/per_run.h"
#include "platform/core/sequence.h"
#include "platform/render/particle_system.h"

namespace echopet {

class ObjectMotion : public ep::Component {
 public:
  ep::Vec3 myOriginalPos{0, 0, 0};
  bool isScrub = false;
  bool isBrush = false;
  bool isShower = false;
  ep::ObjectRef showerAlpha, pipeAlpha;
  bool isDoor = false;
  float maxX = 0, minX = 0;
  std::string starsAfterWash;  // template name; empty for none
  ep::Ref<ep::ParticleSystem> toothpasteParticles;
  static inline ep::PerRun<bool> bathroomObjectsDragged{false};
  ep::Ref<ep::Component> characterActions;  // the pet's gestures, taken at a cat's wash
  bool startedBrushing = false;
  bool once = false;
  bool canMove = false;
  int noOfTimesCleaned = 0;

  // How long the stars of a finished wash stay.
  static constexpr float kStarsSeconds = 1;

  void OnCreate() override;
  void OnPointerPress() override;
  void OnPointerDrag() override;
  void OnPointerRelease() override;

 private:
  void FollowFinger();
  void BrushingConstraints();
  void Wash();
  void FinishWash();
  void PlaySound() const;
  void StopSound() const;
  ep::Sequence MoveToPosition();
};

}  // namespace echopet
