// "BedRoom": a night room. A long bed under the window with a patchwork quilt, a bedside
// lamp that keeps glowing when the room light is off, a rug and a shelf of toys. The pet
// sleeps on the bed; the sleep particles rise from the pillow.
#include "common/scene_names.h"
#include "platform/core/world.h"
#include "platform/render/icon_painter.h"
#include "platform/render/light.h"
#include "scenes/art/particle_presets.h"
#include "scenes/rooms/room_design.h"
#include "scenes/rooms/room_kit.h"

namespace echopet::rooms {
namespace {

using ep::Hex;
using ep::PrimitiveType;

constexpr float kFloor = -1.3f;
constexpr float kMattressTop = 0.15f;
constexpr ep::Color kDimmed{0.4392157f, 0.4392157f, 0.4392157f, 1};

void BuildBed(RoomProps& props) {
  ep::GameObject& bed = Group("Bed", {{-0.4f, 0, 2.95f}});
  ep::Transform* b = &bed.transform();
  const ep::Color wood = Hex(0xC98A55);
  Box("Bed Frame", {{0, -0.72f, 0}, {4.9f, 0.5f, 2.5f}}, wood, b);
  for (float x : {-2.3f, 2.3f})
    for (float z : {-1.1f, 1.1f})
      Box("Bed Leg", {{x, kFloor + 0.2f, z}, {0.25f, 0.4f, 0.25f}}, Hex(0x9C6B43), b);
  Box("Mattress", {{0, (kMattressTop - 0.47f) / 2, 0}, {4.7f, kMattressTop + 0.47f, 2.35f}},
      Hex(0xFFFFFF), b);
  auto& quilt =
      Box("Quilt", {{0.45f, kMattressTop + 0.02f, -0.05f}, {3.8f, 0.12f, 2.45f}}, Hex(0x7FB7F5), b);
  Texture(quilt, "bed-quilt", {1, 1});
  Solid(PrimitiveType::Sphere, "Pillow", {{-1.8f, kMattressTop + 0.2f, 0.1f}, {1.1f, 0.45f, 1.6f}},
        Hex(0xFFF4FA), b);
  // The back board against the wall and the quilt's front over the bed's side: both are
  // pictures, which the light does not reach, so the light switch tints them.
  auto& back = Picture("bedBack", "bed-headboard", {{0, 0.95f, 1.1f}, {1.95f, 1.45f, 1}}, 100, b);
  props.bedBack = back;
  auto& front =
      Picture("bedfront", "bed-quilt", {{0.45f, -0.38f, -1.28f}, {1.52f, 0.82f, 1}}, 100, b);
  props.bedfront = front;
  // The room comes up dark, so the pictures start dimmed like the lit surfaces around them.
  back.color = front.color = kDimmed;
}

void BuildNightstand() {
  ep::GameObject& stand = Group("Nightstand", {{3.05f, kFloor, 3.4f}});
  ep::Transform* s = &stand.transform();
  Box("Nightstand Body", {{0, 0.65f, 0}, {1.1f, 1.3f, 0.9f}}, Hex(0xB5835A), s);
  Box("Nightstand Drawer", {{0, 0.85f, -0.46f}, {0.9f, 0.4f, 0.04f}}, Hex(0xC99568), s);
  Solid(PrimitiveType::Cylinder, "Lamp Stem", {{0, 1.75f, 0}, {0.1f, 0.45f, 0.1f}}, Hex(0xF2D16B),
        s);
  Solid(PrimitiveType::Cylinder, "Lamp Base", {{0, 1.35f, 0}, {0.45f, 0.05f, 0.45f}}, Hex(0xF2D16B),
        s);
  auto& shade = Solid(PrimitiveType::Cone, "Lamp Shade", {{0, 2.45f, 0}, {0.95f, 0.7f, 0.95f}},
                      Hex(0xFFD98A), s);
  Glow(shade, Hex(0x8A6A20));
  ep::GameObject& glow = ep::CreateObject("Lamp Glow", s);
  glow.transform().SetLocalPosition({-0.3f, 2.2f, -0.6f});
  auto& lamp = glow.AddComponent<ep::Light>();
  lamp.type = ep::LightType::Point;
  lamp.intensity = 0.12f;
  lamp.color = Hex(0xFFC46B);
  lamp.range = 4.5f;
}

void BuildShelf() {
  ep::GameObject& shelf = Group("Toy Shelf", {{-2.6f, 3.9f, 3.85f}});
  ep::Transform* s = &shelf.transform();
  Box("Shelf Board", {{0, 0, 0}, {1.8f, 0.1f, 0.5f}}, Hex(0xB5835A), s);
  Solid(PrimitiveType::Sphere, "Toy Ball", {{-0.5f, 0.3f, 0}, {0.5f, 0.5f, 0.5f}}, Hex(0xFF5A5F),
        s);
  Solid(PrimitiveType::Cone, "Toy Rocket", {{0.1f, 0.45f, 0}, {0.35f, 0.8f, 0.35f}}, Hex(0x9B6BFF),
        s);
  Box("Toy Block", {{0.6f, 0.22f, 0}, {0.35f, 0.35f, 0.35f}}, Hex(0xFFD23F), s);
}

void Furnish(RoomProps& props) {
  RoomBox box;
  box.floorY = kFloor;
  box.left = -4.2f;
  box.right = 4.4f;
  box.back = 4.1f;
  box.front = -8;
  box.height = 9;
  box.floorSprite = "floor-wood";
  box.wallSprite = box.sideSprite = "wallpaper-night";
  box.floorRepeat = {3, 4};
  box.wallRepeat = {4, 4};
  box.sideRepeat = {5, 4};
  box.floorTint = Hex(0xD9C2E8);
  BuildRoomBox(box);
  BuildWindow("Window", {0.4f, 3.9f, 4.05f}, {2.4f, 1.7f}, true, Hex(0xFFFFFF));
  BuildBed(props);
  BuildNightstand();
  BuildShelf();
  BuildRug("Rug", "rug-night", {1.8f, kFloor, 0.9f}, {3.4f, 2.4f});
  // Sleep particles from the pillow, on from the start: the pet comes up asleep.
  ep::GameObject& zs = ep::CreateObject("Sleep Particles");
  zs.transform().SetPosition({-1.9f, 1.6f, 2.4f});
  auto& particles = zs.AddComponent<ep::ParticleSystem>();
  art::SleepZs(particles);
  props.sleepParticles = particles;
  // Moonlight through the window.
  ep::GameObject& moon = ep::CreateObject("Moonlight");
  moon.transform().SetPosition({0.4f, 3.2f, 2.5f});
  auto& moonlight = moon.AddComponent<ep::Light>();
  moonlight.type = ep::LightType::Point;
  moonlight.intensity = 0.06f;
  moonlight.color = Hex(0x9DB4FF);
  moonlight.range = 7;
}

}  // namespace

RoomDesign BedRoomDesign() {
  RoomDesign d{scene_names::kBedRoom, 3, {}, &Furnish};
  d.view.cameraPosition = {0.15f, 2.5f, -9.0f};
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
