#include "scenes/rooms/activity_ui.h"

#include "character/animation_handler.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/tweens.h"
#include "platform/ui/ui_panel.h"
#include "scenes/ui_kit.h"

namespace echopet::rooms {
namespace {

constexpr float kButton = 84;
constexpr float kColumnX = 484;  // the right-hand column, below the light switch
constexpr float kLeftX = 56;     // the left-hand column, above the dance and fart buttons
constexpr int kFadeDepth = 30;   // over the room's buttons, under the popup

ep::GameObject& ActivityButton(ep::Transform& panel, AnimationHandler& handler, const char* name,
                               const char* sprite, ep::Vec2 at, void (AnimationHandler::*call)()) {
  ep::Button& button = ui_kit::MakeButton(panel, name, sprite, at, {kButton, kButton}, 1);
  button.onClick.Add(handler, [h = &handler, call] { (h->*call)(); });
  button.gameObject().SetActive(false);  // the controller shows it when its room comes up
  return button.gameObject();
}

void BuildGymUi(AnimationHandler& handler, ep::Transform& panel) {
  // On the left, clear of the gym's tappable ball and bottle on the right.
  handler.walkButton =
      ActivityButton(panel, handler, "Walk", "walk-btn", {kLeftX, 392}, &AnimationHandler::Walk);
  handler.runButton =
      ActivityButton(panel, handler, "Run", "run-btn", {kLeftX, 494}, &AnimationHandler::Run);
  // The run gauge beside the two buttons, filling upward with the run speed.
  ep::Transform& gauge = ui_kit::Group(panel, "Run Gauge", {kLeftX + 66, 443}).transform();
  ui_kit::Sprite(gauge, "Run Gauge Frame", "progress-frame", {0, 0}, {30, 190}, 1);
  ep::SpriteWidget& fill =
      ui_kit::Sprite(gauge, "runFillSprite", "progress-fill", {0, 0}, {20, 176}, 2);
  fill.fillMethod = ep::FillMethod::Vertical;
  fill.fillAmount = 0;
  handler.runFillSprite = fill;
}

// A dark square that grows from the centre until it covers the screen.
void BuildLooFade(AnimationHandler& handler, ep::Transform& uiRoot) {
  ep::GameObject& layer = ui_kit::Group(uiRoot, "Loo Fade Layer", {270, 480});
  layer.AddComponent<ep::UiPanel>().depth = kFadeDepth;
  ep::SpriteWidget& fade = ui_kit::Sprite(layer.transform(), "fadeInOutSprite", "white", {0, 0},
                                          {1200, 1200}, 0, {0.08f, 0.1f, 0.16f, 1});
  auto& grow = fade.gameObject().AddComponent<ep::TweenScale>();
  grow.from = ep::Vec3(0.05f);
  grow.to = ep::Vec3(1);
  grow.duration = 0.7f;
  grow.ease = ep::Tween::Ease::EaseIn;
  grow.SetEnabled(false);  // played from its start by each loo fade
  fade.gameObject().SetActive(false);
  handler.fadeInOutSprite = fade.gameObject();
}

}  // namespace

void BuildActivityUi(const RoomProps& props, AnimationHandler& handler, ep::Transform& uiRoot,
                     ep::Transform& panel) {
  handler.treadmill = props.treadmill;
  handler.treadmillCounter = props.treadmillCounter;
  handler.trampoline = props.trampoline;
  handler.brush = props.brush;
  if (props.treadmill) BuildGymUi(handler, panel);
  if (props.trampoline)
    handler.jumpButton = ActivityButton(panel, handler, "Trampoline", "jump-btn", {kColumnX, 290},
                                        &AnimationHandler::Trampoline);
  if (props.brush)
    handler.brushButton =
        ActivityButton(panel, handler, "Brush", "brush-btn", {56, 392}, &AnimationHandler::Brush);
  if (props.door) BuildLooFade(handler, uiRoot);
}

}  // namespace echopet::rooms
