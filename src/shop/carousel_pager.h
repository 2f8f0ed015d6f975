// What the two character carousels (the rooms' and the nature scene's) share: the pages of
// pets on a grid, one screen wide each, slid by the arrows with a spring; Play or Buy for
// the page shown, by its ownership key; the price taken from the stored balance. Each
// carousel adds how it confirms a sale and where it puts the chosen pet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/label_widget.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_grid.h"

namespace echopet {

class RoomUIManager;

class CarouselPager : public ep::Component {
 public:
  float springStrength = 8;
  ep::Ref<ep::ScrollView> scrollView;
  int NoOfScroll = 0;
  ep::Vec3 startingScrollPosition{0, 0, 0};
  ep::Ref<ep::UiGrid> grid;
  ep::Ref<RoomUIManager> uiManager;
  int CountClick = 0;
  int turtleCost = 0, owlCost = 0;
  int moveToElement = 0;
  ep::ObjectRef rightButton, leftButton;
  ep::ObjectRef playBtn, buyBtn;
  ep::Ref<ep::LabelWidget> myCoinsLabel;

  // The buttons.
  void NextPage();
  void PreviousPage();
  virtual void Purchase() = 0;
  virtual void Play() = 0;
  // Closes without a change: the pet there was comes back.
  virtual void Close() = 0;

  // Where the pages stand now, in pages from the first (fractional while they slide).
  float ShownPage() const;

  void OnStart() override;

 protected:
  // What the page shown sells; no key for the pets owned from the start.
  struct Offer {
    const char* key = nullptr;
    int price = 0;
  };
  Offer OfferShown() const;
  // The pet of the page shown; `current` past the last page.
  int CharacterNoShown(int current) const;

  void UseOrPurchase();
  // Takes the price from the stored balance and stores the key, both or neither, and
  // counts the balance label down.
  void Sell(const Offer& offer);
  void ShowBalance();
  // Deactivates the carousel's root, two levels above the grid.
  void CloseCarousel();

 private:
  void MoveBy(ep::Vec3 target);
  void RightScroll();
  void LeftScroll();
  float CellWidth() const;
  ep::Vec3 PageOffset(int page) const;
};

}  // namespace echopet
