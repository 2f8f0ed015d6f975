/*
 * Builds two modal dialogs under the given root, each from a panel that carries its own component,
 * with a frame, labels and buttons laid over it. Clicks go straight to that component: the
 * listeners hold a reference to it, so it has to live as long as its buttons do. Both builders add
 * the component before any button, since the listeners need it, and switch the panel off only when
 * it is complete. The caller gets the hidden panel back.
 */
#include "scenes/menu_panels.h"

#include <string>

#include "effects/auto_scroll.h"
#include "menus/instructions_panel.h"
#include "menus/rate_me.h"
#include "scenes/paged_strip.h"
#include "scenes/ui_kit.h"

namespace echopet::menu_panels {
namespace {

constexpr ep::Color kHeading{0.8f, 0.35f, 0.1f, 1};
constexpr ep::Color kText{0.3f, 0.18f, 0.1f, 1};
constexpr paged_strip::Card kPages[] = {
    {"mic-btn", "Talk to your pet and it repeats what you say."},
    {"characters-btn", "Tap its head, tickle its tummy, swipe across its ears."},
    {"brush-btn", "Visit the rooms: wash it, brush its teeth, put it to bed."},
    {"coin", "Win coins in the fairy game to unlock rooms and pets."},
};

// Two cards side by side, paging one card every 3 s.
void PageStrip(ep::Transform& panel) {
  // Two 414-wide cards at scale 0.53 come to about 439 units, so the strip fits inside the
  // 480-wide frame; with wider cards the scale has to drop.
  const paged_strip::Layout layout{
      .cellWidth = 414, .cellsShown = 2, .height = 700, .scale = 0.53f, .fontSize = 46};
  ep::GameObject& strip =
      paged_strip::Build(panel, "instructionsStrip", {0, 10}, layout, kPages, kText);
  strip.AddComponent<AutoScroll>();
}

}  // namespace

ep::GameObject& Instructions(ep::Transform& root) {
  ep::GameObject& panel = ui_kit::ModalPanel(root, "instructionsPanel", 30);
  auto& instructions = panel.AddComponent<InstructionsPanel>();
  ep::Transform& t = panel.transform();
  ui_kit::Sprite(t, "instructionsFrame", "panel-bg", {0, 0}, {480, 640}, 0);
  ui_kit::Label(t, "instructionsTitle", "How to play", {0, 250}, {420, 60}, 42, 1, kHeading);
  PageStrip(t);
  ep::Button& open = ui_kit::MakeButton(t, "OpenImageUrl", "help-btn", {-80, -240}, {100, 100}, 2);
  open.onClick.Add(instructions, [&instructions] { instructions.OpenImageUrl(); });
  ep::Button& close = ui_kit::MakeButton(t, "Cross", "close-btn", {80, -240}, {100, 100}, 2);
  close.onClick.Add(instructions, [&instructions] { instructions.Cross(); });
  panel.SetActive(false);
  return panel;
}

ep::GameObject& RateMeDialog(ep::Transform& root) {
  ep::GameObject& panel = ui_kit::ModalPanel(root, "rateMePanel", 35);
  auto& rate = panel.AddComponent<RateMe>();
  ep::Transform& t = panel.transform();
  ui_kit::Sprite(t, "rateFrame", "panel-bg", {0, 0}, {480, 420}, 0);
  ui_kit::Label(t, "rateTitle", "Enjoying echopet?", {0, 140}, {420, 60}, 40, 1, kHeading);
  ui_kit::Label(t, "rateText", "Tap the stars to rate us", {0, 85}, {420, 40}, 26, 1, kText);
  // The 3 below is the middle star, which centres the row: x runs -160, -80, 0, 80, 160, and
  // 72-wide stars leave gaps of 8. Another count needs another middle.
  constexpr int kStars = 5;
  for (int i = 1; i <= kStars; ++i) {
    // A star is named with its number: the dialog reads the rating back from the name.
    ep::Button& star = ui_kit::MakeButton(t, std::to_string(i), "unactive-star-rate",
                                          {(i - 3) * 80.0f, 10}, {72, 72}, 2);
    star.onClick.Add(rate, [&rate] { rate.OnStarClicked(); });
    // Filled in rating order, so star i sits at index i - 1. The button must carry a SpriteWidget,
    // as the result is dereferenced at once.
    rate.StarSprites.emplace_back(*star.gameObject().GetComponent<ep::SpriteWidget>());
  }
  ep::Button& action = ui_kit::MakeButton(t, "OnRate", "rate-btn", {-70, -120}, {190, 90}, 2);
  action.onClick.Add(rate, [&rate] { rate.OnRate(); });
  rate.BTSprite = *action.gameObject().GetComponent<ep::SpriteWidget>();
  ep::Button& close = ui_kit::MakeButton(t, "OnDismiss", "close-btn", {130, -120}, {90, 90}, 2);
  close.onClick.Add(rate, [&rate] { rate.OnDismiss(); });
  panel.SetActive(false);
  return panel;
}

}  // namespace echopet::menu_panels
