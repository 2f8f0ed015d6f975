#include "character/detect_actions.h"

#include <array>
#include <string>

#include "character/animation_handler.h"
#include "character/effect_sounds.h"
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

constexpr int kZoneLayer = 8;

const std::string kHead = "Bip01 Head";
const std::string kSpine = "Bip01 Spine1";
const std::string kLeftEar = "Bip01 L Ear 1";
const std::string kRightEar = "Bip01 R Ear 1";
const std::string kLeftEye = "Eye Left";
const std::string kRightEye = "Eye Right";

struct StarOffset {
  float x, y;
};
constexpr std::array<StarOffset, kCharacterCount> kStarOffsets = {
    {{-0.16f, 4.32f}, {1.5f, 3.84f}, {0.42f, 3.88f}, {1.5f, 3.5f}}};

bool InBedRoom() {
  return ep::scenes::ActiveName() == scene_names::kBedRoom;
}

ep::ClipPlayer* ClipsOf(ep::GameObject& character) {
  return character.GetComponent<ep::ClipPlayer>();
}

const std::string& NameOf(const ep::ClipHandle& clip) {
  static const std::string none;
  return clip ? clip->name() : none;
}

float LengthOf(const ep::ClipHandle& clip) {
  return clip ? clip->length() : 0.0f;
}

}  // namespace

void DetectActions::OnStart() {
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

  if (ep::input::PointerDown() && (!handler->suspendActions || InBedRoom())) {
    const ep::RaycastHit hit = ep::physics::Raycast(ray, kRayLength, layerMask);
    if (!hit) {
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
    if (WakeSleepingCharacter()) CallMakeItSleep();
    return;
  }
  if (zone == kHead) {
    if (++handler.consecutiveHitCount >= 3) {
      const float length = LengthOf(hitCompleteAnim);
      handler.PlayAnim(NameOf(hitCompleteAnim), length, 1);
      Invoke("ShowStars", length / 4, [this] { ShowStars(); });
      handler.consecutiveHitCount = 0;
    } else {
      handler.PlayAnim(NameOf(hitAnim), LengthOf(hitAnim) / kHitSpeed, kHitSpeed);
    }
    PlayEffect(&InGameSoundManager::punch);
  } else if (zone == kSpine) {
    handler.PlayAnim(NameOf(tickleAnim), kTickleTime, 1);
    PlayEffect(&InGameSoundManager::tickling);
  }
}

void DetectActions::Swipe(const std::string& zone, bool eyesCount) {
  const ep::ClipHandle* slap = nullptr;
  if (zone == kLeftEar || (eyesCount && zone == kLeftEye))
    slap = &slapAnimRight;
  else if (zone == kRightEar || (eyesCount && zone == kRightEye))
    slap = &slapAnimLeft;
  if (!slap) return;
  ep::Log("moving -- " + std::to_string(glm::distance(initialPos, finalPos)));
  AnimationHandler::_instance->PlayAnim(NameOf(*slap), LengthOf(*slap) / kSlapSpeed, kSlapSpeed);
  initialPos = {0, 0};
  PlayEffect(&InGameSoundManager::slap);
}

void DetectActions::ShowStars() {
  ep::ClipPlayer* clips = ClipsOf(gameObject());
  if (!clips || !clips->IsPlaying("Hit")) return;
  if (!starParticles) starParticles = ep::Instantiate("Headstars");
  StarsPos();
  if (auto* stars = starParticles.get())
    if (auto* particles = stars->GetComponent<ep::ParticleSystem>()) particles->Play();
  PlayEffect(&InGameSoundManager::headhit);
}

void DetectActions::StarsPos() {
  auto* stars = starParticles.get();
  const int n = game_state::characterNo;
  if (!stars || !IsCharacterNo(n)) return;
  const ep::Vec3 at = transform().position();
  stars->transform().SetPosition({at.x + kStarOffsets[n].x, at.y + kStarOffsets[n].y, 0});
}

void DetectActions::StopStar() {
  auto* stars = starParticles.get();
  if (!stars) return;
  ep::Log("stop star");
  if (auto* particles = stars->GetComponent<ep::ParticleSystem>()) particles->Stop();
}

void DetectActions::CallMakeItSleep() {
  Invoke("MakeItSleep", kSleepAgainAfter, [this] { MakeItSleep(); });
}

void DetectActions::CancelSleepInvoke() {
  CancelInvoke("MakeItSleep");
}

void DetectActions::MakeItSleep() {
  if (auto* clips = ClipsOf(gameObject())) clips->Play("Sleep");
  AnimationHandler* handler = AnimationHandler::_instance.get();
  if (handler) {
    handler->BedroomPosition();
    if (auto* particles = handler->sleepParticles.get()) {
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
    character->transform().SetPosition(actions->myPosAwakeInBed);
    character->transform().SetLocalEulerAngles(actions->myRotAwakeInBed);
  }
  if (auto* source = handler->effectsSource()) source->Stop();
  return true;
}

}  // namespace echopet
