/*
 * Keeps the menu's buttons, back key and music in step with two kinds of shared state: the static
 * flags of the panels and the stored sound setting. The handlers that leave the menu or open the
 * instructions first ask whether a panel is showing, then start the loading sequence or activate
 * an object. The sound setting is the single source for the music and the button's look, so it is
 * written before the sprites are refreshed.
 */
#include "menus/main_scene.h"

#include "common/prefs_keys.h"
#include "common/scene_names.h"
#include "menus/instructions_panel.h"
#include "menus/loader_panel.h"
#include "menus/rate_me.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/app_services.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace echopet {

bool MainScene::AnyPanelShowing() const {
  return LoaderPanel::loaderActive || PopupPanel::popupPanelActive || RateMe::rateMeOn ||
         InstructionsPanel::instructionPanelPresent;
}

void MainScene::OnStart() {
  _instance = this;
  ep::AudioListener::SetVolume(1);
  ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
  // With nothing stored yet, 1 is written first, so the read below finds it and a first visit
  // starts with music.
  if (!ep::PrefsStore::HasKey(prefs::kSound)) ep::PrefsStore::SetInt(prefs::kSound, 1);
  if (ep::PrefsStore::GetInt(prefs::kSound) == 1)
    if (auto* music = gameObject().GetComponent<ep::AudioSource>()) music->Play();
  SoundButtonSprites();
}

void MainScene::OnUpdate() {
  // Modal panels take the back key later in the frame, so their flags are still true here and the
  // press does not also quit.
  if (ep::input::BackKeyDown() && !AnyPanelShowing()) ep::app::Quit();
}

void MainScene::Play() {
  if (AnyPanelShowing()) return;
  StartSequence("LoadALevel", LoadALevel(loaderPanel, scene_names::kMainRoom));
}

void MainScene::AugmentedReality() {
  if (AnyPanelShowing()) return;
  StartSequence("LoadALevel", LoadALevel(loaderPanel, scene_names::kVirtualReality));
}

void MainScene::InstructionsOFAugmented() {
  if (AnyPanelShowing()) return;
  if (auto* panel = instructionsPanel.get()) panel->SetActive(true);
}

void MainScene::Sound() {
  if (InstructionsPanel::instructionPanelPresent) return;
  auto* music = gameObject().GetComponent<ep::AudioSource>();
  // Only a stored 1 counts as on; any other value is switched to 1.
  if (ep::PrefsStore::GetInt(prefs::kSound) == 1) {
    ep::Log("set sound 0");
    ep::PrefsStore::SetInt(prefs::kSound, 0);
    if (music) music->Stop();
  } else {
    ep::Log("set sound 1");
    ep::PrefsStore::SetInt(prefs::kSound, 1);
    if (music) music->Play();
  }
  ep::Log("function called");
  SoundButtonSprites();
}

// Takes the look from the stored setting, not from the music, so callers store the new value
// first.
void MainScene::SoundButtonSprites() {
  auto* sprite = soundSprite.get();
  if (!sprite) return;
  const std::string name = ep::PrefsStore::GetInt(prefs::kSound) != 0 ? "volume-btn" : "mute-btn";
  sprite->spriteName = name;
  // Every state shows the same sprite, so the button looks the same when pressed.
  if (auto* button = sprite->gameObject().GetComponent<ep::Button>()) {
    button->normalSprite = button->hoverSprite = button->pressedSprite = button->disabledSprite =
        name;
  }
}

void MainScene::ActivatePopup(const std::string& myText, bool okCancelTrue) {
  if (auto* panel = panelScript.get()) ShowPopup(*panel, myText, okCancelTrue);
}

}  // namespace echopet
