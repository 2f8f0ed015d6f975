// The nature scene's character carousel, on the grid of its pages: the same pages, prices,
// ownership keys and "Character" as the room carousel, so a pet bought or chosen outdoors
// is the rooms' too. It confirms on the nature scene's popup, sells at a balance equal to
// the price, and puts the outdoor version of the chosen pet under the scene's holder.
// Opening it takes the pet away; only Play (or Close, with the same pet) brings one back.
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/per_run.h"
#include "shop/carousel_pager.h"

namespace echopet {

class DinoMove;

class ScrollVirtualReality : public CarouselPager {
 public:
  ep::ObjectRef popUpPanel;
  ep::ObjectRef characterParent;  // the holder the pet stands under
  ep::Ref<DinoMove> mydino;       // owns the scene's pet in `turtle`

  // The pet chosen here, numbered as ScrollButtonAction::characterNo, which it writes too.
  static inline ep::PerRun<int> characterNo{0};

  void Purchase() override;
  void Play() override;
  // Closes without a change: the pet there was comes back, fresh.
  void Close() override;

  void ActivatePopup(const std::string& myText, bool okCancelTrue);

  void OnEnable() override;

 private:
  void BuyCharacter();
  void PlayCharacter(int chosen);
};

}  // namespace echopet
