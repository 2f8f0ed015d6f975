/*
 * Builds the pet-choosing screen in two halves: a UI panel of buttons and labels, and a 3D stage
 * with its own camera that shows through the panel's clear backdrop. BuildCarouselPanel lays out
 * the grid pages first, lets the caller's callback add the pager, then gives that pager its
 * prices, labels, buttons and click handlers. The stage comes last because it is tied to the same
 * pager. Pages and pets are both made by looping over kCharacterPages, so one page index picks the
 * same pet in the grid, on the stage row and in the taglines.
 */
#include "scenes/carousel_panel.h"

#include <string>

#include "platform/core/objects.h"
#include "platform/physics/layers.h"
#include "platform/render/camera.h"
#include "platform/render/icon_painter.h"
#include "platform/render/light.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_panel.h"
#include "scenes/characters/character_model.h"
#include "scenes/rooms/room_kit.h"
#include "scenes/ui_kit.h"
#include "shop/carousel_stage.h"
#include "shop/character_pages.h"

namespace echopet {
namespace {

using ep::Hex;
using rooms::Box;
using rooms::Group;
using rooms::Shiny;
using rooms::Solid;
using rooms::Unlit;

// The stage: far below the scene, on a layer of its own that only its camera draws.
constexpr int kStageLayer = 30;
// At 200 units down, the stage's fill light, with its range of 14, stays far from anything near
// the scene's origin.
const ep::Vec3 kStageAt{0, -200, 0};
constexpr float kPetSpacing = 7;
constexpr float kPetHeight = 3.6f;  // every pet shown about this tall

const ep::Color kInk = Hex(0x5A3418);
// Indexed by page, so it needs an entry for every element of kCharacterPages, in the same order.
const char* const kTaglines[] = {"Loves a tickle", "Always up for a game", "Wise and fluffy",
                                 "Slow and steady"};

// Makes one place in the row, at x = 7 * page, holding a pedestal and the pet as siblings. The
// pet's scale and turn therefore leave the pedestal alone.
ep::GameObject& BuildPet(ep::Transform& row, int page) {
  const CharacterPage& p = kCharacterPages[page];
  ep::GameObject& slot =
      Group(std::string(p.name) + " Slot", {{kPetSpacing * static_cast<float>(page), 0, 0}}, &row);
  auto& pedestal =
      Solid(ep::PrimitiveType::Cylinder, "Pedestal", {{0, -0.15f, 0.3f}, {3.4f, 0.15f, 3.4f}},
            Hex(0xFFF4E0), &slot.transform());
  Shiny(pedestal, 0.3f);
  ep::GameObject& pet = ep::CreateObject(std::string(p.name) + " On Show", &slot.transform());
  const characters::CharacterModel model = characters::BuildCharacterModel(pet, p.characterNo);
  // The height is known only once the model is built. A model 2.4 tall gets a scale of 1.5; a
  // height of zero would divide by zero, so such a model keeps its own scale.
  if (model.height > 0) pet.transform().SetLocalScale(ep::Vec3(kPetHeight / model.height));
  pet.transform().SetLocalEulerAngles({0, 15, 0});
  if (auto* player = model.player.get()) player->SetDefaultClip(model.clips.idle);
  return slot;
}

// Builds the stage as a root object, not under the panel, and fills in the fields of `show` that
// lead to it. `show.pages` is left for the caller to set.
void BuildStage(CarouselStage& show) {
  ep::GameObject& stage = ep::CreateObject("Carousel Stage");
  stage.transform().SetPosition(kStageAt);
  ep::Transform* s = &stage.transform();

  ep::GameObject& cam = ep::CreateObject("Carousel Camera", s);
  auto& camera = cam.AddComponent<ep::Camera>();
  camera.depth = 1;
  camera.fieldOfView = 40;
  camera.backgroundColor = Hex(0xFFE3B8);
  camera.cullingMask = ep::LayerBit(kStageLayer);
  cam.transform().SetLocalPosition({0, 2.2f, -12});
  cam.transform().SetLocalEulerAngles({4, 0, 0});

  // A warm wall with a sunburst of stripes behind the pets, and the floor they stand on.
  auto& wall = Box("Stage Wall", {{0, 4, 6}, {60, 16, 0.2f}}, Hex(0xFFD59A), s);
  Unlit(wall);
  for (int i = 0; i < 9; ++i) {
    // Nine long bars share one centre and turn from -80 to 80 degrees in steps of 20. Both ends of
    // a bar count as a ray, so they make eighteen evenly spaced ones. At z 5.8 they stand just in
    // front of the wall, whose centre is at 6.
    auto& ray = Box("Stage Ray", {{0, 2.4f, 5.8f}, {1.1f, 30, 0.05f}, {0, 0, -80.0f + 20.0f * i}},
                    Hex(0xFFE7BF), s);
    Unlit(ray);
  }
  Box("Stage Floor", {{0, -0.3f, 2}, {60, 0.2f, 12}}, Hex(0xE39B5B), s);

  ep::GameObject& key = ep::CreateObject("Carousel Light", s);
  auto& light = key.AddComponent<ep::Light>();
  light.intensity = 0.45f;
  key.transform().SetLocalEulerAngles({35, 20, 0});
  ep::GameObject& fill = ep::CreateObject("Carousel Fill", s);
  fill.transform().SetLocalPosition({0, 4, -5});
  auto& glow = fill.AddComponent<ep::Light>();
  glow.type = ep::LightType::Point;
  glow.intensity = 0.25f;
  glow.range = 14;

  ep::GameObject& row = ep::CreateObject("Carousel Pets", s);
  // Pushed in page order, so pets[n] is the pet of page n.
  for (int page = 0; page < static_cast<int>(kCharacterPages.size()); ++page)
    show.pets.push_back(BuildPet(row.transform(), page));
  // Has to follow the last CreateObject: a child added afterwards would miss the stage layer, and
  // the stage camera would not draw it.
  stage.SetLayerRecursively(kStageLayer);
  show.stage = stage;
  show.row = row;
  show.spacing = kPetSpacing;
  // Starts switched off, which takes the camera and both lights with it.
  stage.SetActive(false);
}

// A page carries just the name ribbon and tagline, both below its middle, leaving the space above
// clear for the pet on the stage.
void BuildPage(ep::Transform& grid, int page) {
  const CharacterPage& p = kCharacterPages[page];
  ep::GameObject& o = ui_kit::Group(grid, std::string(p.name) + " Page");
  ep::Transform& t = o.transform();
  ui_kit::Sprite(t, "nameRibbon", "panel-bg", {0, -150}, {230, 74}, 1);
  ui_kit::Label(t, "petName", p.name, {0, -146}, {220, 60}, 40, 2, kInk);
  ui_kit::Label(t, "petTagline", kTaglines[page], {0, -200}, {300, 36}, 21, 2, kInk);
}

}  // namespace

CarouselPager& BuildCarouselPanel(
    ep::GameObject& root, const CarouselLayout& layout,
    const std::function<CarouselPager&(ep::GameObject& grid)>& addCarousel) {
  const ep::Vec2 half = layout.half;
  root.AddComponent<ep::UiPanel>().depth = layout.panelDepth;
  ep::Transform& t = root.transform();
  // Takes every press, so the scene behind never hears one; clear, so the stage shows.
  ui_kit::Sprite(t, "backdrop", "white", {0, 0}, {half.x * 2, half.y * 2}, -10, {1, 1, 1, 0})
      .acceptsInput = true;

  // With half.y at 480, top is 440; the 88-high bar is centred on 444 and runs from 400 to 488, so
  // it overshoots the panel's edge by 8 and leaves no gap there.
  const float top = half.y - 40;
  ui_kit::Sprite(t, "topBar", "white", {0, top + 4}, {half.x * 2, 88}, 0, {1, 0.55f, 0.3f, 1});
  ui_kit::Label(t, "carouselTitle", "Choose your pet", {-18, top}, {220, 50}, 23, 1, {1, 1, 1, 1});
  ui_kit::Sprite(t, "coinIcon", "coin", {half.x - 82, top}, {36, 36}, 1);
  ep::LabelWidget& coins =
      ui_kit::Label(t, "myCoinsLabel", "", {half.x - 34, top}, {62, 40}, 24, 1, {1, 1, 1, 1});

  ep::GameObject& view = ui_kit::Group(t, "scrollView");
  auto& scroll = view.AddComponent<ep::ScrollView>();
  scroll.draggable = false;  // the page follows the arrows only
  scroll.panel().depth = layout.panelDepth + 1;
  scroll.panel().SetClip({half.x * 2, 520});
  ep::GameObject& gridObject = ui_kit::Group(view.transform(), "grid");
  auto& grid = gridObject.AddComponent<ep::UiGrid>();
  grid.arrangement = ep::UiGrid::Arrangement::Horizontal;
  for (int page = 0; page < static_cast<int>(kCharacterPages.size()); ++page)
    BuildPage(gridObject.transform(), page);
  // The button handlers below and the stage keep pointers to this component, so it has to live as
  // long as they can be used.
  CarouselPager& carousel = addCarousel(gridObject);
  carousel.owlCost = kOwlCost;
  carousel.turtleCost = kTurtleCost;
  carousel.moveToElement = 0;  // the cat, owned from the start
  carousel.myCoinsLabel = coins;

  // The arrows mirror each other: centred 36 in from the sides and 60 wide, they leave a margin of
  // 6.
  ep::Button& left =
      ui_kit::MakeButton(t, "PreviousPage", "arrow-left", {-half.x + 36, 40}, {60, 60}, 3);
  left.onClick.Add(carousel, [c = &carousel] { c->PreviousPage(); });
  ep::Button& right =
      ui_kit::MakeButton(t, "NextPage", "arrow-right", {half.x - 36, 40}, {60, 60}, 3);
  right.onClick.Add(carousel, [c = &carousel] { c->NextPage(); });
  carousel.leftButton = left.gameObject();
  carousel.rightButton = right.gameObject();

  const float bottom = -half.y + 70;
  ep::Button& play = ui_kit::MakeButton(t, "Play", "play-btn", {layout.playX, bottom}, {92, 92}, 3);
  play.onClick.Add(carousel, [c = &carousel] { c->Play(); });
  carousel.playBtn = play.gameObject();
  // Buy and its price share Play's spot, so the two buttons would overlap if shown together. Buy
  // spans playX - 92 to playX and its tag playX - 5 to playX + 105, which roughly centres the pair
  // on playX.
  ep::Button& buy =
      ui_kit::MakeButton(t, "Purchase", "buy-btn", {layout.playX - 46, bottom}, {92, 92}, 3);
  buy.onClick.Add(carousel, [c = &carousel] { c->Purchase(); });
  // Children of the Buy button, so the price is hidden and shown along with it.
  ep::Transform& b = buy.transform();
  ui_kit::Sprite(b, "priceTag", "panel-bg", {96, 0}, {110, 56}, 3);
  ui_kit::Sprite(b, "priceCoin", "coin", {66, 0}, {30, 30}, 4);
  ui_kit::Label(b, "buyPrice", "", {110, 0}, {60, 40}, 24, 4, kInk);
  carousel.buyBtn = buy.gameObject();

  ep::Button& close = ui_kit::MakeButton(t, "Close", "close-btn", {-half.x + 34, top}, {52, 52}, 3);
  close.onClick.Add(carousel, [c = &carousel] { c->Close(); });

  // This component sits on the panel's root, not on the stage, so it is not switched off when
  // BuildStage deactivates the stage.
  auto& show = root.AddComponent<CarouselStage>();
  show.pages = carousel;
  BuildStage(show);
  return carousel;
}

}  // namespace echopet
