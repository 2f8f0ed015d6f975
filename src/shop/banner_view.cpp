/*
 * Makes and maintains the strip that shows the game's own messages. CreateBannerView builds a
 * canvas root, a strip below it and a text below that, then adds the BannerView and runs OnUpdate
 * once, so the strip is laid out before the caller gets it. LoadAd writes the next message into
 * the label, and OnUpdate refits strip and text to the current canvas.
 */
#include "shop/banner_view.h"

#include <array>

#include "platform/core/objects.h"
#include "platform/ui/label_widget.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"

namespace echopet {
namespace {

constexpr std::array<const char*, 3> kHouseMessages = {
    "Tip: talk to your pet and it says it back!",
    "Win coins in the fairy game to unlock the owl and the turtle",
    "Outdoors: change the weather and call the dinosaur",
};

ep::LabelWidget* TextOf(const ep::GameObject& view) {
  return view.GetComponentInChildren<ep::LabelWidget>(true);
}

}  // namespace

const char* BannerHouseMessage(int index) {
  // Wraps around the table: index 3 gives the first message again. The unsigned cast keeps even a
  // negative index inside it.
  return kHouseMessages[static_cast<size_t>(index) % kHouseMessages.size()];
}

BannerView& CreateBannerView(const std::string& adUnitId) {
  ep::GameObject& root = ep::CreateObject(kBannerViewName);
  root.AddComponent<ep::UiRoot>();
  ep::KeepAcrossLoads(root);
  ep::GameObject& strip = ep::CreateObject("bannerStrip", &root.transform());
  strip.AddComponent<ep::UiPanel>().depth = 90;  // over the scenes' own screens
  auto& back = strip.AddComponent<ep::SpriteWidget>();
  back.spriteName = "white";
  back.color = {0.12f, 0.2f, 0.38f, 0.85f};
  ep::GameObject& text = ep::CreateObject("bannerText", &strip.transform());
  auto& label = text.AddComponent<ep::LabelWidget>();
  label.fontSize = 13;
  label.depth = 1;
  label.color = {1, 0.96f, 0.8f, 1};
  label.overflow = ep::LabelWidget::Overflow::Shrink;
  auto& view = root.AddComponent<BannerView>();
  view.adUnitId = adUnitId;
  view.OnUpdate();
  return view;
}

std::string BannerView::shownText() const {
  const ep::LabelWidget* label = TextOf(gameObject());
  return label ? label->text : "";
}

void BannerView::LoadAd() {
  // The old count picks the message, so the first load shows message 0 and leaves adsLoaded at 1.
  std::string text = BannerHouseMessage(adsLoaded++);
  if (!adUnitId.empty()) text += "   |   " + adUnitId;
  if (ep::LabelWidget* label = TextOf(gameObject())) label->text = text;
}

void BannerView::OnUpdate() {
  // Full width along the top edge of whichever canvas the scene uses.
  const ep::Vec2 canvas = ep::ui::ReferenceSize();
  ep::Transform& root = transform();
  if (root.childCount() == 0) return;
  // Relies on the strip being the root's first child, as CreateBannerView makes it.
  ep::Transform& strip = root.GetChild(0);
  // Positioned by its centre: on a canvas 960 high, y is 960 - 9 = 951.
  strip.SetLocalPosition({canvas.x / 2, canvas.y - kBannerHeight / 2, 0});
  if (auto* back = strip.gameObject().GetComponent<ep::SpriteWidget>())
    back->size = {canvas.x, kBannerHeight};
  if (ep::LabelWidget* label = TextOf(gameObject())) label->size = {canvas.x - 16, kBannerHeight};
}

}  // namespace echopet
