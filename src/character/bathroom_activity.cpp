// The action controller's bathroom activity: the loo visit behind a fade, and the
// brushing toggle.
#include "character/activity_helpers.h"
#include "character/animation_handler.h"
#include "character/detect_actions.h"
#include "character/effect_sounds.h"
#include "common/characters.h"
#include "common/game_state.h"
#include "common/pet_voice.h"
#include "common/scene_objects.h"
#include "menus/popup_panel.h"
#include "platform/core/world.h"
#include "platform/ui/tweens.h"
#include "props/toilet_door.h"

namespace echopet {
namespace {

constexpr float kOntoTheLooSeconds = 1;
constexpr float kLooFadeSeconds = 1.6f;
constexpr float kBackFromTheLooSeconds = 10;

bool IsCat() {
  return game_state::characterNo == kCat;
}

}  // namespace

// RevertToIdle runs while isInLoo is still false, so it only tidies up; with the flag set it would
// start the trip home. NowLoo follows at 1 s, the return begins at 10 s, and the pet is home about
// 0.8 s later.
void AnimationHandler::Loo() {
  if (auto* actions = myCharacterDetectActions.get()) actions->StopStar();
  RevertToIdle();
  isInLoo = true;
  CancelInvoke("RemoveSlap");
  StopRecording();
  // Must follow StopRecording, which cancels any pending RevertToIdle.
  Invoke("RevertToIdle", kBackFromTheLooSeconds, [this] { RevertToIdle(); });
  ShowCatButtons(false);
  PlayLooFade();
  Invoke("NowLoo", kOntoTheLooSeconds, [this] { NowLoo(); });
}

// The fade that hides the walk to the toilet and back; it ends at 1.6 s.
void AnimationHandler::PlayLooFade() {
  if (auto* fade = fadeInOutSprite.get()) {
    fade->SetActive(true);
    for (auto* tween : fade->GetComponentsInChildren<ep::TweenScale>()) {
      // Rewound first, because the tweens may still stand at their end from the last visit.
      tween->ResetToBeginning();
      tween->PlayForward();
    }
  }
  Invoke("FadeOutStop", kLooFadeSeconds, [this] { FadeOutStop(); });
  SetActive(characterSelectionButton, false);
}

// Runs 1 s into the 1.6 s fade, so the change of place and scale is covered. The props hidden here
// come back in RevertToIdle.
void AnimationHandler::NowLoo() {
  PlayEffect(&InGameSoundManager::loo);
  SetActive(brush, false);
  if (auto* character = myCharacter.get())
    if (auto* actions = myCharacterDetectActions.get()) {
      character->transform().SetPosition(actions->myPoitionInLoo);
      character->transform().SetLocalScale(actions->myScaleInLoo);
    }
  ShowTowel(false);
  if (IsCat()) SetActive(brushButton, false);
  SetActive(bucket, false);
  SetActive(shower, false);
  SetActive(soap, false);
}

void AnimationHandler::FadeOutStop() {
  SetActive(fadeInOutSprite, false);
  SetActive(characterSelectionButton, true);
}

void AnimationHandler::GeneralPosFromLoo() {
  if (auto* character = myCharacter.get()) {
    character->transform().SetPosition(characterGeneralPosInBathRoom);
    character->transform().SetLocalScale(ep::Vec3(IsCat() ? 1.2f : 1.0f));
  }
  ShutToiletDoor();
  if (auto* voice = characterVoice()) voice->SubsequentRecord();
  PlayEffectAlways(&InGameSoundManager::flush, false);
  if (IsCat()) ShowCatButtons(true);
  isInLoo = false;
}

// Ends the visit without bringing the pet back. With isInLoo cleared, a later RevertToIdle takes
// its ordinary path. FadeOutStop is left scheduled, so a fade in progress is still removed.
void AnimationHandler::EndLooVisit() {
  if (!isInLoo) return;
  isInLoo = false;
  ShutToiletDoor();
  // The pet may not have reached the toilet yet; left pending, this step would still move it and
  // hide the props.
  CancelInvoke("NowLoo");
  // Also the way home, when it has begun: the pet it would bring back is going.
  CancelInvoke("GeneralPosFromLoo");
}

void AnimationHandler::Brush() {
  if (isInLoo || isSoapOnBody || PopupPanel::popupPanelActive) return;
  StopEffects();
  // The second press puts the brush away through RevertToIdle, which hides it, restarts the voice
  // and clears the busy flag. The first press sets that flag through StopRecording, so touches on
  // the pet are ignored while brushing.
  if (brush && brush->activeSelf()) {
    RevertToIdle();
  } else {
    SetActive(brush, true);
    StopRecording();
    ShowTowel(false);
  }
  if (auto* actions = myCharacterDetectActions.get()) actions->StopStar();
}

void AnimationHandler::EndBrushing() {
  SetActive(brush, false);
}

}  // namespace echopet

namespace echopet {

// Asks the pet itself rather than the stored myCharacterDetectActions, and gives null when there
// is no pet.
ep::Component* AnimationHandler::PetGestures() const {
  ep::GameObject* character = myCharacter.get();
  return character ? character->GetComponent<DetectActions>() : nullptr;
}

// The towel rub after a wash: the clip named by the pet's towelAnim, at speed 1.
bool AnimationHandler::PlayTowelClip(float lengthTimes) {
  ep::GameObject* character = myCharacter.get();
  auto* actions = character ? character->GetComponent<DetectActions>() : nullptr;
  if (!actions || !actions->towelAnim) return false;
  // lengthTimes stretches the wait before rest, not the clip: a 2 s clip with 3 returns after 6 s.
  // PlayAnim shows the towel only if the clip's name contains "Towel".
  PlayAnim(actions->towelAnim->name(), actions->towelAnim->length() * lengthTimes, 1);
  return true;
}

}  // namespace echopet
