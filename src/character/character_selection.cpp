// The character-carousel button of the action controller: whatever the pet was doing
// ends, the pet leaves the room and the carousel comes up over it.
#include "character/animation_handler.h"
#include "common/prefs_keys.h"
#include "common/scene_names.h"
#include "common/scene_objects.h"
#include "menus/popup_panel.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/core/scene_manager.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "props/toilet_door.h"

namespace echopet {
namespace {

constexpr float kCarouselScale = 1.4f;
constexpr float kLightOn = 0.5f;

}  // namespace

void AnimationHandler::CharacterSelection() {
  if (PopupPanel::popupPanelActive) return;
  const int ad = ep::PrefsStore::GetInt(prefs::kCharSelectAd) + 1;
  ep::PrefsStore::SetInt(prefs::kCharSelectAd, ad > 1 ? 0 : ad);

  if (!charSelection) {
    charSelection = ep::Instantiate(charSelectionTemplate, &gameObject().transform());
    ep::LogError("done");
    if (auto* panel = charSelection.get())
      panel->transform().SetLocalScale(ep::Vec3(kCarouselScale));
  } else {
    charSelection->SetActive(true);
  }

  // Called away from the toilet: the door shuts and the visit ends.
  if (isInLoo) {
    isInLoo = false;
    ShutToiletDoor();
    CancelInvoke("NowLoo");
  }

  RevertToIdle();
  SetActive(myCharacter, false);
  SetActive(mainScreenPanel, false);
  RemoveTrampoline();
  trampolineActive = false;
  if (treadmill) RemoveTreadmill();

  // No soap bubbles left floating where the pet stood.
  if (ep::scenes::ActiveName() == scene_names::kBathRoom)
    if (auto* sponge = ep::FindObject("sponge"))
      for (auto* bubbles : sponge->GetComponentsInChildren<ep::ParticleSystem>(true))
        bubbles->Stop();

  StopRecording();
  if (auto* character = myCharacter.get()) ep::Destroy(*character);
  coinsPanelActive = true;

  if (auto* particles = sleepParticles.get()) {
    if (auto* lightObject = bedroomLight.get())
      if (auto* light = lightObject->GetComponent<ep::Light>()) light->intensity = kLightOn;
    particles->Stop();
  }
  StopEffects();
}

}  // namespace echopet
