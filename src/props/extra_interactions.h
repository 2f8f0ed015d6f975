// A tappable room extra. A tap (a press on the object's collider) plays the object's
// sound; the toilet "Flush" also makes the voice loop ignore the microphone for 2 s. A
// cupboard or drawer slides open on a toy with sparkles and shut again; an ornament
// bounces; the wake-up object (the one with a room light) wakes the pet, lights a dark
// room, goes and leaves a star. Nothing reacts while a shop panel, the loading panel or a
// popup is open.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/per_run.h"
#include "platform/render/particle_system.h"
#include "platform/ui/tweens.h"

namespace echopet {

class ExtraInteractions : public ep::Component {
  bool isCupboardOut = false;

 public:
  bool isCupboard = false;
  ep::Ref<ep::ParticleSystem> myParticles;
  ep::ObjectRef myToy;
  ep::Ref<ep::TweenPosition> myTween;
  ep::ObjectRef roomLight;
  ep::ObjectRef myStar;

  // The flush is playing: the voice loop treats the microphone as quiet.
  static inline ep::PerRun<bool> stopSoundRecordingDueToFlush{false};

  static constexpr float kCupboardSlide = 0.12f;
  static constexpr float kFlushSeconds = 2;
  static constexpr float kBounceSeconds = 1.99f;
  static constexpr float kLightOn = 0.5f;

  bool cupboardOut() const { return isCupboardOut; }

  void MakeItFalse();
  void StopBounce();

  void OnPointerPress() override;

 private:
  void ToggleCupboard();
  void Bounce();
  void WakeUp();
};

}  // namespace echopet
