#include "scenes/paged_strip.h"

#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_panel.h"
#include "scenes/ui_kit.h"

namespace echopet::paged_strip {

ep::GameObject& Build(ep::Transform& parent, const std::string& name, ep::Vec2 position,
                      const Layout& layout, std::span<const Card> cards, ep::Color ink) {
  // The holder scales the strip's units; the strip moves inside it by whole cells.
  ep::GameObject& holder = ui_kit::Group(parent, name + "Holder", position);
  holder.transform().SetLocalScale({layout.scale, layout.scale, 1});
  const float shown = layout.cellWidth * static_cast<float>(layout.cellsShown);
  // The first card's centre sits half a card in from the viewport's left edge.
  ep::GameObject& strip = ui_kit::Group(holder.transform(), name, {0, 0});
  auto& scroll = strip.AddComponent<ep::ScrollView>();
  scroll.panel().depth = layout.panelDepth;
  scroll.panel().SetClip({shown, layout.height}, {0, 0});
  ep::GameObject& grid =
      ui_kit::Group(strip.transform(), "cards", {(layout.cellWidth - shown) / 2, 0});
  grid.AddComponent<ep::UiGrid>().cellWidth = layout.cellWidth;
  int n = 0;
  const float w = layout.cellWidth, h = layout.height;
  for (const Card& card : cards) {
    ep::GameObject& cell = ui_kit::Group(grid.transform(), "card" + std::to_string(++n));
    ui_kit::Sprite(cell.transform(), "cardIcon", card.icon, {0, h * 0.2f}, {h * 0.4f, h * 0.4f}, 1);
    ui_kit::Label(cell.transform(), "cardText", card.text, {0, -h * 0.22f}, {w * 0.9f, h * 0.4f},
                  layout.fontSize, 1, ink);
  }
  return strip;
}

}  // namespace echopet::paged_strip
