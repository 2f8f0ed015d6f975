/*
 * Turns the pointer into pet reactions by casting a ray at the touch zones each frame. A press on
 * a zone goes to the tap reactions, while a press that misses is remembered as a swipe's start;
 * later frames measure the distance from that start. Taps and swipes both end in `PlayAnim`, which
 * clears earlier stars before it starts a reaction and hands over the callbacks that end it.
 */
#include "nature/detect_actions_virtual.h"

#include "character/effect_sounds.h"
#include "character/touch_zones.h"
#include "menus/loader_panel.h"
#include "menus/popup_panel.h"
#include "nature/outdoor_offsets.h"
#include "nature/outdoor_reaction.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace echopet {

using namespace touch;

void DetectActionsVirtual::OnStart() {
  // The mask limits the rays to the zone layer, so colliders on other layers neither count as hits
  // nor block one.
  layerMask_ = ep::LayerBit(kZoneLayer);
}

ep::ClipPlayer* DetectActionsVirtual::Clips() const {
  return gameObject().GetComponent<ep::ClipPlayer>();
}

ep::AudioSource* DetectActionsVirtual::Voice() const {
  return gameObject().GetComponent<ep::AudioSource>();
}

void DetectActionsVirtual::OnUpdate() {
  ep::Camera* camera = ep::Camera::main();
  if (!camera) return;
  const ep::Vec2 pointer = ep::input::PointerPosition();
  const ep::Ray ray = camera->ScreenPointToRay(pointer);
  if (LoaderPanel::loaderActive || PopupPanel::popupPanelActive) return;
  // A touch that began on a button is the button's, not the pet's.
  if (ep::Engine::Get().input().pressTakenByUi()) return;

  if (ep::input::PointerDown()) {
    const ep::RaycastHit hit = ep::physics::Raycast(ray, kRayLength, layerMask_);
    // Only a press beside the pet starts a swipe.
    if (!hit) {
      initialPos_ = pointer;
      return;
    }
    Press(hit.gameObject()->name());
  } else if (ep::input::PointerHeld() || ep::input::PointerUp()) {
    finalPos_ = pointer;
    const ep::RaycastHit hit = ep::physics::Raycast(ray, kRayLength, layerMask_);
    // Both conditions must hold: the pointer is on a zone now and far enough from the start. From
    // (100, 100) to (160, 160) is about 85 px, which passes the 70 px threshold; to (140, 140) is
    // about 57 px and does not.
    if (!hit || glm::distance(initialPos_, finalPos_) <= kSwipeThreshold) return;
    // Lifting the finger over an eye never slaps; only the ears count at the release.
    Swipe(hit.gameObject()->name(), ep::input::PointerHeld());
  }
}

void DetectActionsVirtual::Press(const std::string& zone) {
  if (zone == kHead) {
    // `PlayAnim` cancels a pending "ShowStars", so the stars of a knock-out must be scheduled
    // after its animation has been started, not before.
    HeadHit(
        consecutiveHitCount_, hitAnim, hitCompleteAnim,
        [this](const std::string& anim, float length, float speed) {
          PlayAnim(anim, length, speed);
        },
        [this](float delay) { Invoke("ShowStars", delay, [this] { ShowStars(); }); });
    PlayBankClipWhenOn(Voice(), &InGameSoundManager::punch, false);
  } else if (zone == kSpine) {
    PlayAnim(NameOf(tickleAnim), kTickleTime, 1);
    PlayBankClipWhenOn(Voice(), &InGameSoundManager::tickling, false);
  }
}

void DetectActionsVirtual::Swipe(const std::string& zone, bool eyesCount) {
  const ep::ClipHandle* slap = SlapFor(zone, eyesCount, slapAnimLeft, slapAnimRight);
  if (!slap) return;
  ep::Log("moving -- " + std::to_string(glm::distance(initialPos_, finalPos_)));
  // The playing time shrinks as the speed grows: at a speed of 2, a 3 second clip would take 1.5
  // seconds.
  PlayAnim(NameOf(*slap), LengthOf(*slap) / kSlapSpeed, kSlapSpeed);
  initialPos_ = {0, 0};
  PlayBankClipWhenOn(Voice(), &InGameSoundManager::slap, false);
}

void DetectActionsVirtual::PlayAnim(const std::string& anim, float animLength, float animSpeed) {
  // Stars of an earlier knock-out do not outlast it.
  CancelInvoke("ShowStars");
  StopHeadStars(starParticles_);
  StartOutdoorReaction(
      *this, Clips(), anim, animLength, animSpeed, isPlayingSlapAnim_, [this] { RevertToIdle(); },
      [this] { RemoveSlap(); });
}

void DetectActionsVirtual::RevertToIdle() {
  StopHeadStars(starParticles_);
  if (auto* voice = Voice()) {
    // Looping is switched off as well as the sound, because a later clip may be played without
    // setting the loop itself.
    voice->SetLoop(false);
    voice->Stop();
  }
  if (auto* clips = Clips()) clips->Play("Idle");
}

void DetectActionsVirtual::RemoveSlap() {
  EndOutdoorSlap(Clips(), Voice(), isPlayingSlapAnim_);
}

void DetectActionsVirtual::StarsPos() {
  ep::GameObject* stars = starParticles_.get();
  const OutdoorOffsets* offsets = OffsetsOfCurrentPet();
  // The stars are placed from the pet's world position at this moment plus the current pet's own
  // offset; without stars or offsets nothing moves.
  if (stars && offsets) PlaceHeadStars(*stars, transform().position(), offsets->headStars);
}

void DetectActionsVirtual::ShowStars() {
  HeadStars(starParticles_);
  StarsPos();
  PlayHeadStars(starParticles_);
  // The punch before it has already set the voice to play once.
  PlayBankClipWhenOn(Voice(), &InGameSoundManager::headhit, std::nullopt);
}

}  // namespace echopet
