/*
 * Builds the main menu in one step: a 3D stage with the cat, then the flat title, buttons and
 * panels over it. A MainScene component on the UI root is the hub: the buttons call its handlers,
 * and BuildMenu fills its fields with the panels and widgets it works on. It is created before the
 * buttons because their callbacks refer to it.
 */
#include "scenes/main_menu_scene.h"

#include "common/characters.h"
#include "common/scene_names.h"
#include "effects/small_effects.h"
#include "menus/main_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/core/objects.h"
#include "platform/core/per_run.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/primitives.h"
#include "scenes/characters/character_model.h"
#include "scenes/effects/entry_transitions.h"
#include "scenes/menu_music.h"
#include "scenes/menu_panels.h"
#include "scenes/ui_kit.h"
#include "shop/banner_ad.h"
#include "shop/initialize_plugins.h"
#include "shop/push_notification.h"

namespace echopet {
namespace {

using ep::Color;
using ep::Vec2;

constexpr Color kSky{0.55f, 0.82f, 0.98f, 1};
constexpr Color kHills{0.45f, 0.78f, 0.36f, 1};
constexpr Color kCream{1.0f, 0.97f, 0.88f, 1};
constexpr Color kTitle{1.0f, 0.55f, 0.18f, 1};
constexpr Color kShadow{0.32f, 0.16f, 0.08f, 0.55f};

// The 3D stage behind the menu: sky, a meadow and the cat saying hello.
void Stage() {
  ep::GameObject& cam = ep::CreateObject("Main Camera");
  cam.SetTag(ep::Camera::kMainTag);
  auto& camera = cam.AddComponent<ep::Camera>();
  camera.fieldOfView = 40;
  camera.backgroundColor = kSky;
  cam.transform().SetPosition({0, 1.3f, -14});

  ep::GameObject& sun = ep::CreateObject("Key Light");
  auto& key = sun.AddComponent<ep::Light>();
  key.intensity = 0.6f;
  sun.transform().SetEulerAngles({40, 25, 0});

  ep::GameObject& meadow = ep::CreatePrimitive(ep::PrimitiveType::Plane, "Meadow");
  meadow.transform().SetLocalScale({8, 1, 8});
  meadow.transform().SetPosition({0, 0, 20});
  meadow.GetComponent<ep::MeshRenderer>()->material().color = kHills;

  ep::GameObject& cat = ep::CreateObject("Cat");
  cat.transform().SetEulerAngles({0, 12, 0});
  const auto model = characters::BuildCharacterModel(cat, kCat);
  // Idle becomes the clip the cat falls back to. If the model came without a player, the cat is
  // simply left as built.
  if (auto* player = model.player.get()) player->SetDefaultClip(model.clips.idle);

  // Two gold coins spinning in the sky on either side of the cat.
  for (ep::Vec3 at : {ep::Vec3(-2.1f, 2.8f, 0), ep::Vec3(2.1f, 3.2f, 0)}) {
    ep::GameObject& coin = ep::CreatePrimitive(ep::PrimitiveType::Cylinder, "spinningCoin");
    coin.transform().SetPosition(at);
    // Squashing the cylinder along its axis, to 0.06 against 0.7 across, turns it into a coin.
    coin.transform().SetLocalScale({0.7f, 0.06f, 0.7f});
    auto& look = coin.GetComponent<ep::MeshRenderer>()->material();
    look.color = {1.0f, 0.78f, 0.2f, 1};
    look.shininess = 0.8f;
    // A faint glow of its own keeps the coin golden when its face turns away from the key light.
    look.emission = {0.25f, 0.18f, 0.02f, 1};
    coin.AddComponent<RotateStars>();
  }
}

void Backdrop(ep::Transform& root) {
  using ui_kit::Sprite;
  // A scatter of stars to make the screen feel alive (the coins spin in the stage).
  Sprite(root, "starLeft", "active-star-rate", {120, 540}, {44, 44}, -90);
  Sprite(root, "starRight", "active-star-rate", {440, 560}, {40, 40}, -90);
}

void Title(ep::Transform& root) {
  using ui_kit::Label;
  // The shadow is the same text moved 4 to the right and 6 down, with order 1 against the title's
  // 2 so that it stays underneath. Text and size must be changed in both calls together.
  Label(root, "titleShadow", "echopet", {274, 826}, {520, 140}, 110, 1, kShadow);
  Label(root, "title", "echopet", {270, 832}, {520, 140}, 110, 2, kTitle);
  Label(root, "tagline", "Talk to your pet - it talks back!", {270, 742}, {520, 50}, 26, 2,
        {0.15f, 0.25f, 0.45f, 1});
}

// Kept outside the scene's objects, so it outlasts them when the menu is left and built again.
ep::PerRun<bool> menuShownThisRun{false};

void BuildMenu() {
  ep::GameObject& root = ui_kit::Root("UI Root");
  ep::Transform& t = root.transform();
  auto& menu = root.AddComponent<MainScene>();
  auto& music = root.AddComponent<ep::AudioSource>();
  music.SetLoop(true);
  GiveMenuMusic(music);

  Stage();
  Backdrop(t);
  Title(t);

  ep::Button& play = ui_kit::MakeButton(t, "Play", "play-btn", {270, 262}, {170, 170}, 5);
  // `menu` is a reference to the component, not a local object, so capturing it by reference
  // remains valid after BuildMenu returns, for as long as the component itself exists. The other
  // handlers below rely on the same thing.
  play.onClick.Add(menu, [&menu] { menu.Play(); });

  // Shared by the three lower buttons and their captions, which sit 82 below at height 30, so
  // changing it moves the whole row.
  const float rowY = 112;
  ep::Button& nature =
      ui_kit::MakeButton(t, "AugmentedReality", "trees-btn", {110, rowY}, {120, 120}, 5);
  nature.onClick.Add(menu, [&menu] { menu.AugmentedReality(); });
  ui_kit::Label(t, "natureLabel", "Outdoors", {110, rowY - 82}, {160, 40}, 26, 5, kCream);

  ep::Button& help =
      ui_kit::MakeButton(t, "InstructionsOFAugmented", "help-btn", {270, rowY}, {120, 120}, 5);
  help.onClick.Add(menu, [&menu] { menu.InstructionsOFAugmented(); });
  ui_kit::Label(t, "helpLabel", "How to play", {270, rowY - 82}, {180, 40}, 26, 5, kCream);

  ep::Button& sound = ui_kit::MakeButton(t, "Sound", "volume-btn", {430, rowY}, {120, 120}, 5);
  sound.onClick.Add(menu, [&menu] { menu.Sound(); });
  ui_kit::Label(t, "soundLabel", "Sound", {430, rowY - 82}, {160, 40}, 26, 5, kCream);
  // Gives MainScene the picture of the Sound button itself, so this has to follow the button's
  // creation.
  menu.soundSprite = sound.gameObject().GetComponent<ep::SpriteWidget>();

  PopupPanel& popup = ui_kit::MakePopup(t);
  // The script and the object must belong to the same popup, since MainScene holds them as two
  // separate fields.
  menu.panelScript = popup;
  menu.popUpPanel = popup.gameObject();
  menu.instructionsPanel = menu_panels::Instructions(t);

  // The rate button shows the dialog (the menu's own Rate handler does nothing more).
  ep::GameObject& rateMe = menu_panels::RateMeDialog(t);
  menu.rateMePanel = rateMe;
  ep::Button& rate = ui_kit::MakeButton(t, "RateMe", "active-star-rate", {480, 905}, {80, 80}, 5);
  rate.onClick.Add(menu, [&menu] {
    menu.Rate();
    // Looks the dialog up through the menu's reference at click time and skips it if it is gone,
    // instead of holding on to the object made above.
    if (ep::GameObject* dialog = menu.rateMePanel.get()) dialog->SetActive(true);
  });
  // MainScene gets the panel's object here, not the component that MakeLoaderPanel returns.
  menu.loaderPanel = ui_kit::MakeLoaderPanel(t).gameObject();

  ep::CreateObject("InitializePlugins").AddComponent<InitializePlugins>();
  ep::GameObject& hooks = ep::CreateObject("BannerAD");
  hooks.AddComponent<BannerAD>();
  hooks.AddComponent<PushNotification>();

  // The menu's first appearance in a run opens with the disc transition.
  if (!menuShownThisRun) {
    // Set as soon as the transition is chosen, so a later return to the menu in the same run skips
    // this block and appears without the effect.
    menuShownThisRun = true;
    entry_transitions::Place(entry_transitions::Kind::Iris);
  }
}

}  // namespace

// Queues the build as one step, so the menu's objects and the links between them are made
// together.
void BuildMainMenuScene(ep::SceneSteps& steps) {
  steps.Add(BuildMenu);
}

}  // namespace echopet
