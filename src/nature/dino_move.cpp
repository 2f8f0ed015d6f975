/*
 * Sets up the chosen pet at start and then moves it through a cycle of rest, flight, return and
 * rest. `Dino` starts the cycle and activates the dinosaur, `TurtleBack` marks the return, and
 * `ResetAll` undoes the changes and deactivates the dinosaur, which is what lets the next cycle
 * begin. The pet is held by reference and checked at each use, so the dinosaur's part still runs
 * when there is no pet.
 */
#include "nature/dino_move.h"

#include "common/characters.h"
#include "common/prefs_keys.h"
#include "common/scene_objects.h"
#include "common/sound_setting.h"
#include "nature/outdoor_character.h"
#include "nature/virtual_animation_handler.h"
#include "nature/virtual_reality_panel.h"
#include "platform/anim/clip_player.h"
#include "platform/core/app_services.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/render/particle_system.h"
#include "shop/scroll_button_action.h"

namespace echopet {
namespace {

constexpr float kDinoStartX = 41;

void PlayClip(ep::GameObject& character, const char* clip) {
  if (auto* player = character.GetComponent<ep::ClipPlayer>()) player->Play(clip);
}

void Play(const ep::Ref<ep::AudioSource>& source) {
  if (auto* s = source.get()) s->Play();
}

void Stop(const ep::Ref<ep::AudioSource>& source) {
  if (auto* s = source.get()) s->Stop();
}

}  // namespace

void DinoMove::OnStart() {
  ep::Screen::SetOrientation(ep::ScreenOrientation::Landscape);
  _instance = this;
  if (ep::PrefsStore::HasKey(prefs::kCharacter)) {
    ScrollButtonAction::characterNo = ep::PrefsStore::GetInt(prefs::kCharacter);
  } else {
    ep::PrefsStore::SetInt(prefs::kCharacter, kCat);
    ScrollButtonAction::characterNo = kCat;
  }
  // A stored number outside the four pets brings the cat, as a first visit does.
  if (!IsCharacterNo(ScrollButtonAction::characterNo))
    ScrollButtonAction::characterNo = kDefaultCharacter;
  // The number has been checked by now, so it can index the template table; the stored setting
  // itself is not rewritten when the default is used.
  const int n = ScrollButtonAction::characterNo;
  ep::GameObject* character = ep::Instantiate(kNatureTemplates[static_cast<size_t>(n)]);
  turtle = character;

  if (auto* panel = VirtualRealityPanel::_instance.get()) panel->ShowActionsOf(n);
  if (character) PlaceOutdoorCharacter(*character, characterParent.get());
}

void DinoMove::OnPause(bool) {
  // The argument is ignored, so landscape is set again both on pausing and on resuming.
  ep::Screen::SetOrientation(ep::ScreenOrientation::Landscape);
}

void DinoMove::Dino() {
  ep::GameObject* dino = myDino.get();
  // An active dinosaur means a walk-through is under way, so a second press must not restart the
  // sounds and positions.
  if (!dino || dino->activeInHierarchy()) return;
  ep::GameObject* character = turtle.get();
  if (character) {
    ep::Vec3 p = character->transform().localPosition();
    // Only the height is restored, in case the pet is off the ground: at y = 12 it drops to 10 and
    // keeps its x and z.
    p.y = kOutdoorPlace.y;
    character->transform().SetLocalPosition(p);
  }
  dino->SetActive(true);
  if (SoundOn()) {
    Play(dinoRoar);
    Play(dinoWalk);
    Play(turtleScream);
    if (character)
      if (auto* voice = character->GetComponent<ep::AudioSource>()) {
        // The pet's own voice gives way to the scream; `ResetAll` turns its looping on again.
        voice->Stop();
        voice->SetLoop(false);
      }
  }
  if (character) {
    PlayClip(*character, "Run");
    // At rest the pet faces 180 degrees, so 0 turns it right round for the run.
    character->transform().SetLocalEulerAngles({0, 0, 0});
  }
  ep::Vec3 d = dino->transform().localPosition();
  // Each crossing starts from x = 41, wherever the last one left the dinosaur; y and z stay as
  // they are.
  d.x = kDinoStartX;
  dino->transform().SetLocalPosition(d);
  if (auto* panel = VirtualRealityPanel::_instance.get()) panel->DeactivateUI();
  if (auto* handler = VirtualAnimationHandler::_instance.get()) handler->StopRevert();
}

void DinoMove::TurtleBack() {
  bringTurtleBack_ = true;
  if (ep::GameObject* character = turtle.get()) PlayClip(*character, "Walk");
}

void DinoMove::ResetAll() {
  if (ep::GameObject* character = turtle.get()) {
    PlayClip(*character, "Idle");
    // Puts back the full resting position and facing, since the run changed the rotation and may
    // have ended anywhere.
    character->transform().SetLocalPosition(kOutdoorPlace);
    character->transform().SetLocalEulerAngles(kOutdoorFacing);
    if (auto* handler = VirtualAnimationHandler::_instance.get())
      if (auto* zs = handler->sleepParticles.get()) zs->Stop();
    if (auto* voice = character->GetComponent<ep::AudioSource>()) {
      voice->SetLoop(true);
      voice->Stop();
    }
  }
  bringTurtleBack_ = false;
  // Must happen on each reset, or the check in `Dino` would refuse the next walk-through.
  SetActive(myDino, false);
  if (auto* handler = VirtualAnimationHandler::_instance.get()) handler->isJumping = false;
  Stop(dinoWalk);
  Stop(dinoRoar);
}

}  // namespace echopet
