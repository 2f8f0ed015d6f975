/*
 * Swaps the room's pet for the one shown in the carousel, and sells pets for coins. Play and Close
 * both end in PlayCharacter, which stores the number, instantiates the pet, hands it to the
 * AnimationHandler, places it for the active scene and closes the carousel. A purchase takes two
 * steps on the room manager's popup: Purchase asks, and BuyCharacter checks the balance after OK,
 * sells and reports. Without a room manager neither step does anything.
 */
#include "shop/scroll_button_action.h"

#include <string>

#include "character/animation_handler.h"
#include "character/detect_actions.h"
#include "character/effect_sounds.h"
#include "character/room_homes.h"
#include "common/prefs_keys.h"
#include "common/scene_names.h"
#include "common/scene_objects.h"
#include "menus/loader_panel.h"
#include "menus/popup_panel.h"
#include "platform/anim/clip_player.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/core/scene_manager.h"
#include "platform/input/input.h"
#include "platform/render/light.h"
#include "rooms/room_ui_manager.h"
#include "shop/character_pages.h"

namespace echopet {
namespace {

bool SceneIs(const char* name) {
  return ep::scenes::ActiveName() == name;
}

// Any page but the turtle's gives the owl's text, so another pet put on sale needs its own case
// here.
const char* SuccessMessage(int page) {
  return page == kTurtlePage ? "Turtle Purchased Successfully" : "Owl Purchased Successfully";
}

}  // namespace

ScrollButtonAction::ScrollButtonAction() = default;

void ScrollButtonAction::OnEnable() {
  ShowBalance();
}

void ScrollButtonAction::OnUpdate() {
  // The back key puts the room's pet back, as the close button does; a popup over the
  // carousel closes first (it handles the key after this).
  if (ep::input::BackKeyDown() && !PopupPanel::popupPanelActive && !LoaderPanel::loaderActive)
    Close();
}

void ScrollButtonAction::Purchase() {
  RoomUIManager* manager = uiManager.get();
  if (!manager) return;
  manager->ActivatePopup("Do you want to buy the character?", true);
  SetOkHandler(manager->popUpPanel, *this, [this] { BuyCharacter(); });
}

void ScrollButtonAction::BuyCharacter() {
  RoomUIManager* manager = uiManager.get();
  if (!manager) return;
  // The question goes away first because the result is shown on the same popup.
  SetActive(manager->popUpPanel, false);
  const Offer offer = OfferShown();
  if (!offer.key) return;
  // In the rooms a balance equal to the price is too few.
  if (ep::PrefsStore::GetInt(prefs::kMyCoins) <= offer.price) {
    // With a price of 100, a balance of 100 ends here and 101 buys.
    manager->ActivatePopup("You do not have enough coins to buy the character!", false);
    return;
  }
  Sell(offer);
  manager->ActivatePopup(SuccessMessage(CountClick), false);
  UseOrPurchase();
}

void ScrollButtonAction::Play() {
  PlayCharacter(CharacterNoShown(characterNo));
}

void ScrollButtonAction::Close() {
  PlayCharacter(characterNo);
}

void ScrollButtonAction::PlayCharacter(int chosen) {
  // The number indexes the template and pose tables below, so one out of range must stop here,
  // before it is stored.
  if (!IsCharacterNo(chosen)) return;
  characterNo = chosen;
  ep::PrefsStore::SetInt(prefs::kCharacter, chosen);
  ep::GameObject* character = ep::Instantiate(kCarouselTemplates[chosen]);
  if (character && SceneIs(scene_names::kBedRoom)) {
    character->transform().SetPosition(kSleepingPoses[chosen].position);
    character->transform().SetEulerAngles(kSleepingPoses[chosen].eulerDegrees);
  }
  AnimationHandler* handler = AnimationHandler::_instance.get();
  if (handler) {
    SetActive(handler->mainScreenPanel, true);
    // The old pet goes only after the new one exists, and the handler's references move to the new
    // pet before PlaceForRoom and RemoveExtraButtons run.
    if (auto* previous = handler->myCharacter.get(); previous && previous != character)
      ep::Destroy(*previous);
    handler->myCharacter = character;
    handler->myCharacterDetectActions =
        character ? character->GetComponent<DetectActions>() : nullptr;
    // The voice loop counts suspendActions and coinsPanelActive as busy; left set, they would hold
    // back its replays.
    handler->suspendActions = false;
    handler->isSoapOnBody = false;
    if (character) PlaceForRoom(*character, chosen);
    handler->RemoveExtraButtons();
    handler->coinsPanelActive = false;
  }
  CloseCarousel();
}

void ScrollButtonAction::PlaceForRoom(ep::GameObject& character, int chosen) {
  // Needs a live AnimationHandler; PlayCharacter calls this only inside its handler check.
  AnimationHandler& handler = *AnimationHandler::_instance.get();
  // A pet placed at a room home is done; the sleeping setup below is for the bedroom when that
  // call returns false.
  if (PlaceAtRoomHome(&character, chosen)) return;
  if (SceneIs(scene_names::kBedRoom)) {
    if (auto* clips = character.GetComponent<ep::ClipPlayer>()) clips->Play("Sleep");
    if (auto* actions = character.GetComponent<DetectActions>()) {
      // Lying in bed: no towel, and no shadow on the floor.
      SetActive(actions->myTowel, false);
      SetActive(actions->myShadow, false);
    }
    if (auto* lightObject = handler.bedroomLight.get())
      if (auto* light = lightObject->GetComponent<ep::Light>()) light->intensity = 0;
    // The light button and the bed follow the dark room.
    if (auto* manager = uiManager.get()) manager->ChangeLightSprites();
    if (auto* particles = handler.sleepParticles.get()) {
      particles->gameObject().SetActive(true);
      particles->Play();
    }
    handler.StopRecording();
    LoopEffect(&InGameSoundManager::snoring);
  }
}

}  // namespace echopet
