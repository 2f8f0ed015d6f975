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
#include "platform/ui/spring_move.h"
#include "platform/ui/ui_root.h"
#include "rooms/room_ui_manager.h"
#include "shop/character_pages.h"
#include "shop/decrement_coins.h"

namespace echopet {
namespace {

bool SceneIs(const char* name) {
  return ep::scenes::ActiveName() == name;
}

// What the page sells: its ownership key, price and success message; none for the pets
// owned from the start.
struct Offer {
  const char* key = nullptr;
  int price = 0;
  const char* message = nullptr;
};

}  // namespace

ScrollButtonAction::ScrollButtonAction() = default;

void ScrollButtonAction::ShowBalance() {
  if (auto* label = myCoinsLabel.get())
    label->text = std::to_string(ep::PrefsStore::GetInt(prefs::kMyCoins));
}

void ScrollButtonAction::OnEnable() {
  ShowBalance();
}

float ScrollButtonAction::CellWidth() const {
  const ep::UiGrid* g = grid.get();
  return g ? g->cellWidth : 0;
}

ep::Vec3 ScrollButtonAction::PageOffset(int page) const {
  return {-CellWidth() * static_cast<float>(page), 0, 0};
}

void ScrollButtonAction::OnStart() {
  ShowBalance();
  CountClick = 0;
  if (auto* root = ep::FindObject("UI Root")) uiManager = root->GetComponent<RoomUIManager>();
  SetActive(buyBtn, false);

  if (auto* parent = gameObject().parent())
    scrollView = parent->GetComponentInParent<ep::ScrollView>();
  grid = gameObject().GetComponent<ep::UiGrid>();
  if (auto* g = grid.get()) {
    // One page to a screen: the screen's width in the grid's own units.
    const float scale = transform().lossyScale().x;
    g->cellWidth = ep::ui::ReferenceSize().x / (scale != 0 ? scale : 1);
    g->Reposition();
  }
  NoOfScroll = transform().childCount() - 1;
  if (auto* view = scrollView.get()) startingScrollPosition = view->transform().localPosition();
  MoveBy(PageOffset(moveToElement));
  CountClick = moveToElement;

  if (NoOfScroll == 0 && rightButton) {
    SetActive(rightButton, false);
    SetActive(leftButton, false);
  }
  if (CountClick == 0 && leftButton) SetActive(leftButton, false);
}

void ScrollButtonAction::OnUpdate() {
  // The back key puts the room's pet back, as the close button does; a popup over the
  // carousel closes first (it handles the key after this).
  if (ep::input::BackKeyDown() && !PopupPanel::popupPanelActive && !LoaderPanel::loaderActive)
    Close();
}

float ScrollButtonAction::ShownPage() const {
  const ep::ScrollView* view = scrollView.get();
  const float cell = CellWidth();
  if (!view || cell <= 0) return static_cast<float>(CountClick);
  return (startingScrollPosition.x - view->transform().localPosition().x) / cell;
}

void ScrollButtonAction::MoveBy(ep::Vec3 target) {
  if (auto* view = scrollView.get())
    ep::SpringMove::Begin(view->gameObject(), startingScrollPosition + target, springStrength);
}

void ScrollButtonAction::NextPage() {
  if (CountClick >= NoOfScroll || PopupPanel::popupPanelActive) return;
  ++CountClick;
  UseOrPurchase();
  RightScroll();
}

void ScrollButtonAction::PreviousPage() {
  if (CountClick <= 0 || PopupPanel::popupPanelActive) return;
  --CountClick;
  UseOrPurchase();
  LeftScroll();
}

void ScrollButtonAction::RightScroll() {
  MoveBy(PageOffset(CountClick));
  if (rightButton) SetActive(rightButton, CountClick < NoOfScroll);
  if (NoOfScroll != 0 && CountClick > 0 && leftButton) SetActive(leftButton, true);
}

void ScrollButtonAction::LeftScroll() {
  MoveBy(PageOffset(CountClick));
  if (leftButton) SetActive(leftButton, CountClick > 0);
  if (NoOfScroll != 0 && NoOfScroll >= CountClick && rightButton) SetActive(rightButton, true);
}

namespace {

Offer OfferOfPage(int page, int owlCost, int turtleCost) {
  const char* message = page == kTurtlePage ? "Turtle Purchased Successfully"
                        : page == kOwlPage  ? "Owl Purchased Successfully"
                                            : nullptr;
  return {OwnershipKeyOfPage(page), PriceOfPage(page, owlCost, turtleCost), message};
}

}  // namespace

void ScrollButtonAction::UseOrPurchase() {
  const Offer offer = OfferOfPage(CountClick, owlCost, turtleCost);
  if (!offer.key || ep::PrefsStore::HasKey(offer.key)) {
    SetActive(buyBtn, false);
    SetActive(playBtn, true);
    return;
  }
  SetActive(buyBtn, true);
  if (auto* buy = buyBtn.get())
    if (auto* price = buy->GetComponentInChildren<ep::LabelWidget>(true))
      price->text = std::to_string(offer.price);
  SetActive(playBtn, false);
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
  SetActive(manager->popUpPanel, false);
  const Offer offer = OfferOfPage(CountClick, owlCost, turtleCost);
  if (!offer.key) return;
  const int balance = ep::PrefsStore::GetInt(prefs::kMyCoins);
  // A balance equal to the price is refused, as for the rooms.
  if (balance <= offer.price) {
    manager->ActivatePopup("You do not have enough coins to buy the character!", false);
    return;
  }
  StartSequence("DecrementCoins", DecrementCoins(myCoinsLabel, balance, offer.price));
  ep::PrefsStore::SetInt(prefs::kMyCoins, ep::PrefsStore::GetInt(prefs::kMyCoins) - offer.price);
  ep::PrefsStore::SetInt(offer.key, 1);
  manager->ActivatePopup(offer.message, false);
  UseOrPurchase();
}

void ScrollButtonAction::Play() {
  PlayCharacter(IsPage(CountClick) ? kCharacterPages[CountClick].characterNo
                                   : static_cast<int>(characterNo));
}

void ScrollButtonAction::Close() {
  PlayCharacter(characterNo);
}

void ScrollButtonAction::PlayCharacter(int chosen) {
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
    if (auto* previous = handler->myCharacter.get(); previous && previous != character)
      ep::Destroy(*previous);
    handler->myCharacter = character;
    handler->myCharacterDetectActions =
        character ? character->GetComponent<DetectActions>() : nullptr;
    handler->suspendActions = false;
    handler->isSoapOnBody = false;
    if (character) PlaceForRoom(*character, chosen);
    handler->RemoveExtraButtons();
    handler->coinsPanelActive = false;
  }
  // The carousel's root: two levels above the grid.
  if (auto* view = transform().parent())
    if (auto* root = view->parent()) root->gameObject().SetActive(false);
}

void ScrollButtonAction::PlaceForRoom(ep::GameObject& character, int chosen) {
  AnimationHandler& handler = *AnimationHandler::_instance.get();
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
