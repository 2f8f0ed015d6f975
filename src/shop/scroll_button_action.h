// The room character carousel, on the grid that holds its pages (one page per pet, in the
// order of kCharacterPages). The arrows slide the pages with a spring; Play puts the shown
// pet into the room and closes the carousel; Buy sells the owl and the turtle for coins
// after a confirmation. The chosen pet is stored in "Character".
#pragma once

#include "common/game_state.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/per_run.h"
#include "platform/ui/label_widget.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_grid.h"

namespace echopet {

class RoomUIManager;

class ScrollButtonAction : public ep::Component {
 public:
  ScrollButtonAction();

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

  // The current pet: 0 dog, 1 owl, 2 turtle, 3 cat.
  static inline ep::PerRun<int>& characterNo = game_state::characterNo;

  // The buttons.
  void NextPage();
  void PreviousPage();
  void Purchase();
  void Play();
  // Closes without a change: the pet the room had comes back.
  void Close();

  // Where the pages stand now, in pages from the first (fractional while they slide).
  float ShownPage() const;

  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void MoveBy(ep::Vec3 target);
  void RightScroll();
  void LeftScroll();
  void UseOrPurchase();
  void BuyCharacter();
  void PlayCharacter(int chosen);
  void PlaceForRoom(ep::GameObject& character, int chosen);
  void ShowBalance();
  float CellWidth() const;
  ep::Vec3 PageOffset(int page) const;
};

}  // namespace echopet
