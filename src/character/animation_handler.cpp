#include "character/animation_handler.h"

#include "character/activity_helpers.h"
#include "character/detect_actions.h"
#include "character/effect_sounds.h"
#include "common/characters.h"
#include "common/game_state.h"
#include "common/pet_voice.h"
#include "common/room_controller.h"
#include "common/room_orders.h"
#include "common/scene_names.h"
#include "common/scene_objects.h"
#include "common/sound_setting.h"
#include "menus/popup_panel.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "props/tv_alphabets.h"

namespace echopet {

using activity::SceneIs;

namespace {
constexpr float kDanceSeconds = 10;
}  // namespace

AnimationHandler::AnimationHandler() {
  SetExecutionOrder(kActionControllerOrder);
}

ep::AudioSource* AnimationHandler::effectsSource() const {
  return gameObject().GetComponent<ep::AudioSource>();
}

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

void AnimationHandler::StopEffects() const {
  if (auto* source = effectsSource()) {
    source->Stop();
    source->SetLoop(false);
  }
}

void AnimationHandler::ShowCatButtons(bool shown) const {
  SetActive(fartButton, shown);
  SetActive(danceButton, shown);
}

void AnimationHandler::OnCreate() {
  isInLoo = false;
  ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
  _instance = this;
  game_state::roomController = ep::Ref<ep::Component>(*this);
  TvAlphabets::tvOn = false;
  // The button panel is a child of the canvas, which comes up after this object.
  mainScreenPanel = ep::World::Get().FindIncludingInactive("MainScenePanel");
  if (SceneIs(scene_names::kBathRoom)) {
    SetActive(brushButton, true);
  } else if (SceneIs(scene_names::kGym)) {
    SetActive(walkButton, true);
    SetActive(runButton, true);
  } else if (SceneIs(scene_names::kBedRoom)) {
    suspendActions = true;
    ShowCatButtons(false);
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

void AnimationHandler::OnUpdate() {
  if (myCharacter) JumpStep();
}

void AnimationHandler::RemoveExtraButtons() {
  const bool cat = game_state::characterNo == kCat;
  ShowCatButtons(cat && !SceneIs(scene_names::kBedRoom));
  if (SceneIs(scene_names::kBathRoom)) SetActive(brushButton, cat);
}

void AnimationHandler::StopRecording() {
  suspendActions = true;
  CancelInvoke("RevertToIdle");
  CancelInvoke("RemoveSlap");
  if (auto* voice = characterVoice()) voice->StopIt();
}

void AnimationHandler::PlayJumpSound() {
  PlayEffect(&InGameSoundManager::jump);
}

void AnimationHandler::TvStopit() {
  if (auto* voice = characterVoice()) voice->StopIt();
}

void AnimationHandler::PlayAnim(const std::string& anim, float animLength, float animSpeed) {
  if (auto* actions = myCharacterDetectActions.get()) actions->StopStar();
  // A reaction ends a workout or a trampoline turn at once.
  if (gymSequence) StopSequence(gymSequence);
  if (playgroundSequence) StopSequence(playgroundSequence);
  if (treadmill) RemoveTreadmill();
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
  Invoke("RevertToIdle", animLength, [this] { RevertToIdle(); });
}

void AnimationHandler::RevertToIdle() {
  StopEffects();
  if (isInLoo && myCharacter) {
    // The way back from the toilet, behind the same fade.
    PlayLooFade();
    Invoke("GeneralPosFromLoo", 0.8f, [this] { GeneralPosFromLoo(); });
  }
  if (SceneIs(scene_names::kBathRoom)) {
    if (game_state::characterNo == kCat) SetActive(brushButton, true);
    SetActive(bucket, true);
    SetActive(shower, true);
    SetActive(soap, true);
  }
  if (!isInLoo && myCharacter && !TvAlphabets::tvOn)
    if (auto* voice = characterVoice()) voice->SubsequentRecord();
  suspendActions = false;
  ShowTowel(false);
  SetActive(brush, false);
  if (treadmill) RemoveTreadmill();
  SetRunFill(0);
}

void AnimationHandler::Dance() {
  if (isInLoo || PopupPanel::popupPanelActive) return;
  const bool brushing = brush && brush->activeInHierarchy();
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
    const float length = actions && actions->fartAnim ? actions->fartAnim->length() : 0.0f;
    PlayAnim("Fart", length, 1);
    CancelInvoke("FartParticles");
    Invoke("FartParticles", length / 2, [this] { FartParticles(); });
    ++count;
  }
  SetRunFill(0);
}

void AnimationHandler::FartParticles() {
  auto* clips = characterClips();
  if (!clips || !clips->IsPlaying("Fart")) return;
  PlayEffect(&InGameSoundManager::fart);
  ep::GameObject* poof = ep::Instantiate("poof");
  if (!poof) return;
  poof->transform().SetPosition(myCharacter->transform().position() + ep::Vec3(0, 1.82f, 1));
  if (auto* particles = poof->GetComponent<ep::ParticleSystem>()) particles->Play();
  ep::Destroy(*poof, 1);
}

}  // namespace echopet
