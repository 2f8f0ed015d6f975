/*
 * Runs the same choose and buy flow as the room carousel for the outdoor scene, with its own popup
 * and with DinoMove as the pet's owner. OnEnable destroys the pet, so closing has to go through
 * PlayCharacter, which creates one, parents it, records the choice and brings the panel's controls
 * back.
 */
#include "shop/scroll_virtual_reality.h"

#include "common/characters.h"
#include "common/prefs_keys.h"
#include "common/scene_objects.h"
#include "menus/popup_panel.h"
#include "nature/dino_move.h"
#include "nature/outdoor_character.h"
#include "nature/virtual_reality_panel.h"
#include "platform/core/log.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "shop/scroll_button_action.h"

namespace echopet {

void ScrollVirtualReality::OnEnable() {
  // The scene shows no pet while the carousel is up.
  if (auto* dino = mydino.get())
    if (auto* pet = dino->turtle.get()) ep::Destroy(*pet);
}

void ScrollVirtualReality::ActivatePopup(const std::string& myText, bool okCancelTrue) {
  if (auto* panel = popUpPanel.get())
    if (auto* popup = panel->GetComponent<PopupPanel>()) ShowPopup(*popup, myText, okCancelTrue);
}

void ScrollVirtualReality::Purchase() {
  ActivatePopup("Do you want to buy the character?", true);
  SetOkHandler(popUpPanel, *this, [this] { BuyCharacter(); });
}

void ScrollVirtualReality::BuyCharacter() {
  SetActive(popUpPanel, false);
  const Offer offer = OfferShown();
  if (!offer.key) return;
  // Outdoors a balance equal to the price is enough.
  if (ep::PrefsStore::GetInt(prefs::kMyCoins) < offer.price) {
    // With a price of 100, a balance of 99 ends here and 100 buys.
    ActivatePopup("You do not have enough coins to buy the character!", false);
    return;
  }
  Sell(offer);
  ActivatePopup("Character Purchased Successfully", false);
  UseOrPurchase();
}

void ScrollVirtualReality::Play() {
  // While a popup is up the carousel stays, so a pending purchase question is answered first.
  if (PopupPanel::popupPanelActive) return;
  PlayCharacter(CharacterNoShown(ScrollButtonAction::characterNo));
}

void ScrollVirtualReality::Close() {
  if (PopupPanel::popupPanelActive) return;
  PlayCharacter(ScrollButtonAction::characterNo);
}

void ScrollVirtualReality::PlayCharacter(int chosen) {
  if (!IsCharacterNo(chosen)) return;
  characterNo = chosen;
  // Close reads this number, so without the write it would bring back the pet chosen before.
  ScrollButtonAction::characterNo = chosen;
  ep::PrefsStore::SetInt(prefs::kCharacter, chosen);
  ep::GameObject* character = ep::Instantiate(kNatureTemplates[static_cast<size_t>(chosen)]);
  ep::LogError("1");
  if (character) PlaceOutdoorCharacter(*character, characterParent.get());

  DinoMove* dino = mydino.get();
  // Covers a pet still held here, though OnEnable normally took it away.
  if (dino)
    if (auto* previous = dino->turtle.get(); previous && previous != character)
      ep::Destroy(*previous);
  CloseCarousel();
  // A failed instantiation stores null, so `turtle` does not keep the previous pet.
  if (dino) dino->turtle = character;
  ep::Log("characterNo = " + std::to_string(static_cast<int>(characterNo)));

  if (auto* panel = VirtualRealityPanel::_instance.get()) {
    panel->ShowActionsOf(characterNo);
    SetActive(panel->uiPanel, true);
    SetActive(panel->backButton, true);
  }
}

}  // namespace echopet
