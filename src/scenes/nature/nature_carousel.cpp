// The nature scene's character carousel: the rooms' carousel panel laid out across the
// landscape screen, closed until the panel's character button opens it.
#include "nature/dino_move.h"
#include "nature/virtual_reality_panel.h"
#include "platform/core/objects.h"
#include "scenes/carousel_panel.h"
#include "scenes/nature/nature_design.h"
#include "scenes/ui_kit.h"
#include "shop/scroll_virtual_reality.h"

namespace echopet::nature {

void BuildNatureCarousel(ep::Transform& uiRoot, VirtualRealityPanel& panel, DinoMove& dino) {
  ep::GameObject& root = ui_kit::Group(uiRoot, "characterSelectionPanel", {480, 270});
  // Closed from the start: enabling the carousel takes the pet away.
  root.SetActive(false);
  // Play sits to the right of the pet's name, below the pet.
  const CarouselLayout landscape{{480, 270}, 300};
  BuildCarouselPanel(root, landscape, [&](ep::GameObject& grid) -> CarouselPager& {
    auto& carousel = grid.AddComponent<ScrollVirtualReality>();
    carousel.popUpPanel = panel.popUpPanel;
    carousel.characterParent = dino.characterParent;
    carousel.mydino = dino;
    return carousel;
  });
  panel.characterSelectionPanel = root;
}

}  // namespace echopet::nature
