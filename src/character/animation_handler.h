// The room's character action controller: holds the pet the room manager made, the
// room's action buttons and the busy flags, and is the one entry through which a
// reaction starts (PlayAnim) and the pet returns to rest (RevertToIdle). Also serves the
// dance and fart buttons every room shares. Each room's activity keeps its fields in its
// own state group (the bases below) and its operations in its own source file:
// bathroom_activity.cpp, gym_activity.cpp, playground_activity.cpp, bedroom_activity.cpp.
#pragma once

#include <string>
#include "platform/core/per_run.h"

#include "character/bathroom_activity.h"
#include "character/bedroom_activity.h"
#include "character/gym_activity.h"
#include "character/playground_activity.h"
#include "common/room_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/per_run.h"
#include "platform/core/sequence.h"

namespace ep {
class ClipPlayer;
}

namespace echopet {

class DetectActions;
class PetVoice;

class AnimationHandler : public ep::Component,
                         public BathroomActivityState,
                         public GymActivityState,
                         public PlaygroundActivityState,
                         public BedroomActivityState,
                         public RoomController {
 public:
  AnimationHandler();

  int count = 0;  // dances and farts; nothing reads it
  int consecutiveHitCount = 0;
  ep::ObjectRef myCharacter;
  ep::Ref<DetectActions> myCharacterDetectActions;
  bool suspendActions = false;
  bool isPlayingSlapAnim = false;
  bool coinsPanelActive = false;
  ep::ObjectRef fartButton, danceButton;
  ep::ObjectRef characterSelectionButton;  // may be absent
  ep::ObjectRef mainScreenPanel;
  ep::Ref<ep::AudioSource> audioPlayingSource;
  ep::ObjectRef charSelection;
  std::string charSelectionTemplate;

  static inline ep::PerRun<ep::Ref<AnimationHandler>> _instance;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  // Reactions and rest.
  void PlayAnim(const std::string& anim, float animLength, float animSpeed);
  void RevertToIdle();
  void StopRecording();
  void RemoveExtraButtons();
  void TvStopit() override;

  // What the room's props read and raise (RoomController).
  float CurrentRunSpeed() const override { return runSpeed; }
  bool PetBusy() const override { return suspendActions; }
  bool ShopPanelOpen() const override { return coinsPanelActive; }
  void PetJumps() override { isJumping = true; }
  void PlayJumpSound() override;
  PetVoice* PetListening() const override { return characterVoice(); }
  bool PetInLoo() const override { return isInLoo; }
  bool PetSoaped() const override { return isSoapOnBody; }
  void SetPetSoaped(bool soaped) override { isSoapOnBody = soaped; }
  ep::GameObject* HeldBrush() const override { return brush.get(); }
  void PetToRest() override { RevertToIdle(); }
  void PetToLoo() override { Loo(); }
  ep::Component* PetGestures() const override;
  bool PlayTowelClip(float lengthTimes) override;

  // Buttons every room shares.
  void Dance();
  void Fart();
  // Opens the character carousel: the pet leaves the room until the carousel's Play.
  void CharacterSelection();

  // Bathroom: the loo visit (started by the door drag) and the brush button.
  void Loo();
  void Brush();
  // Bedroom: the sleeping pose of the current pet.
  void BedroomPosition();
  // Gym buttons.
  void Walk();
  void Run();
  // Playground: the jump button, and the two halves of the end of a turn.
  void Trampoline();
  void RemoveTrampoline();
  void BringBackCharacterToNormalAfterJump();

  // Ending each activity at once, for a change of pet: the loo visit (door closed, the
  // pending step onto the toilet cancelled), the brushing, the workout (treadmill out)
  // and the trampoline turn (trampoline out). Each does nothing when its activity is idle
  // or its room lacks the props.
  void EndLooVisit();
  void EndBrushing();
  void EndGymActivity();
  void EndTrampolineTurn();

  // The audio source on this object, which plays every character sound of the room.
  ep::AudioSource* effectsSource() const;

 private:
  void RemoveSlap() {}
  void FartParticles();
  ep::Sequence DanceStop(float sce);

  void NowLoo();
  void FadeOutStop();
  void GeneralPosFromLoo();
  void PlayLooFade();

  void GymAnim(const std::string& anim, float animLength, float animSpeed);
  ep::Sequence GymAnimPlay(std::string anim, float animLength, float animSpeed, float waitTime);
  void RemoveTreadmill();

  ep::Sequence PlayGroundAnimPlay();
  void JumpStep();

  ep::ClipPlayer* characterClips() const;
  PetVoice* characterVoice() const;
  void ShowTowel(bool shown) const;
  void SetRunFill(float fill) const;
  void StopEffects() const;
  void ShowCatButtons(bool shown) const;
};

}  // namespace echopet
