/*
 * Turns a press into a reaction chosen by how the object is set up: a cupboard toggles and the
 * press ends there, while another object bounces and, if it has a room light, also wakes the pet.
 * Timed Invoke calls undo what the press began, by clearing the flush flag and by ending the
 * bounce.
 */
#include "props/extra_interactions.h"

#include "character/animation_handler.h"
#include "character/detect_actions.h"
#include "common/scene_objects.h"
#include "common/sound_setting.h"
#include "menus/loader_panel.h"
#include "menus/popup_panel.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/render/light.h"
#include "rooms/room_ui_manager.h"

namespace echopet {
namespace {

void PlaySoundOf(ep::GameObject& object) {
  if (!SoundOn()) return;
  if (auto* source = object.GetComponent<ep::AudioSource>()) source->Play();
}

void MoveLocalY(ep::Transform& t, float dy) {
  ep::Vec3 p = t.localPosition();
  p.y += dy;
  t.SetLocalPosition(p);
}

}  // namespace

void ExtraInteractions::OnPointerPress() {
  const AnimationHandler* handler = AnimationHandler::_instance.get();
  if ((handler && handler->coinsPanelActive) || LoaderPanel::loaderActive ||
      PopupPanel::popupPanelActive)
    return;
  ep::Log(" sound");
  if (auto* source = gameObject().GetComponent<ep::AudioSource>(); source && SoundOn()) {
    source->Play();
    // Inside the sound check on purpose to the flag's meaning: a flush that makes no noise leaves
    // the microphone alone.
    if (gameObject().name() == "Flush") {
      stopSoundRecordingDueToFlush = true;
      Invoke("MakeItFalse", kFlushSeconds, [this] { MakeItFalse(); });
    }
  }
  if (isCupboard) {
    ToggleCupboard();
    return;
  }
  Bounce();
  if (roomLight) WakeUp();
}

// The slide is relative to where the cupboard stands, so the flag has to flip with each move or it
// would drift: local y 1.00 opens to 0.88 and shuts to 1.00 again.
void ExtraInteractions::ToggleCupboard() {
  ep::Log("here");
  if (isCupboardOut) {
    MoveLocalY(transform(), kCupboardSlide);
    isCupboardOut = false;
    SetActive(myToy, false);
    return;
  }
  isCupboardOut = true;
  MoveLocalY(transform(), -kCupboardSlide);
  if (auto* particles = myParticles.get()) particles->Play();
  if (auto* toy = myToy.get()) {
    toy->SetActive(true);
    PlaySoundOf(*toy);
  }
}

void ExtraInteractions::Bounce() {
  ep::TweenPosition* tween = myTween.get();
  // The tween's enabled state doubles as the "bouncing" mark, so the tween must start out disabled
  // or the tap is turned away here.
  if (!tween || tween->enabled()) return;  // a tap during a bounce does not restart it
  tween->SetEnabled(true);
  Invoke("StopBounce", kBounceSeconds, [this] { StopBounce(); });
}

void ExtraInteractions::StopBounce() {
  if (auto* tween = myTween.get()) {
    tween->SetEnabled(false);
    // Back to rest, so that bounce after bounce the ornament never creeps off its place.
    tween->Sample(0);
  }
}

void ExtraInteractions::WakeUp() {
  if (WakeSleepingCharacter()) {
    const AnimationHandler* handler = AnimationHandler::_instance.get();
    if (auto* actions = handler ? handler->myCharacterDetectActions.get() : nullptr)
      actions->CallMakeItSleep();
  }
  // The intensity is set before ChangeLightSprites runs, because that method reads it to choose
  // the button and bed colours.
  if (auto* light = roomLight->GetComponent<ep::Light>(); light && light->intensity == 0) {
    light->intensity = kLightOn;
    if (auto* root = ep::FindObject("UI Root"))
      if (auto* manager = root->GetComponent<RoomUIManager>()) manager->ChangeLightSprites();
  }
  // Destruction waits for the end of the frame, so the star can still be reached through this
  // object's members below.
  ep::Destroy(gameObject());
  if (auto* star = myStar.get()) {
    star->SetActive(true);
    PlaySoundOf(*star);
  }
}

void ExtraInteractions::MakeItFalse() {
  ep::Log("false");
  stopSoundRecordingDueToFlush = false;
}

}  // namespace echopet
