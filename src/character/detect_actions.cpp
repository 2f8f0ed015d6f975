/*
 * Turns touches on the pet into reactions. Each frame OnUpdate casts a ray from the pointer
 * against the touch zones: a press on the head or spine goes to Press, and a long enough move
 * ending over a zone goes to Swipe. Both start their clip through AnimationHandler::PlayAnim and
 * then play a sound. The stars of a head hit follow later and are dropped if the clip has changed.
 * In the bedroom a head press wakes the pet instead, and a timer puts it back to sleep.
 */
#include "character/detect_actions.h"

#include <array>
#include <string>

#include "character/animation_handler.h"
#include "character/effect_sounds.h"
#include "character/touch_zones.h"
#include "common/characters.h"
#include "common/game_state.h"
#include "common/scene_names.h"
#include "menus/loader_panel.h"
#include "menus/popup_panel.h"
#include "platform/anim/clip_player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "props/object_motion.h"
#include "rooms/room_ui_manager.h"

namespace echopet {
namespace {

using namespace touch;

// The rows are indexed by characterNo, so their order must match the character numbers.
struct StarOffset {
  float x, y;
};
// Where each pet's head is, from its root, a quarter into the full-hit clip when the
// stars come (our models: the head over the root, thrown to one side by the hit).
constexpr std::array<StarOffset, kCharacterCount> kStarOffsets = {
    {{0.54f, 2.88f}, {0.71f, 2.8f}, {0.45f, 2.62f}, {0.85f, 3.38f}}};

bool InBedRoom() {
  return ep::scenes::ActiveName() == scene_names::kBedRoom;
}

ep::ClipPlayer* ClipsOf(ep::GameObject& character) {
  return character.GetComponent<ep::ClipPlayer>();
}

}  // namespace

void DetectActions::OnStart() {
  // Limits the rays to the touch zones, so other colliders in front of the pet do not block a
  // touch.
  layerMask = ep::LayerBit(kZoneLayer);
  if (auto* root = ep::FindObject("UI Root")) uiManager = root->GetComponent<RoomUIManager>();
}

void DetectActions::OnUpdate() {
  ep::Camera* camera = ep::Camera::main();
  AnimationHandler* handler = AnimationHandler::_instance.get();
  if (!camera || !handler) return;
  const ep::Vec2 pointer = ep::input::PointerPosition();
  const ep::Ray ray = camera->ScreenPointToRay(pointer);
  if (ObjectMotion::bathroomObjectsDragged || handler->isSoapOnBody || handler->coinsPanelActive ||
      LoaderPanel::loaderActive || PopupPanel::popupPanelActive)
    return;
  // A touch that began on a button is the button's, not the pet's.
  if (ep::Engine::Get().input().pressTakenByUi()) return;

  // The bedroom is let through while actions are suspended, because the sleeping pet counts as
  // busy and a press is what wakes it.
  if (ep::input::PointerDown() && (!handler->suspendActions || InBedRoom())) {
    const ep::RaycastHit hit = ep::physics::Raycast(ray, kRayLength, layerMask);
    if (!hit) {
      // A press beside the pet becomes the start of a possible swipe; the distance to the pointer
      // is measured from here once it is over a zone.
      initialPos = pointer;
      return;
    }
    Press(hit.gameObject()->name());
  } else if (ep::input::PointerHeld() || ep::input::PointerUp()) {
    finalPos = pointer;
    const ep::RaycastHit hit = ep::physics::Raycast(ray, kRayLength, layerMask);
    if (!hit || glm::distance(initialPos, finalPos) <= kSwipeThreshold || handler->suspendActions)
      return;
    // Lifting the finger over an eye never slaps; only the ears count at the release.
    Swipe(hit.gameObject()->name(), ep::input::PointerHeld());
  }
}

void DetectActions::Press(const std::string& zone) {
  AnimationHandler& handler = *AnimationHandler::_instance;
  if (zone == kHead && InBedRoom()) {
    // The timer starts only if this press did the waking. Pressing an awake pet's head in the
    // bedroom does nothing, so timers do not pile up.
    if (WakeSleepingCharacter()) CallMakeItSleep();
    return;
  }
  if (zone == kHead) {
    // HeadHit receives the running hit count and both clips, and acts through two callbacks: one
    // plays a clip, the other schedules the stars.
    HeadHit(
        handler.consecutiveHitCount, hitAnim, hitCompleteAnim,
        [&handler](const std::string& anim, float length, float speed) {
          handler.PlayAnim(anim, length, speed);
        },
        [this](float delay) { Invoke("ShowStars", delay, [this] { ShowStars(); }); });
    // Played after the clip has started, because PlayAnim can pass through RevertToIdle, which
    // stops the effects source.
    PlayEffect(&InGameSoundManager::punch);
  } else if (zone == kSpine) {
    handler.PlayAnim(NameOf(tickleAnim), kTickleTime, 1);
    PlayEffect(&InGameSoundManager::tickling);
  }
}

void DetectActions::Swipe(const std::string& zone, bool eyesCount) {
  const ep::ClipHandle* slap = SlapFor(zone, eyesCount, slapAnimLeft, slapAnimRight);
  if (!slap) return;
  ep::Log("moving -- " + std::to_string(glm::distance(initialPos, finalPos)));
  // The length is divided by the speed to give real time: at speed 2 a 1 s clip would last 0.5 s.
  AnimationHandler::_instance->PlayAnim(NameOf(*slap), LengthOf(*slap) / kSlapSpeed, kSlapSpeed);
  initialPos = {0, 0};
  PlayEffect(&InGameSoundManager::slap);
}

void DetectActions::ShowStars() {
  ep::ClipPlayer* clips = ClipsOf(gameObject());
  // The stars were scheduled earlier, and another reaction may have taken over since.
  if (!clips || !clips->IsPlaying("Hit")) return;
  HeadStars(starParticles);
  // Placed before playing, so that the stars start at the head's present position.
  StarsPos();
  PlayHeadStars(starParticles);
  PlayEffect(&InGameSoundManager::headhit);
}

void DetectActions::StarsPos() {
  auto* stars = starParticles.get();
  const int n = game_state::characterNo;
  // Keeps a number that is no character from indexing kStarOffsets; number 0, for example, gives
  // 0.54 across and 2.88 up.
  if (!stars || !IsCharacterNo(n)) return;
  PlaceHeadStars(*stars, transform().position(), {kStarOffsets[n].x, kStarOffsets[n].y});
}

void DetectActions::StopStar() {
  auto* stars = starParticles.get();
  if (!stars) return;
  ep::Log("stop star");
  StopHeadStars(starParticles);
}

void DetectActions::CallMakeItSleep() {
  Invoke("MakeItSleep", kSleepAgainAfter, [this] { MakeItSleep(); });
}

// The name must match the one in CallMakeItSleep, or the pet would still fall asleep when the time
// is up.
void DetectActions::CancelSleepInvoke() {
  CancelInvoke("MakeItSleep");
}

// Reverses WakeSleepingCharacter: clip, sleeping pose, particles and snoring return, and the room
// light goes out as well. A missing handler, particle system or UI manager just skips its part.
void DetectActions::MakeItSleep() {
  if (auto* clips = ClipsOf(gameObject())) clips->Play("Sleep");
  AnimationHandler* handler = AnimationHandler::_instance.get();
  if (handler) {
    handler->BedroomPosition();
    if (auto* particles = handler->sleepParticles.get()) {
      // Waking deactivates this object, so it has to be active again before the particles can
      // play.
      particles->gameObject().SetActive(true);
      particles->Play();
    }
  }
  if (auto* manager = uiManager.get()) {
    if (auto* roomLight = manager->roomLight.get())
      if (auto* light = roomLight->GetComponent<ep::Light>()) light->intensity = 0;
    manager->ChangeLightSprites();
  }
  LoopEffect(&InGameSoundManager::snoring);
}

// Acts on the controller's current pet and returns true only if the Sleep clip was playing, which
// tells the caller whether a new sleep timer is due.
bool WakeSleepingCharacter() {
  AnimationHandler* handler = AnimationHandler::_instance.get();
  ep::GameObject* character = handler ? handler->myCharacter.get() : nullptr;
  if (!character) return false;
  ep::ClipPlayer* clips = ClipsOf(*character);
  if (!clips || !clips->IsPlaying("Sleep")) return false;
  clips->Play(game_state::characterNo == kDog ? "Idle2" : "Idle");
  if (auto* particles = handler->sleepParticles.get()) {
    particles->Stop();
    particles->gameObject().SetActive(false);
  }
  if (auto* actions = handler->myCharacterDetectActions.get()) {
    // Moves the pet out of the lying pose to its own awake pose; BedroomPosition sets the sleeping
    // one again.
    character->transform().SetPosition(actions->myPosAwakeInBed);
    character->transform().SetLocalEulerAngles(actions->myRotAwakeInBed);
  }
  // Silences the snoring, which MakeItSleep started as a loop.
  if (auto* source = handler->effectsSource()) source->Stop();
  return true;
}

}  // namespace echopet
