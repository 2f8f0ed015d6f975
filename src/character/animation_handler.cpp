/*
 * Carries a pet's reaction from start to rest, along with the way back from the toilet, the dance
 * and fart buttons and the clearing of gym and playground equipment. PlayAnim ends the activity in
 * progress, plays the clip and, unless it is a slap, schedules RevertToIdle, which silences the
 * effects, restores the props and lets the voice record again. suspendActions marks the pet as
 * busy between the two. Delayed steps are Invokes known by name, so a later step can cancel them.
 * StopRecording cancels the pending return, so a new one must be scheduled after it.
 */
#include "character/animation_handler.h"

#include "character/detect_actions.h"
#include "character/effect_sounds.h"
#include "common/characters.h"
#include "common/game_state.h"
#include "common/pet_voice.h"
#include "common/room_orders.h"
#include "common/scene_names.h"
#include "common/scene_objects.h"
#include "common/sound_setting.h"
#include "menus/popup_panel.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/tweens.h"
#include "props/tv_alphabets.h"

namespace echopet {
namespace {

bool SceneIs(const char* name) {
  return ep::scenes::ActiveName() == name;
}

// Moves an object along x to `x` (its y and z kept) over `seconds`.
void SlideToX(ep::GameObject& object, float x, float seconds) {
  ep::Vec3 p = object.transform().localPosition();
  p.x = x;
  ep::TweenPosition::Begin(object, seconds, p);
}

constexpr float kTreadmillOutX = 7, kTreadmillOutSeconds = 0.3f;
constexpr float kTrampolineOutX = 8, kTrampolineOutSeconds = 0.3f;
constexpr float kClosedDoorX = 4.72f;
// The pet is moved home 0.8 s into the 1.6 s fade, at its midpoint, so the jump falls while the
// fade is still up.
constexpr float kLooFadeSeconds = 1.6f, kBackFromLooSeconds = 0.8f;
constexpr float kDanceSeconds = 10;

}  // namespace

AnimationHandler::AnimationHandler() {
  SetExecutionOrder(kActionControllerOrder);
}

ep::AudioSource* AnimationHandler::effectsSource() const {
  return gameObject().GetComponent<ep::AudioSource>();
}

// Looked up afresh on each call, since the carousel can destroy the pet; null means there is no
// pet or it has no clip player, and callers must check.
ep::ClipPlayer* AnimationHandler::characterClips() const {
  auto* character = myCharacter.get();
  return character ? character->GetComponent<ep::ClipPlayer>() : nullptr;
}

PetVoice* AnimationHandler::characterVoice() const {
  auto* character = myCharacter.get();
  return character ? character->GetComponent<PetVoice>() : nullptr;
}

void AnimationHandler::ShowTowel(bool shown) const {
  if (auto* actions = myCharacterDetectActions.get()) SetActive(actions->myTowel, shown);
}

void AnimationHandler::SetRunFill(float fill) const {
  if (auto* gauge = runFillSprite.get()) gauge->fillAmount = fill;
}

// Looping is a setting of the source, so it is cleared with the stop; otherwise it would still be
// on for the next sound.
void AnimationHandler::StopEffects() const {
  if (auto* source = effectsSource()) {
    source->Stop();
    source->SetLoop(false);
  }
}

void AnimationHandler::OnCreate() {
  isInLoo = false;
  ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
  _instance = this;
  // The flag is static and outlives a scene; left on, it would keep RevertToIdle and DanceStop
  // from starting the voice again in this room.
  TvAlphabets::tvOn = false;
  // The button panel is a child of the canvas, which comes up after this object.
  mainScreenPanel = ep::World::Get().FindIncludingInactive("MainScenePanel");
  if (SceneIs(scene_names::kBathRoom)) {
    SetActive(brushButton, true);
  } else if (SceneIs(scene_names::kGym)) {
    SetActive(walkButton, true);
    SetActive(runButton, true);
  } else if (SceneIs(scene_names::kBedRoom)) {
    // The pet starts asleep here, so reactions are held back; DetectActions still accepts a press
    // in this scene, which is how the head can wake it.
    suspendActions = true;
    SetActive(fartButton, false);
    SetActive(danceButton, false);
  } else if (SceneIs(scene_names::kPlayGround)) {
    SetActive(jumpButton, true);
  }
  SetRunFill(0);
}

void AnimationHandler::OnStart() {
  ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
  if (!SceneIs(scene_names::kBedRoom)) {
    if (auto* playback = audioPlayingSource.get()) playback->SetPitch(1.4f);
    return;
  }
  if (auto* clips = characterClips()) clips->Play("Sleep");
  ShowTowel(false);
  StopRecording();
}

// Shows as well as hides: the cat gets the fart and dance buttons outside the bedroom, any other
// pet loses them, and the brush button follows the same test in the bathroom.
void AnimationHandler::RemoveExtraButtons() {
  const bool cat = game_state::characterNo == kCat;
  const bool show = cat && !SceneIs(scene_names::kBedRoom);
  SetActive(fartButton, show);
  SetActive(danceButton, show);
  if (SceneIs(scene_names::kBathRoom)) SetActive(brushButton, cat);
}

// Marks the pet busy and drops the pending return to rest, so the caller must schedule or call
// RevertToIdle itself or the pet stays busy.
void AnimationHandler::StopRecording() {
  suspendActions = true;
  CancelInvoke("RevertToIdle");
  CancelInvoke("RemoveSlap");
  if (auto* voice = characterVoice()) voice->StopIt();
}

void AnimationHandler::TvStopit() {
  if (auto* voice = characterVoice()) voice->StopIt();
}

void AnimationHandler::PlayAnim(const std::string& anim, float animLength, float animSpeed) {
  if (auto* actions = myCharacterDetectActions.get()) actions->StopStar();
  if (gymSequence) StopSequence(gymSequence);
  if (playgroundSequence) StopSequence(playgroundSequence);
  if (treadmill) RemoveTreadmill();
  // Must come before the new clip: BringBackCharacterToNormalAfterJump ends in RevertToIdle, which
  // would clear the busy flag and restart the voice if it ran after StopRecording.
  if (trampoline) {
    RemoveTrampoline();
    BringBackCharacterToNormalAfterJump();
  }
  if (auto* clips = characterClips()) {
    clips->Play(anim);
    clips->SetSpeed(anim, animSpeed);
  }
  if (anim.find("Slap") != std::string::npos) {
    // A slap schedules no return to rest: the next non-slap reaction or a dance's end
    // brings the pet back.
    ShowTowel(false);
    isPlayingSlapAnim = true;
    if (auto* voice = characterVoice()) voice->StopIt();
    return;
  }
  CancelInvoke("RevertToIdle");
  CancelInvoke("RemoveSlap");
  ShowTowel(anim.find("Towel") != std::string::npos);
  StopRecording();
  isPlayingSlapAnim = false;
  // Scheduled after StopRecording, which would cancel it. animLength is real time and is not
  // corrected for animSpeed, so a 2 s clip played at speed 2 should be passed as 1.
  Invoke("RevertToIdle", animLength, [this] { RevertToIdle(); });
}

void AnimationHandler::RevertToIdle() {
  StopEffects();
  // Leaving the toilet takes two timed steps: GeneralPosFromLoo moves the pet at 0.8 s, and
  // FadeOutStop removes the fade at 1.6 s. isInLoo stays set until the first of them has run.
  if (isInLoo && myCharacter) {
    if (auto* fade = fadeInOutSprite.get()) {
      fade->SetActive(true);
      ep::ui::PlayTweens(*fade, 0, true);
    }
    Invoke("FadeOutStop", kLooFadeSeconds, [this] { FadeOutStop(); });
    SetActive(characterSelectionButton, false);
    Invoke("GeneralPosFromLoo", kBackFromLooSeconds, [this] { GeneralPosFromLoo(); });
  }
  if (SceneIs(scene_names::kBathRoom)) {
    if (game_state::characterNo == kCat) SetActive(brushButton, true);
    SetActive(bucket, true);
    SetActive(shower, true);
    SetActive(soap, true);
  }
  // On the toilet path the voice waits for GeneralPosFromLoo, and while the TV is on it is not
  // restarted here.
  if (!isInLoo && myCharacter && !TvAlphabets::tvOn)
    if (auto* voice = characterVoice()) voice->SubsequentRecord();
  suspendActions = false;
  ShowTowel(false);
  SetActive(brush, false);
  if (treadmill) RemoveTreadmill();
  SetRunFill(0);
}

void AnimationHandler::FadeOutStop() {
  SetActive(fadeInOutSprite, false);
  SetActive(characterSelectionButton, true);
}

// Undoes the position and scale of the toilet pose, closes the door by changing its x alone, and
// restarts the voice that RevertToIdle held back. Clearing isInLoo lets Dance and Fart work again.
void AnimationHandler::GeneralPosFromLoo() {
  const bool cat = game_state::characterNo == kCat;
  if (auto* character = myCharacter.get()) {
    character->transform().SetPosition(characterGeneralPosInBathRoom);
    character->transform().SetLocalScale(ep::Vec3(cat ? 1.2f : 1.0f));
  }
  if (auto* d = ep::FindObject("door")) {
    ep::Vec3 p = d->transform().position();
    p.x = kClosedDoorX;
    d->transform().SetPosition(p);
  }
  if (auto* voice = characterVoice()) voice->SubsequentRecord();
  PlayEffectAlways(&InGameSoundManager::flush, false);
  if (cat) {
    SetActive(fartButton, true);
    SetActive(danceButton, true);
  }
  isInLoo = false;
}

void AnimationHandler::Dance() {
  if (isInLoo || PopupPanel::popupPanelActive) return;
  const bool brushing = brush && brush->activeInHierarchy();
  // A dance is skipped while the brush is showing, though the run gauge is emptied either way.
  if (!brushing) {
    if (auto* character = myCharacter.get())
      if (auto* animator = character->GetComponent<ep::Animator>())
        animator->SetBool("TalkDance", true);
    StartSequence("DanceStop", DanceStop(kDanceSeconds));
    ep::Log("sound = " + std::to_string(ep::PrefsStore::GetInt(prefs::kSound)));
    PlayEffectAlways(&InGameSoundManager::dance, true);
    ++count;
  }
  SetRunFill(0);
}

// Ends the dance after `sce` seconds, 10 from Dance. It also clears the slap flag and stops the
// shared effects source, whatever that is playing by then.
ep::Sequence AnimationHandler::DanceStop(float sce) {
  co_await ep::WaitSeconds{sce};
  ep::Log("Called");
  if (auto* character = myCharacter.get())
    if (auto* animator = character->GetComponent<ep::Animator>())
      animator->SetBool("TalkDance", false);
  if (!TvAlphabets::tvOn)
    if (auto* voice = characterVoice()) voice->SubsequentRecord();
  isPlayingSlapAnim = false;
  StopEffects();
}

void AnimationHandler::Fart() {
  if (isInLoo || PopupPanel::popupPanelActive) return;
  const bool brushing = brush && brush->activeInHierarchy();
  if (!brushing) {
    auto* actions = myCharacterDetectActions.get();
    if (actions) actions->StopStar();
    StopEffects();
    // Without a clip the length is 0, so both the puff and the return to rest are scheduled with
    // no delay. With a 2 s clip the puff comes at 1 s and rest at 2 s.
    const float length = actions && actions->fartAnim ? actions->fartAnim->length() : 0.0f;
    PlayAnim("Fart", length, 1);
    // A second press drops the first puff, so the two do not both appear.
    CancelInvoke("FartParticles");
    Invoke("FartParticles", length / 2, [this] { FartParticles(); });
    ++count;
  }
  SetRunFill(0);
}

void AnimationHandler::FartParticles() {
  auto* clips = characterClips();
  // Another reaction may have replaced the clip since the puff was scheduled. Passing this test
  // also proves that myCharacter is set, which the position below relies on.
  if (!clips || !clips->IsPlaying("Fart")) return;
  PlayEffect(&InGameSoundManager::fart);
  ep::GameObject* poof = ep::Instantiate("poof");
  if (!poof) return;
  poof->transform().SetPosition(myCharacter->transform().position() + ep::Vec3(0, 1.82f, 1));
  if (auto* particles = poof->GetComponent<ep::ParticleSystem>()) particles->Play();
  ep::Destroy(*poof, 1);
}

void AnimationHandler::BedroomPosition() {
  auto* character = myCharacter.get();
  const int n = game_state::characterNo;
  // The number indexes kSleepingPoses, so one that is no character must be turned away first.
  if (!character || !IsCharacterNo(n)) return;
  character->transform().SetPosition(kSleepingPoses[n].position);
  character->transform().SetEulerAngles(kSleepingPoses[n].eulerDegrees);
}

// The treadmill reference is not cleared here, so while the object exists each later PlayAnim or
// RevertToIdle comes through again and slides it to the same x.
void AnimationHandler::RemoveTreadmill() {
  if (auto* t = treadmill.get()) SlideToX(*t, kTreadmillOutX, kTreadmillOutSeconds);
  if (gymSequence) StopSequence(gymSequence);
  SetActive(treadmillCounter, false);
}

void AnimationHandler::RemoveTrampoline() {
  auto* t = trampoline.get();
  if (!t) return;
  SlideToX(*t, kTrampolineOutX, kTrampolineOutSeconds);
  if (playgroundSequence) StopSequence(playgroundSequence);
}

// The body is frozen before the pet is placed, so that physics does not carry the rest of a jump
// into the home position. The closing RevertToIdle leaves the pet free to react.
void AnimationHandler::BringBackCharacterToNormalAfterJump() {
  countOfJump = 0;
  if (auto* character = myCharacter.get()) {
    if (auto* body = character->GetComponent<ep::RigidBody>())
      body->SetConstraints(ep::Constraints::FreezeAll);
    character->transform().SetPosition(characterPosInPlayground);
  }
  if (game_state::characterNo == kCat) {
    SetActive(fartButton, true);
    SetActive(danceButton, true);
  }
  trampolineActive = false;
  RevertToIdle();
}

}  // namespace echopet
