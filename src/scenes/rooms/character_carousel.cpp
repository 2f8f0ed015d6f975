#include "scenes/rooms/character_carousel.h"

#include "platform/core/objects.h"
#include "platform/ui/ui_root.h"
#include "scenes/carousel_panel.h"
#include "shop/scroll_button_action.h"

namespace echopet::rooms {
namespace {

// The carousel is shown at 1.4 times its own size: its layout spans the screen divided so.
constexpr float kShownScale = 1.4f;

void BuildCarousel(ep::GameObject& root) {
  root.transform().SetLocalPosition(
      {ep::ui::kReferenceShortSide / 2, ep::ui::kReferenceLongSide / 2, 0});
  const CarouselLayout portrait{{ep::ui::kReferenceShortSide / kShownScale / 2,
                                 ep::ui::kReferenceLongSide / kShownScale / 2}};
  BuildCarouselPanel(root, portrait, [](ep::GameObject& grid) -> CarouselPager& {
    return grid.AddComponent<ScrollButtonAction>();
  });
}

}  // namespace

void RegisterCharacterCarousel() {
  ep::RegisterTemplate(kCarouselTemplate, BuildCarousel);
}

}  // namespace echopet::rooms
