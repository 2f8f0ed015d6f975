/*
 * Lets a finger drag a bathroom prop and decides what the drag does. A press settles in canMove
 * whether the prop may move, and the drag and release handlers obey that answer. Once accepted,
 * they put the prop under the pointer and then correct it: brush and door are held to a horizontal
 * rail, while dragging the shower rinses the patches near its x. On release the brush stays where
 * it is and other props glide back to myOriginalPos; a shower let go with no soap showing finishes
 * the wash.
 */
#include "props/object_motion.h"

#include <algorithm>

#include "common/characters.h"
#include "common/game_state.h"
#include "common/room_controller.h"
#include "menus/loader_panel.h"
#include "menus/popup_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/tweens.h"
#include "props/washing.h"

namespace echopet {
namespace {

constexpr float kGlideSpeed = 15;           // world units per second
constexpr float kHomeTolerance = 0.1f;      // the glide ends this near home
constexpr float kShowerLowestShare = 0.7f;  // of the screen height, from the bottom
constexpr float kDoorLooMargin = 2;         // the door this near minX starts the loo

// Without a current room controller the answer is no, here and in CoinsPanelOpen, so neither check
// blocks a drag.
bool InLoo(const RoomController* room) {
  return room && room->PetInLoo();
}
bool CoinsPanelOpen(const RoomController* room) {
  return room && room->ShopPanelOpen();
}

}  // namespace

void ObjectMotion::OnCreate() {
  myOriginalPos = transform().position();
}

void ObjectMotion::OnPointerPress() {
  RoomController* room = RoomController::Current();
  if (InLoo(room) || CoinsPanelOpen(room) || LoaderPanel::loaderActive ||
      PopupPanel::popupPanelActive)
    return;
  canMove = false;
  ep::GameObject* heldBrush = room ? room->HeldBrush() : nullptr;
  // The object named "brush" passes by itself; another prop passes when HeldBrush gives nothing or
  // an inactive object. Otherwise canMove stays false and the drag and release that follow do
  // nothing.
  if (gameObject().name() == "brush" || !heldBrush || !heldBrush->activeInHierarchy())
    canMove = true;
  if (!canMove) return;
  if (!once) {
    once = true;
    // The attention wiggle goes for good with the first touch.
    if (auto* tween = gameObject().GetComponent<ep::TweenPosition>()) ep::Destroy(*tween);
    if (auto* tween = gameObject().GetComponent<ep::TweenScale>()) ep::Destroy(*tween);
    if (gameObject().name() == "shower-pipe") {
      if (auto* hint = showerAlpha.get()) ep::Destroy(*hint);
      if (auto* hint = pipeAlpha.get()) ep::Destroy(*hint);
    }
  }
  ep::Log("mouse down");
  bathroomObjectsDragged = true;
  FollowFinger();
  if (isBrush || isDoor) {
    PlaySound();
    // The flag pairs one Play of the paste with the Stop on release.
    if (isBrush && !startedBrushing) {
      startedBrushing = true;
      if (auto* paste = toothpasteParticles.get()) paste->Play();
    }
    BrushingConstraints();
  } else if (isShower || isScrub) {
    if (room) room->PetToRest();
    PlaySound();
  }
  bathroomObjectsDragged = true;
}

void ObjectMotion::OnPointerDrag() {
  RoomController* room = RoomController::Current();
  if (InLoo(room) || CoinsPanelOpen(room) || !canMove) return;
  FollowFinger();
  if (isBrush || isDoor) BrushingConstraints();
  if (isShower) Wash();
}

void ObjectMotion::OnPointerRelease() {
  RoomController* room = RoomController::Current();
  if (InLoo(room) || CoinsPanelOpen(room) || !canMove) return;
  FollowFinger();
  if (isBrush) {
    BrushingConstraints();
    if (startedBrushing) {
      startedBrushing = false;
      if (auto* paste = toothpasteParticles.get()) paste->Stop();
    }
    StopSound();
  } else {
    if (isDoor) BrushingConstraints();
    // The glide is a sequence spread over later frames, so the lines below do not wait for the
    // prop to arrive.
    StartSequence(MoveToPosition());
    if (isScrub) StopSound();
    if (isShower) {
      // Soap that still shows means the wash is unfinished: the pet stays soaped, no stars appear,
      // and the next hold goes on with the hit count reached so far.
      if (AnySoapShown()) {
        StopSound();
        bathroomObjectsDragged = false;
        return;
      }
      FinishWash();
    }
  }
  bathroomObjectsDragged = false;
}

// The prop under the pointer at its own depth; the shower stays in the top 30 % of the
// screen.
void ObjectMotion::FollowFinger() {
  ep::Camera* camera = ep::Camera::main();
  if (!camera) return;
  const float depth = camera->WorldToScreenPoint(transform().position()).z;
  ep::Vec2 pointer = ep::input::PointerPosition();
  // Screen y counts from the bottom: with a height of 1000 pixels a pointer at 400 is lifted to
  // 700, while one at 850 is kept.
  if (isShower)
    pointer.y = std::max(pointer.y, kShowerLowestShare * static_cast<float>(ep::Screen::height()));
  transform().SetPosition(camera->ScreenToWorldPoint({pointer.x, pointer.y, depth}));
}

void ObjectMotion::BrushingConstraints() {
  ep::Vec3 at = transform().position();
  // Taking y and z from home leaves just the sideways part of the finger's movement. Code that
  // moves the prop's home must therefore update myOriginalPos too.
  transform().SetPosition({at.x, myOriginalPos.y, myOriginalPos.z});
  RoomController* room = RoomController::Current();
  // The loo starts before the door is fully shut: with minX at 1, an x below 3 is enough, and the
  // door then snaps to minX. A soaped pet must be rinsed first, and one already in the loo is not
  // sent again.
  if (isDoor && room && !room->PetSoaped() && !room->PetInLoo() &&
      transform().position().x < minX + kDoorLooMargin) {
    room->PetToLoo();
    bathroomObjectsDragged = false;
    transform().SetPosition({minX, myOriginalPos.y, myOriginalPos.z});
  }
  // Read again because the loo branch may have just moved the door.
  at = transform().position();
  if (at.x < minX)
    at.x = minX;
  else if (at.x > maxX)
    at.x = maxX;
  transform().SetPosition(at);
}

// Each frame of the hold: the patches under the shower take a hit each, counted together;
// the third hit rinses a patch off and ends the frame's walk.
void ObjectMotion::Wash() {
  const float x = transform().position().x;
  if (!(x > 0 && x < 3.5f)) return;
  for (ep::SpriteRenderer* patch : SoapPatches()) {
    if (std::abs(patch->transform().position().x - x) >= 0.5f) continue;
    if (!patch->enabled()) continue;
    // The count is shared by the patches and kept between frames. One patch in reach raises it to
    // 1, then 2, and is rinsed on the third frame; with two in reach the first frame already makes
    // it 2, and the second frame rinses the first of them.
    if (noOfTimesCleaned == 2) {
      noOfTimesCleaned = 0;
      RinseOff(*patch);
      return;
    }
    ++noOfTimesCleaned;
  }
}

// Closes the wash. Clearing the soaped state matters beyond this prop: it lets the next lather
// start the bubbles again and lets the door send the pet to the loo.
void ObjectMotion::FinishWash() {
  if (ep::GameObject* sponge = ep::FindObject("sponge"))
    if (auto* brush = sponge->GetComponent<PaintBrush>()) brush->StopBubbles();
  RoomController* room = RoomController::Current();
  if (room && game_state::characterNo == kCat) {
    characterActions = room->PetGestures();
    room->PlayTowelClip(2);
  }
  if (!starsAfterWash.empty())
    if (ep::GameObject* stars = ep::Instantiate(starsAfterWash)) ep::Destroy(*stars, kStarsSeconds);
  if (room) room->SetPetSoaped(false);
  StopSound();
}

void ObjectMotion::PlaySound() const {
  if (ep::PrefsStore::GetInt("Sound") != 1) return;
  if (auto* source = gameObject().GetComponent<ep::AudioSource>()) source->Play();
}

// Does not ask for the sound setting, so a sound begun before the setting changed is stopped too.
void ObjectMotion::StopSound() const {
  if (auto* source = gameObject().GetComponent<ep::AudioSource>()) source->Stop();
}

// Moves a fixed speed along the straight line home. At 60 frames a second a step is 0.25, so a
// prop 1 unit away goes 0.75, 0.5, 0.25, 0. Capping the step at the distance left prevents
// overshooting, and the loop condition keeps the division away from zero.
ep::Sequence ObjectMotion::MoveToPosition() {
  float distance = glm::distance(transform().position(), myOriginalPos);
  const float speed = kGlideSpeed;
  while (distance > kHomeTolerance) {
    const ep::Vec3 at = transform().position();
    const float step = std::min(speed * ep::Time::deltaTime(), distance);
    transform().SetPosition(at + (myOriginalPos - at) / distance * step);
    distance = glm::distance(transform().position(), myOriginalPos);
    co_await ep::NextFrame();
  }
}

}  // namespace echopet
