// The room character carousel, on the grid that holds its pages (one page per pet, in the
// order of kCharacterPages). The arrows slide the pages with a spring; Play puts the shown
// pet into the room and closes the carousel; Buy sells the owl and the turtle for coins
// after a confirmation on the room manager's popup. The chosen pet is stored in "Character".
#pragma once

#include "common/game_state.h"
#include "platform/core/game_object.h"
#include "platform/core/per_run.h"
#include "shop/carousel_pager.h"

namespace echopet {

class ScrollButtonAction : public CarouselPager {
 public:
  ScrollButtonAction();

  // The current pet: 0 dog, 1 owl, 2 turtle, 3 cat.
  static inline ep::PerRun<int>& characterNo = game_state::characterNo;

  void Purchase() override;
  void Play() override;
  // Closes without a change: the pet the room had comes back.
  void Close() override;

  void OnEnable() override;
  void OnUpdate() override;

 private:
  void BuyCharacter();
  void PlayCharacter(int chosen);
  void PlaceForRoom(ep::GameObject& character, int chosen);
};

}  // namespace echopet
