// "BedRoom": a night room. A long bed under the window with a patchwork quilt, a bedside
// lamp that keeps glowing when the room light is off, a rug and a shelf of toys. The pet
// sleeps on the bed; the sleep particles rise from the pillow.
#include "common/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/objects.h"
#include "platform/render/icon_painter.h"
#include "platform/render/light.h"
#include "platform/ui/tweens.h"
#include "rooms/room_ui_manager.h"
#include "scenes/art/particle_presets.h"
#include "scenes/rooms/room_design.h"
#include "scenes/rooms/room_extras.h"
#include "scenes/rooms/room_kit.h"
#include "scenes/sounds/sound_bank.h"

namespace echopet::rooms {
namespace {

using ep::Hex;
using ep::PrimitiveType;

constexpr float kFloor = -1.3f;
constexpr float kMattressTop = 0.45f;
constexpr float kBackWall = 5.9f;
constexpr ep::Color kDimmed{0.4392157f, 0.4392157f, 0.4392157f, 1};

// A deep, cosy bed against the back wall, its pillows piled at the back and the left,
// where the sleeping pets lean their heads.
void BuildBed(RoomProps& props) {
  ep::GameObject& bed = Group("Bed", {{-0.95f, 0, 3.55f}});
  ep::Transform* b = &bed.transform();
  const ep::Color wood = Hex(0xC98A55);
  Box("Bed Frame", {{0, -0.62f, 0}, {5.9f, 0.55f, 4.1f}}, wood, b);
  for (float x : {-2.8f, 2.8f})
    for (float z : {-1.85f, 1.85f})
      Box("Bed Leg", {{x, kFloor + 0.2f, z}, {0.3f, 0.4f, 0.3f}}, Hex(0x9C6B43), b);
  Box("Mattress", {{0, (kMattressTop - 0.35f) / 2, 0}, {5.7f, kMattressTop + 0.35f, 3.95f}},
      Hex(0xFFFFFF), b);
  auto& quilt =
      Box("Quilt", {{0.25f, kMattressTop + 0.04f, -0.55f}, {5.3f, 0.14f, 3.0f}}, Hex(0x7FB7F5), b);
  Texture(quilt, "bed-quilt", {2, 1});
  const ep::Color pillow = Hex(0xFFF4FA);
  Solid(PrimitiveType::Sphere, "Pillow",
        {{-1.5f, kMattressTop + 0.55f, 1.55f}, {2.2f, 1.2f, 0.9f}, {-20, 0, 0}}, pillow, b);
  Solid(PrimitiveType::Sphere, "Pillow",
        {{0.75f, kMattressTop + 0.5f, 1.6f}, {2.0f, 1.1f, 0.85f}, {-20, 0, 0}}, Hex(0xFFE3EF), b);
  Solid(PrimitiveType::Capsule, "Bolster",
        {{-2.55f, kMattressTop + 0.45f, 0.2f}, {0.8f, 1.45f, 0.8f}, {90, 0, 0}}, Hex(0xFFD6E6), b);
  // The board against the wall and the quilt's front over the bed's side: both are
  // pictures, which the light does not reach, so the light switch tints them.
  auto& back = Picture("bedBack", "bed-headboard", {{0, 1.35f, 2.2f}, {2.35f, 1.9f, 1}}, 100, b);
  props.bedBack = back;
  auto& front =
      Picture("bedfront", "bed-quilt", {{0.25f, -0.4f, -2.08f}, {2.1f, 1.05f, 1}}, 100, b);
  props.bedfront = front;
  // The room comes up dark, so the pictures start dimmed like the lit surfaces around them.
  back.color = front.color = kDimmed;
}

// The toy that hops out of the nightstand's drawer.
ep::GameObject& BuildBunny(ep::Vec3 at, ep::Transform* parent) {
  ep::GameObject& bunny = Group("Toy Bunny", {at, {0.9f, 0.9f, 0.9f}}, parent);
  ep::Transform* b = &bunny.transform();
  const ep::Color fur = Hex(0xF4E9FF);
  Solid(PrimitiveType::Sphere, "Bunny Body", {{0, 0.35f, 0}, {0.55f, 0.6f, 0.5f}}, fur, b);
  Solid(PrimitiveType::Sphere, "Bunny Head", {{0, 0.85f, -0.04f}, {0.42f, 0.4f, 0.4f}}, fur, b);
  for (float x : {-0.1f, 0.1f}) {
    Solid(PrimitiveType::Capsule, "Bunny Ear",
          {{x, 1.22f, 0}, {0.12f, 0.22f, 0.08f}, {0, 0, x * -80}}, fur, b);
    Solid(PrimitiveType::Sphere, "Bunny Eye", {{x, 0.9f, -0.22f}, {0.06f, 0.06f, 0.03f}},
          Hex(0x2B2D42), b);
  }
  Solid(PrimitiveType::Sphere, "Bunny Nose", {{0, 0.82f, -0.25f}, {0.06f, 0.05f, 0.03f}},
        Hex(0xFF8FB8), b);
  return bunny;
}

// The wake-up alarm clock on the window sill, above the sleeping pet and out of the way of
// the awake one: a tap wakes the pet, lights the room, and the clock goes, leaving a star
// where it stood.
void BuildAlarmClock(const ep::ObjectRef& roomLight) {
  const ep::Vec3 at{-1.75f, 3.96f, kBackWall - 0.35f};
  ep::GameObject& clock = Group("Alarm Clock", {at, ep::Vec3(1.3f)});
  ep::Transform* c = &clock.transform();
  Solid(PrimitiveType::Cylinder, "Clock Case", {{0, 0.3f, 0}, {0.5f, 0.1f, 0.5f}, {90, 0, 0}},
        Hex(0xF25F5C), c);
  Solid(PrimitiveType::Cylinder, "Clock Face", {{0, 0.3f, -0.1f}, {0.4f, 0.02f, 0.4f}, {90, 0, 0}},
        Hex(0xFFFFFF), c);
  Box("Clock Hand", {{0, 0.36f, -0.12f}, {0.03f, 0.13f, 0.01f}}, Hex(0x2B2D42), c);
  Box("Clock Hand", {{0.04f, 0.3f, -0.12f}, {0.1f, 0.03f, 0.01f}}, Hex(0x2B2D42), c);
  for (float x : {-0.17f, 0.17f})
    Solid(PrimitiveType::Sphere, "Clock Bell", {{x, 0.58f, 0}, {0.18f, 0.14f, 0.18f}},
          Hex(0xF2D16B), c);
  for (float x : {-0.15f, 0.15f})
    Solid(PrimitiveType::Sphere, "Clock Foot", {{x, 0.04f, 0}, {0.08f, 0.08f, 0.08f}},
          Hex(0x2B2D42), c);
  auto& wake = Tappable(clock, {0.62f, 0.75f, 0.3f}, {0, 0.33f, -0.04f}, "");
  wake.roomLight = roomLight;

  ep::GameObject& star = Group("Wake Star", {at + ep::Vec3(0, 0.5f, -0.2f)});
  auto& picture = Picture("Wake Star Picture", "active-star-rate", {}, 160, &star.transform());
  picture.sortingOrder = 2;
  star.AddComponent<ep::AudioSource>().SetClip(sounds::Clip("star"));
  auto& pop = star.AddComponent<ep::TweenScale>();
  pop.from = ep::Vec3(0.2f);
  pop.to = ep::Vec3(1);
  pop.duration = 0.5f;
  pop.ease = ep::Tween::Ease::Overshoot;
  star.SetActive(false);
  wake.myStar = star;
}

void BuildNightstand() {
  ep::GameObject& stand = Group("Nightstand", {{2.95f, kFloor, 4.9f}});
  ep::Transform* s = &stand.transform();
  Box("Nightstand Body", {{0, 0.75f, 0}, {1.2f, 1.5f, 1.0f}}, Hex(0xB5835A), s);
  Drawer(*s, "Nightstand Drawer", {0, 1.0f, -0.51f}, {1.0f, 0.45f, 0.7f}, Hex(0xC99568),
         BuildBunny({0.1f, 0, -0.95f}, s), "squeak");
  Solid(PrimitiveType::Cylinder, "Lamp Base", {{0, 1.55f, 0}, {0.5f, 0.05f, 0.5f}}, Hex(0xF2D16B),
        s);
  Solid(PrimitiveType::Cylinder, "Lamp Stem", {{0, 2.0f, 0}, {0.1f, 0.45f, 0.1f}}, Hex(0xF2D16B),
        s);
  auto& shade = Solid(PrimitiveType::Cone, "Lamp Shade", {{0, 2.7f, 0}, {1.0f, 0.75f, 1.0f}},
                      Hex(0xFFD98A), s);
  Glow(shade, Hex(0x8A6A20));
  ep::GameObject& glow = ep::CreateObject("Lamp Glow", s);
  glow.transform().SetLocalPosition({-0.4f, 2.4f, -0.7f});
  auto& lamp = glow.AddComponent<ep::Light>();
  lamp.type = ep::LightType::Point;
  lamp.intensity = 0.12f;
  lamp.color = Hex(0xFFC46B);
  lamp.range = 5;
}

void BuildShelf() {
  ep::GameObject& shelf = Group("Toy Shelf", {{2.7f, 4.3f, 5.65f}});
  ep::Transform* s = &shelf.transform();
  Box("Shelf Board", {{0, 0, 0}, {2.0f, 0.1f, 0.5f}}, Hex(0xB5835A), s);
  Solid(PrimitiveType::Sphere, "Toy Ball", {{-0.6f, 0.3f, 0}, {0.5f, 0.5f, 0.5f}}, Hex(0xFF5A5F),
        s);
  Solid(PrimitiveType::Cone, "Toy Rocket", {{0.05f, 0.45f, 0}, {0.35f, 0.8f, 0.35f}}, Hex(0x9B6BFF),
        s);
  Box("Toy Block", {{0.6f, 0.22f, 0}, {0.35f, 0.35f, 0.35f}}, Hex(0xFFD23F), s);
}

void Furnish(RoomProps& props) {
  RoomBox box;
  box.floorY = kFloor;
  box.left = -4.7f;
  box.right = 4.3f;
  box.back = kBackWall;
  box.front = -8;
  box.height = 10;
  box.floorSprite = "floor-wood";
  box.wallSprite = box.sideSprite = "wallpaper-night";
  box.floorRepeat = {3, 5};
  box.wallRepeat = {4, 4};
  box.sideRepeat = {5, 4};
  box.floorTint = Hex(0xD9C2E8);
  BuildRoomBox(box);
  BuildWindow("Window", {-0.7f, 5.1f, kBackWall - 0.05f}, {2.6f, 1.8f}, true, Hex(0xFFFFFF));
  BuildBed(props);
  BuildNightstand();
  BuildAlarmClock(props.roomLight);
  // The light button turns the room light between these: the renderer gets the other
  // look's picture ready behind the room's entry cover.
  if (auto* light = props.roomLight ? props.roomLight->GetComponent<ep::Light>() : nullptr)
    light->switchIntensities = {{RoomUIManager::kLightOn, RoomUIManager::kLightOff}};
  BuildShelf();
  BuildRug("Rug", "rug-night", {2.3f, kFloor, 0.9f}, {3.2f, 2.4f});
  // Sleep particles over the bed, on from the start: the pet comes up asleep.
  ep::GameObject& zs = ep::CreateObject("Sleep Particles");
  zs.transform().SetPosition({-2.2f, 3.5f, 2.3f});
  auto& particles = zs.AddComponent<ep::ParticleSystem>();
  art::SleepZs(particles);
  particles.startSize = {0.55f, 0.8f};  // sized for pets four units tall
  props.sleepParticles = particles;
  // Moonlight through the window.
  ep::GameObject& moon = ep::CreateObject("Moonlight");
  moon.transform().SetPosition({-0.9f, 4.6f, 0.8f});
  auto& moonlight = moon.AddComponent<ep::Light>();
  moonlight.type = ep::LightType::Point;
  moonlight.intensity = 0.1f;
  moonlight.color = Hex(0x9DB4FF);
  moonlight.range = 8;
}

}  // namespace

RoomDesign BedRoomDesign() {
  RoomDesign d{scene_names::kBedRoom, {}, &Furnish};
  d.view.cameraPosition = {-0.75f, 3.6f, -9.9f};
  d.view.cameraEuler = {8, 0, 0};
  d.view.fieldOfView = 54;
  d.view.background = Hex(0x1C1F4A);
  d.view.lightEuler = {45, -20, 0};
  d.view.lightColor = Hex(0xFFF1DC);
  d.view.lightIntensity = 0;  // the pet comes up asleep in the dark
  d.view.ambience = "bedroomAmbience";
  return d;
}

}  // namespace echopet::rooms
