/*
 * Runs the paging and the sale that the carousels share. OnStart finds the scroll view and grid,
 * fits a cell to the screen and records the start position that slide targets are measured from,
 * so it has to run before any paging. The arrows change CountClick, then refresh Play and Buy for
 * that page and begin the slide. Balance and ownership live in the prefs store, which Sell updates
 * in one transaction.
 */
#include "shop/carousel_pager.h"

#include <string>

#include "common/prefs_keys.h"
#include "common/scene_objects.h"
#include "menus/popup_panel.h"
#include "platform/core/objects.h"
#include "platform/core/prefs_store.h"
#include "platform/ui/spring_move.h"
#include "platform/ui/ui_root.h"
#include "rooms/room_ui_manager.h"
#include "shop/character_pages.h"
#include "shop/decrement_coins.h"

namespace echopet {

void CarouselPager::ShowBalance() {
  if (auto* label = myCoinsLabel.get())
    label->text = std::to_string(ep::PrefsStore::GetInt(prefs::kMyCoins));
}

float CarouselPager::CellWidth() const {
  const ep::UiGrid* g = grid.get();
  return g ? g->cellWidth : 0;
}

ep::Vec3 CarouselPager::PageOffset(int page) const {
  // Negative because the view moves left to bring in later pages: with cells 540 wide, page 2
  // gives x = -1080.
  return {-CellWidth() * static_cast<float>(page), 0, 0};
}

void CarouselPager::OnStart() {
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
    // On a canvas 540 wide, a world scale of 0.5 needs a cell of 1080 to fill the screen. A scale
    // of 0 counts as 1 to avoid dividing by zero.
    g->cellWidth = ep::ui::ReferenceSize().x / (scale != 0 ? scale : 1);
    g->Reposition();
  }
  // The last page's index, not the page count: four children give 3.
  NoOfScroll = transform().childCount() - 1;
  // Must be read before the first MoveBy; taken after a slide, it would shift every page.
  if (auto* view = scrollView.get()) startingScrollPosition = view->transform().localPosition();
  MoveBy(PageOffset(moveToElement));
  CountClick = moveToElement;

  if (NoOfScroll == 0 && rightButton) {
    SetActive(rightButton, false);
    SetActive(leftButton, false);
  }
  if (CountClick == 0 && leftButton) SetActive(leftButton, false);
}

float CarouselPager::ShownPage() const {
  const ep::ScrollView* view = scrollView.get();
  const float cell = CellWidth();
  if (!view || cell <= 0) return static_cast<float>(CountClick);
  // Undoes PageOffset: from a start of 0, a view at x = -810 with cells of 540 gives 1.5, halfway
  // between pages 1 and 2.
  return (startingScrollPosition.x - view->transform().localPosition().x) / cell;
}

void CarouselPager::MoveBy(ep::Vec3 target) {
  // The target is an offset from the start position, not from where the view stands, so a press in
  // mid-slide still ends exactly on a page.
  if (auto* view = scrollView.get())
    ep::SpringMove::Begin(view->gameObject(), startingScrollPosition + target, springStrength);
}

void CarouselPager::NextPage() {
  if (CountClick >= NoOfScroll || PopupPanel::popupPanelActive) return;
  ++CountClick;
  UseOrPurchase();
  RightScroll();
}

void CarouselPager::PreviousPage() {
  if (CountClick <= 0 || PopupPanel::popupPanelActive) return;
  --CountClick;
  UseOrPurchase();
  LeftScroll();
}

void CarouselPager::RightScroll() {
  MoveBy(PageOffset(CountClick));
  if (rightButton) SetActive(rightButton, CountClick < NoOfScroll);
  if (NoOfScroll != 0 && CountClick > 0 && leftButton) SetActive(leftButton, true);
}

void CarouselPager::LeftScroll() {
  MoveBy(PageOffset(CountClick));
  if (leftButton) SetActive(leftButton, CountClick > 0);
  if (NoOfScroll != 0 && NoOfScroll >= CountClick && rightButton) SetActive(rightButton, true);
}

CarouselPager::Offer CarouselPager::OfferShown() const {
  return {OwnershipKeyOfPage(CountClick), PriceOfPage(CountClick, owlCost, turtleCost)};
}

int CarouselPager::CharacterNoShown(int current) const {
  return IsPage(CountClick) ? kCharacterPages[CountClick].characterNo : current;
}

void CarouselPager::UseOrPurchase() {
  const Offer offer = OfferShown();
  // Ownership is the key's presence; its stored value is not looked at.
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

void CarouselPager::Sell(const Offer& offer) {
  // Read before the transaction, as the count-down starts from the old balance. The offer must
  // have a key and a price the balance covers; neither is checked here.
  const int balance = ep::PrefsStore::GetInt(prefs::kMyCoins);
  StartSequence("DecrementCoins", DecrementCoins(myCoinsLabel, balance, offer.price));
  {
    // The coins and the character land together: a kill between them must not eat the coins.
    ep::PrefsTransaction purchase;
    ep::PrefsStore::SetInt(prefs::kMyCoins, ep::PrefsStore::GetInt(prefs::kMyCoins) - offer.price);
    ep::PrefsStore::SetInt(offer.key, 1);
    purchase.Commit();
  }
}

void CarouselPager::CloseCarousel() {
  if (auto* view = transform().parent())
    if (auto* root = view->parent()) root->gameObject().SetActive(false);
}

}  // namespace echopet
