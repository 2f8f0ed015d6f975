// The room's character action controller: holds the pet the room manager made, the
// room's action buttons and the busy flags, and is the one entry through which a
// reaction starts (PlayAnim) and the pet returns to rest (RevertToIdle). Also serves the
// dance and fart buttons every room shares.
#pragma once

#include <string>
#include "platform/core/per_run.h"

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/per_run.h"
#include "platform/core/sequence.h"
#include "platform/render/particle_system.h"
#include "platform/ui/sprite_widget.h"

namespace ep {
class ClipPlayer;
}

namespace echopet {

class DetectActions;
class PetVoice;

class AnimationHandler : public ep::Component {
 public:
  AnimationHandler();

  int count = 0;  // dances and farts; nothing reads it
  bool isPlayingTowelAnim = false;
  ep::Vec3 characterPositionInLoo{0, 0, 0};
  ep::Vec3 characterGeneralPosInBathRoom{0, 0, 0};
  ep::ObjectRef brush;
  ep::ObjectRef brushButton;
  ep::ObjectRef door, shower, bucket, soap;
  bool isSoapOnBody = false;
  bool isInLoo = false;
  ep::SequenceHandle gymSequence;
  ep::ObjectRef walkButton, runButton;
  ep::ObjectRef treadmill, treadmillCounter;
  ep::Ref<ep::SpriteWidget> runFillSprite;
  int countOfJump = 0;
  ep::SequenceHandle playgroundSequence;
  ep::ObjectRef trampoline, jumpButton;
  bool isJumping = false;
  bool trampolineActive = false;
  ep::Vec3 characterPosInPlayground{0, 0, 0};
  ep::Ref<ep::ParticleSystem> sleepParticles;
  ep::ObjectRef bedroomLight;
  int consecutiveHitCount = 0;
  ep::ObjectRef myCharacter;
  ep::Ref<DetectActions> myCharacterDetectActions;
  bool suspendActions = false;
  bool isPlayingSlapAnim = false;
  bool coinsPanelActive = false;
  ep::ObjectRef fartButton, danceButton;
  ep::ObjectRef characterSelectionButton;
  ep::ObjectRef mainScreenPanel;
  ep::Ref<ep::AudioSource> audioPlayingSource;
  ep::ObjectRef charSelection;
  std::string charSelectionTemplate;
  ep::ObjectRef fadeInOutSprite;

  static inline ep::PerRun<ep::Ref<AnimationHandler>> _instance;

  float runSpeed = 1;

  void OnCreate() override;
  void OnStart() override;

  // Reactions and rest.
  void PlayAnim(const std::string& anim, float animLength, float animSpeed);
  void RevertToIdle();
  void StopRecording();
  void RemoveExtraButtons();
  void TvStopit();

  // Buttons every room shares.
  void Dance();
  void Fart();
  // Opens the character carousel: the pet leaves the room until the carousel's Play.
  void CharacterSelection();

  // The pieces of the room activities that reactions and sleep go through.
  void BedroomPosition();
  void RemoveTrampoline();
  void BringBackCharacterToNormalAfterJump();

  // The audio source on this object, which plays every character sound of the room.
  ep::AudioSource* effectsSource() const;

 private:
  void RemoveSlap() {}
  void FartParticles();
  ep::Sequence DanceStop(float sce);
  void FadeOutStop();
  void GeneralPosFromLoo();
  void RemoveTreadmill();

  ep::ClipPlayer* characterClips() const;
  PetVoice* characterVoice() const;
  void ShowTowel(bool shown) const;
  void SetRunFill(float fill) const;
  void StopEffects() const;
};

}  // namespace echopet
