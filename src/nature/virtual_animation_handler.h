// The nature scene's action controller for the pet: the seven action buttons of the
// nature panel (dance, fart, tickle, head hit, slap, jump, sleep), the one entry through
// which a reaction starts (PlayAnim) and the return to rest (RevertToIdle). The pet is
// whatever `DinoMove` placed in its `turtle` field; its sounds play on the pet's own voice.
// A jump is three hops driven here frame by frame; a dance or a sleep lasts 10 s.
#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/per_run.h"
#include "platform/render/particle_system.h"

namespace ep {
class ClipPlayer;
}

namespace echopet {

class DinoMove;
class MyAnimations;

class VirtualAnimationHandler : public ep::Component {
 public:
  ep::Ref<DinoMove> myDino;  // the scene's DinoMove; the pet is its `turtle`
  bool isJumping = false;    // a three-hop jump is under way
  static inline ep::PerRun<ep::Ref<VirtualAnimationHandler>> _instance;
  ep::Ref<ep::ParticleSystem> sleepParticles;

  static constexpr float kDanceSeconds = 10;
  static constexpr float kSleepSeconds = 10;
  static constexpr float kTickleSeconds = 1.3f;
  static constexpr float kHopTop = 22;        // local height a hop rises to at most
  static constexpr float kHopBottom = 10.2f;  // a fall ends below this local height
  static constexpr float kHopSeconds = 1.5f;  // the longest rise or fall
  static constexpr int kHops = 3;
  static constexpr float kHopTunedFrameRate = 60;
  static constexpr float kPuffDelayShare = 0.5f;  // of the fart clip
  static constexpr float kPuffSeconds = 1;
  static inline const ep::Vec3 kPuffPlace{0, 0.93f, -0.56f};  // local, under the pet

  // The action buttons.
  void Dance();
  void Fart();
  void Tickling();
  void HeadHit();
  void Slap();
  void Jump();
  void Sleep();

  // Plays `anim` on the pet at `animSpeed`; a slap returns to rest through RemoveSlap,
  // anything else through RevertToIdle, after `animLength` seconds.
  void PlayAnim(const std::string& anim, float animLength, float animSpeed);
  void RevertToIdle();
  // Cancels the pending "RevertToIdle" and "RemoveSlap" calls.
  void StopRevert();

  bool isPlayingSlapAnim() const { return isPlayingSlapAnim_; }
  int consecutiveHitCount() const { return consecutiveHitCount_; }
  int countOfJump() const { return countOfJump_; }
  ep::GameObject* starParticles() const { return starParticles_.get(); }

  void OnStart() override;
  void OnUpdate() override;

 private:
  ep::ObjectRef starParticles_;
  int consecutiveHitCount_ = 0;
  bool isPlayingSlapAnim_ = false;
  int countOfJump_ = 0;
  float startTime_ = 0;

  void RemoveSlap();
  void ResumePosition();
  void FartParticles();
  void StarsPos();
  void ShowStars();
  void StopStars();
  void HopStep(ep::GameObject& pet, ep::ClipPlayer& clips);

  ep::GameObject* Pet() const;
  ep::ClipPlayer* PetClips() const;
  ep::AudioSource* Voice() const;
  MyAnimations* PetAnimations() const;
  void StopSleepEffect() const;
};

}  // namespace echopet
