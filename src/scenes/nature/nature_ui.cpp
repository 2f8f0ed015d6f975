// The nature scene's screen in landscape (960 x 540): the panel of nature controls along
// the bottom, the back button and the panel's recall button at the top left, the pet's
// seven action buttons at the right (one set for the cat, one for the other pets), and the
// popup.
#include "nature/dino_move.h"
#include "nature/virtual_animation_handler.h"
#include "nature/virtual_reality_panel.h"
#include "platform/core/objects.h"
#include "scenes/nature/nature_design.h"
#include "scenes/ui_kit.h"

namespace echopet::nature {
namespace {

constexpr ep::Vec2 kCentre{480, 270};
constexpr float kButton = 84;
constexpr float kBarY = 56;
constexpr float kTopY = 478;  // below the banner strip
constexpr float kActionButton = 72;

void OnClick(ep::Button& button, ep::Component& owner, std::function<void()> call) {
  button.onClick.Add(owner, std::move(call));
}

// Two columns at the right of the screen, named after the actions they call.
ep::GameObject& ActionButtons(ep::Transform& parent, const std::string& name,
                              VirtualAnimationHandler& actions) {
  ep::GameObject& group = ui_kit::Group(parent, name, {880, 300});
  struct Action {
    const char* name;
    const char* sprite;
    void (VirtualAnimationHandler::*call)();
  };
  const Action all[] = {
      {"Dance", "dance-btn", &VirtualAnimationHandler::Dance},
      {"Fart", "fart-btn", &VirtualAnimationHandler::Fart},
      {"Tickling", "tickle-btn", &VirtualAnimationHandler::Tickling},
      {"HeadHit", "headhit-btn", &VirtualAnimationHandler::HeadHit},
      {"Slap", "slap-btn", &VirtualAnimationHandler::Slap},
      {"Jump", "jump-btn", &VirtualAnimationHandler::Jump},
      {"Sleep", "sleep-btn", &VirtualAnimationHandler::Sleep},
  };
  for (int i = 0; i < 7; ++i) {
    const ep::Vec2 at =
        i < 4 ? ep::Vec2{30, 126 - 80.0f * i} : ep::Vec2{-52, 126 - 80.0f * (i - 4)};
    ep::Button& b = ui_kit::MakeButton(group.transform(), all[i].name, all[i].sprite, at,
                                       {kActionButton, kActionButton}, 1);
    OnClick(b, actions, [a = &actions, call = all[i].call] { (a->*call)(); });
  }
  return group;
}

}  // namespace

void BuildNatureUi(const NatureProps& props) {
  ep::GameObject& uiRoot = ui_kit::Root("UI Root");
  ep::Transform& root = uiRoot.transform();
  auto& panel = uiRoot.AddComponent<VirtualRealityPanel>();
  panel.waterFall = props.waterFall;
  panel.myTress = props.trees;
  panel.butterflies = props.butterflies;
  panel.clouds = props.clouds;
  panel.lightning = props.lightning;
  panel.rain = props.rain;
  panel.snow = props.snow;

  ep::GameObject& director = ep::CreateObject("DinoMove");
  auto& dino = director.AddComponent<DinoMove>();
  dino.myDino = props.myDino;
  dino.dinoRoar = props.dinoRoar;
  dino.dinoWalk = props.dinoWalk;
  dino.turtleScream = props.turtleScream;
  dino.characterParent = props.characterParent;
  ep::GameObject& controller = ep::CreateObject("VirtualAnimationHandler");
  // The head stars go at fixed offsets from here: this puts them round the pet's head.
  controller.transform().SetPosition(kHeadStarsFrom);
  auto& actions = controller.AddComponent<VirtualAnimationHandler>();
  actions.sleepParticles = props.sleepParticles;
  actions.myDino = dino;

  ep::GameObject& ui = ui_kit::Group(root, "uiPanel");
  panel.uiPanel = ui;
  ep::Transform& bar = ui.transform();
  ui_kit::Sprite(bar, "Nature Bar", "room-bar-bg", {480, kBarY}, {700, 108}, 0);
  struct Control {
    const char* name;
    const char* sprite;
    std::function<void()> call;
  };
  VirtualRealityPanel* p = &panel;
  const Control controls[] = {
      {"Rain", "weather-btn", [p] { p->Rain(); }},
      {"Trees", "trees-btn", [p] { p->Trees(); }},
      {"Butterflies", "butterflies-btn", [p] { p->Butterflies(); }},
      {"Waterfall", "waterfall-btn", [p] { p->Waterfall(); }},
      {"Dino", "dinosaur-btn", [d = &dino] { d->Dino(); }},
      {"RecordVideo", "record-btn", [p] { p->RecordVideo(); }},
  };
  for (int i = 0; i < 6; ++i) {
    const Control& c = controls[i];
    ep::Button& b =
        ui_kit::MakeButton(bar, c.name, c.sprite, {205 + 110.0f * i, kBarY}, {kButton, kButton}, 1);
    OnClick(b, panel, c.call);
    if (std::string(c.name) == "RecordVideo")
      panel.recordingSprite = b.gameObject().GetComponent<ep::SpriteWidget>();
  }
  // The pet's action buttons: one set for the cat, one for the other pets, each with all
  // seven actions.
  panel.catAnimations = ActionButtons(bar, "catAnimations", actions);
  panel.otherAnimations = ActionButtons(bar, "otherAnimations", actions);

  ep::Button& back =
      ui_kit::MakeButton(root, "Back", "back-btn", {56, kTopY}, {kButton, kButton}, 1);
  OnClick(back, panel, [p] { p->Back(); });
  panel.backButton = back.gameObject();
  // Brings the panel back after the dinosaur has hidden it.
  ep::Button& recall =
      ui_kit::MakeButton(root, "ActivateUI", "actions-btn", {152, kTopY}, {kButton, kButton}, 1);
  OnClick(recall, panel, [p] { p->ActivateUI(); });

  PopupPanel& popup = ui_kit::MakePopup(root);
  popup.transform().SetLocalPosition({kCentre.x, kCentre.y, 0});
  panel.popUpPanel = popup.gameObject();
  LoaderPanel& loader = ui_kit::MakeLoaderPanel(root);
  loader.transform().SetLocalPosition({kCentre.x, kCentre.y, 0});
  panel.loaderPanel = loader.gameObject();
}

}  // namespace echopet::nature
