// The action controller's playground activity: a turn of five bounces on the trampoline.
// The first bounce is pushed from here; the trampoline itself pushes the pet up again on
// each landing, and the per-frame step counts the tops and brings the pet home.
#include "character/activity_helpers.h"
#include "character/animation_handler.h"
#include "character/detect_actions.h"
#include "character/effect_sounds.h"
#include "character/my_colliders.h"
#include "common/characters.h"
#include "common/game_state.h"
#include "common/scene_objects.h"
#include "menus/popup_panel.h"
#include "platform/anim/clip_player.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace echopet {
namespace {

constexpr float kTrampolineInX = 0, kTrampolineInSeconds = 1;
constexpr float kTrampolineOutX = 8, kTrampolineOutSeconds = 0.3f;
constexpr float kFirstBounceSeconds = 1;
constexpr ep::Vec3 kBounceForce{0, 600, 0};
constexpr int kBouncesPerTurn = 5;
constexpr float kLandingMargin = 0.5f;

}  // namespace

void AnimationHandler::Trampoline() {
  if (trampolineActive || PopupPanel::popupPanelActive) return;
  if (auto* actions = myCharacterDetectActions.get()) actions->StopStar();
  ShowCatButtons(false);
  countOfJump = 0;
  if (auto* t = trampoline.get()) activity::SlideToX(*t, kTrampolineInX, kTrampolineInSeconds);
  ep::Sequence turn = PlayGroundAnimPlay();
  StopEffects();
  playgroundSequence = StartSequence("PlayGroundAnimPlay", std::move(turn));
  if (auto* clips = characterClips()) clips->Play("Idle");
  StopRecording();
  trampolineActive = true;
}

ep::Sequence AnimationHandler::PlayGroundAnimPlay() {
  co_await ep::WaitSeconds{kFirstBounceSeconds};
  ep::GameObject* character = myCharacter.get();
  if (!character) co_return;
  if (auto* colliders = character->GetComponent<MyColliders>())
    if (auto* body = colliders->body.get()) body->SetEnabled(true);
  if (auto* rigid = character->GetComponent<ep::RigidBody>()) {
    rigid->SetConstraints(ep::Constraints::FreezePositionX | ep::Constraints::FreezePositionZ |
                          ep::Constraints::FreezeRotation);
    rigid->AddForce(kBounceForce);
  }
  PlayEffect(&InGameSoundManager::jump);
  if (auto* clips = characterClips()) clips->Play("Jump");
  isJumping = true;
  if (auto* t = trampoline.get())
    if (auto* clips = t->GetComponent<ep::ClipPlayer>()) clips->Play();
  CancelInvoke("RevertToIdle");
  CancelInvoke("RemoveSlap");
}

// The controller's per-frame step: a bounce's top counts, and after the last the pet
// lands home.
void AnimationHandler::JumpStep() {
  ep::GameObject* character = myCharacter.get();
  auto* rigid = character->GetComponent<ep::RigidBody>();
  auto* clips = characterClips();
  if (clips && rigid && clips->IsPlaying("Jump") && rigid->velocity().y < 0 && isJumping) {
    ++countOfJump;
    clips->Play("Fall");
    isJumping = false;
    if (countOfJump >= kBouncesPerTurn) RemoveTrampoline();
  } else if (countOfJump >= kBouncesPerTurn &&
             character->transform().position().y < characterPosInPlayground.y + kLandingMargin) {
    BringBackCharacterToNormalAfterJump();
  }
}

void AnimationHandler::RemoveTrampoline() {
  auto* t = trampoline.get();
  if (!t) return;
  activity::SlideToX(*t, kTrampolineOutX, kTrampolineOutSeconds);
  if (playgroundSequence) StopSequence(playgroundSequence);
}

void AnimationHandler::BringBackCharacterToNormalAfterJump() {
  countOfJump = 0;
  if (auto* character = myCharacter.get()) {
    if (auto* rigid = character->GetComponent<ep::RigidBody>())
      rigid->SetConstraints(ep::Constraints::FreezeAll);
    character->transform().SetPosition(characterPosInPlayground);
    // Off again until the next turn, so the incoming trampoline does not bounce a pet
    // that stands on it.
    if (auto* colliders = character->GetComponent<MyColliders>())
      if (auto* body = colliders->body.get()) body->SetEnabled(false);
    if (auto* clips = characterClips();
        clips && (clips->IsPlaying("Jump") || clips->IsPlaying("Fall")))
      clips->Play("Idle");
  }
  if (game_state::characterNo == kCat) ShowCatButtons(true);
  trampolineActive = false;
  RevertToIdle();
}

void AnimationHandler::EndTrampolineTurn() {
  RemoveTrampoline();
  trampolineActive = false;
}

}  // namespace echopet
