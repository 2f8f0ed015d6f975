// "MainRoom": the living room. The pet stands on a round rug in the middle; a TV on its
// cabinet, a tall cupboard, a window with curtains, pictures and a plant around it.
#include <tuple>

#include "common/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/objects.h"
#include "platform/render/icon_painter.h"
#include "platform/render/text_mesh.h"
#include "props/tv_alphabets.h"
#include "scenes/rooms/room_design.h"
#include "scenes/rooms/room_extras.h"
#include "scenes/rooms/room_kit.h"
#include "scenes/sounds/sound_bank.h"

namespace echopet::rooms {
namespace {

using ep::Hex;
using ep::PrimitiveType;

// The cabinet's group holds the TV's group, so moving the cabinet carries the TV along. Fronts
// face the camera, which looks from negative z, so doors, knobs and the screen have negative z
// offsets.
void BuildTv() {
  ep::GameObject& cabinet = Group("TV Cabinet", {{2.25f, 0, 3.0f}});
  ep::Transform* c = &cabinet.transform();
  Box("Cabinet Body", {{0, 0.55f, 0}, {2.6f, 1.1f, 0.9f}}, Hex(0xB5835A), c);
  for (float x : {-0.64f, 0.64f}) {
    Box("Cabinet Door", {{x, 0.55f, -0.46f}, {1.18f, 0.9f, 0.04f}}, Hex(0xC99568), c);
    // Shifts each knob towards the gap between the doors: the door at 0.64 gets its knob at 0.22,
    // the one at -0.64 at -0.22.
    Solid(PrimitiveType::Sphere, "Cabinet Knob",
          {{x > 0 ? x - 0.42f : x + 0.42f, 0.6f, -0.5f}, {0.1f, 0.1f, 0.06f}}, Hex(0xF2D16B), c);
  }
  ep::GameObject& tv = Group("TV", {{0, 1.95f, 0.05f}}, c);
  ep::Transform* t = &tv.transform();
  Box("TV Body", {{0, 0, 0}, {2.2f, 1.45f, 0.3f}}, Hex(0x2B2D42), t);
  auto& screen = Box("TV Screen", {{0, 0.03f, -0.16f}, {1.95f, 1.2f, 0.02f}}, Hex(0x3DDC97), t);
  // Unlit, so the screen seems to glow: the room's light does not shade it.
  Unlit(screen);
  // Bridges the gap between the cabinet's top at 1.1 and the TV's lower edge at 1.95 - 0.725 =
  // 1.225.
  Box("TV Stand", {{0, -0.8f, 0}, {0.5f, 0.18f, 0.3f}}, Hex(0x2B2D42), t);
  Solid(PrimitiveType::Cylinder, "TV Aerial", {{-0.4f, 0.95f, 0}, {0.04f, 0.3f, 0.04f}, {0, 0, 30}},
        Hex(0x8D99AE), t);
  Solid(PrimitiveType::Cylinder, "TV Aerial", {{0.4f, 0.95f, 0}, {0.04f, 0.3f, 0.04f}, {0, 0, -30}},
        Hex(0x8D99AE), t);
  // The screen's text and the TV's song.
  ep::GameObject& text = ep::CreateObject("TV Text", t);
  // The screen's front face is at -0.16 - 0.01 = -0.17, so the letters float 0.03 before it and
  // are not hidden inside the box.
  text.transform().SetLocalPosition({0, 0.05f, -0.2f});
  auto& letters = text.AddComponent<ep::TextMesh>("Hi!");
  letters.characterSize = 0.75f;
  letters.color = Hex(0xFFFFFF);
  auto& song = text.AddComponent<ep::AudioSource>();
  song.SetClip(sounds::Clip("tvSong"));
  // The component sits on the TV, while the mesh it is given sits on the text child together with
  // the song's audio source.
  tv.AddComponent<TvAlphabets>().myMesh = letters;
}

// The cupboard's toys, standing on the floor in front of it when they are out.
ep::GameObject& BuildTeddy(ep::Vec3 at, ep::Transform* parent) {
  // The scale on the group enlarges the whole bear by 5 percent, so the sizes below are before
  // that factor.
  ep::GameObject& teddy = Group("Teddy", {at, {1.05f, 1.05f, 1.05f}}, parent);
  ep::Transform* t = &teddy.transform();
  const ep::Color fur = Hex(0xC68B59);
  Solid(PrimitiveType::Sphere, "Teddy Body", {{0, 0.45f, 0}, {0.65f, 0.75f, 0.55f}}, fur, t);
  Solid(PrimitiveType::Sphere, "Teddy Tummy", {{0, 0.42f, -0.2f}, {0.4f, 0.45f, 0.2f}},
        Hex(0xF1D3B3), t);
  Solid(PrimitiveType::Sphere, "Teddy Head", {{0, 1.05f, -0.05f}, {0.5f, 0.48f, 0.46f}}, fur, t);
  Solid(PrimitiveType::Sphere, "Teddy Snout", {{0, 1.0f, -0.27f}, {0.2f, 0.15f, 0.12f}},
        Hex(0xF1D3B3), t);
  for (float x : {-0.19f, 0.19f}) {
    Solid(PrimitiveType::Sphere, "Teddy Ear", {{x, 1.3f, 0}, {0.18f, 0.18f, 0.1f}}, Hex(0x9C6B43),
          t);
    // The eyes reuse the ears' x, drawn in to about 0.1 on either side of the middle.
    Solid(PrimitiveType::Sphere, "Teddy Eye", {{x * 0.55f, 1.1f, -0.26f}, {0.07f, 0.07f, 0.04f}},
          Hex(0x2B2D42), t);
  }
  return teddy;
}

ep::GameObject& BuildRocket(ep::Vec3 at, ep::Transform* parent) {
  ep::GameObject& rocket = Group("Toy Rocket", {at}, parent);
  ep::Transform* r = &rocket.transform();
  Solid(PrimitiveType::Cylinder, "Rocket Body", {{0, 0.5f, 0}, {0.34f, 0.36f, 0.34f}},
        Hex(0xFFFFFF), r);
  Solid(PrimitiveType::Cone, "Rocket Nose", {{0, 1.02f, 0}, {0.34f, 0.32f, 0.34f}}, Hex(0xF25F5C),
        r);
  // The fins reach down to 0.18 - 0.18 = 0, below the body's end at 0.14, so the rocket stands on
  // them.
  for (float x : {-0.2f, 0.2f})
    Box("Rocket Fin", {{x, 0.18f, 0}, {0.12f, 0.36f, 0.3f}}, Hex(0x4C8BE0), r);
  Solid(PrimitiveType::Sphere, "Rocket Window", {{0, 0.62f, -0.16f}, {0.14f, 0.14f, 0.06f}},
        Hex(0x4CC9F0), r);
  return rocket;
}

// Everything here, the toys included, is placed in the cupboard's own space. Each toy is built as
// an argument of its Drawer call, so it exists before the drawer receives it.
void BuildCupboard() {
  ep::GameObject& cupboard = Group("Cupboard", {{-2.75f, 0, 3.0f}});
  ep::Transform* c = &cupboard.transform();
  Box("Cupboard Body", {{0, 2.0f, 0}, {2.1f, 4.0f, 1.0f}}, Hex(0x8FB8DE), c);
  Box("Cupboard Top", {{0, 4.05f, 0}, {2.3f, 0.12f, 1.1f}}, Hex(0x6E97C2), c);
  for (float x : {-0.52f, 0.52f}) {
    Box("Cupboard Door", {{x, 2.55f, -0.51f}, {0.98f, 2.7f, 0.04f}}, Hex(0xA9CBEB), c);
    Solid(PrimitiveType::Sphere, "Cupboard Knob",
          {{x > 0 ? x - 0.36f : x + 0.36f, 2.5f, -0.56f}, {0.12f, 0.12f, 0.08f}}, Hex(0xF2D16B), c);
  }
  // The drawers: the teddy hops out of the top one, a rocket out of the bottom one.
  Drawer(*c, "Cupboard Drawer", {0, 0.95f, -0.51f}, {2.0f, 0.42f, 0.8f}, Hex(0xA9CBEB),
         BuildTeddy({0.85f, 0, -1.15f}, c), "toy");
  // This front spans 0.24 to 0.66, the upper one 0.74 to 1.16, and the doors begin at 1.2. A
  // taller drawer would run into its neighbour.
  Drawer(*c, "Cupboard Drawer Low", {0, 0.45f, -0.51f}, {2.0f, 0.42f, 0.8f}, Hex(0xA9CBEB),
         BuildRocket({-0.45f, 0, -1.0f}, c), "fairyJump");
  // A jack-in-the-box on top that pops up when tapped.
  ep::GameObject& box = Group("Toy Box", {{0.3f, 4.1f, 0}}, c);
  ep::Transform* b = &box.transform();
  Box("Toy Box Body", {{0, 0.25f, 0}, {0.8f, 0.5f, 0.6f}}, Hex(0xFF8C61), b);
  Box("Toy Box Lid", {{0, 0.53f, 0}, {0.86f, 0.06f, 0.66f}}, Hex(0xFFD23F), b);
  Solid(PrimitiveType::Sphere, "Jack Head", {{0, 0.8f, 0}, {0.42f, 0.42f, 0.42f}}, Hex(0xFFE0BD),
        b);
  Solid(PrimitiveType::Cone, "Jack Hat", {{0, 1.12f, 0}, {0.3f, 0.3f, 0.3f}}, Hex(0x9B6BFF), b);
  // The tap box reaches from -0.05 to 1.35, so a tap on the head or hat counts as well as one on
  // the box.
  AddBounce(Tappable(box, {0.9f, 1.4f, 0.7f}, {0, 0.65f, 0}, "tap"), {0, 0.35f, 0});
}

void BuildDecor() {
  BuildWindow("Window", {-0.3f, 4.7f, 3.55f}, {2.3f, 1.9f}, false, Hex(0xFFFFFF));
  // The window spans x from -1.45 to 0.85. Each curtain's centre lies 0.3 outside an edge and its
  // half width is 0.275, so the curtains hang just beside the pane. Resizing the window means
  // moving them and the rod.
  for (float x : {-1.75f, 1.15f}) {
    auto& curtain = Box("Curtain", {{x, 4.55f, 3.35f}, {0.55f, 2.7f, 0.1f}}, Hex(0xF77F9A));
    Shiny(curtain, 0.2f);
  }
  Solid(PrimitiveType::Cylinder, "Curtain Rod",
        {{-0.3f, 5.95f, 3.35f}, {0.06f, 1.8f, 0.06f}, {0, 0, 90}}, Hex(0xB5835A));
  BuildFramedPicture("Paw Picture", "poster-paw", {2.0f, 4.9f, 3.55f}, {0.9f, 1.2f}, Hex(0xF2D16B));
  BuildFramedPicture("Hills Picture", "poster-hills", {3.15f, 4.55f, 3.55f}, {0.9f, 0.68f},
                     Hex(0xB5835A));
  // The round art is stretched to unequal sides, so the rug lies as an oval.
  BuildRug("Rug", "rug-round", {0, 0, 0.2f}, {4.6f, 3.4f});
  // A plant in the corner and a ball on the floor: both answer a tap.
  ep::GameObject& plant = Group("Plant", {{3.3f, 0, 1.4f}});
  ep::Transform* p = &plant.transform();
  Solid(PrimitiveType::Cylinder, "Plant Pot", {{0, 0.4f, 0}, {0.7f, 0.4f, 0.7f}}, Hex(0xE07A5F), p);
  // Entries are x, y and size. Only the first names std::tuple: the list's type is deduced from
  // it, and the bare braces convert to that type. The largest clump's lower end, 1.35 - 0.55 =
  // 0.8, meets the pot's rim.
  for (auto [x, y, s] :
       {std::tuple{0.0f, 1.35f, 1.0f}, {-0.25f, 1.75f, 0.7f}, {0.25f, 1.8f, 0.65f}})
    Solid(PrimitiveType::Sphere, "Plant Leaves", {{x, y, 0}, {s, s * 1.1f, s}}, Hex(0x5FAD56), p);
  AddBounce(Tappable(plant, {1.3f, 2.3f, 1.1f}, {0, 1.1f, 0}, "rustle"), {0, 0.08f, 0});
  // A radius of 0.4 at height 0.4 rests the ball on the floor at y = 0.
  ep::GameObject& ball = Group("Ball", {{-2.1f, 0.4f, -0.6f}});
  auto& skin = Solid(PrimitiveType::Sphere, "Ball Skin", {{0, 0, 0}, {0.8f, 0.8f, 0.8f}},
                     Hex(0xFF5A5F), &ball.transform());
  Shiny(skin, 0.7f);
  // A thin disc slightly wider than the ball, 0.82 against 0.8, so that its rim shows as a tilted
  // band around the skin.
  Solid(PrimitiveType::Cylinder, "Ball Stripe", {{0, 0, 0}, {0.82f, 0.06f, 0.82f}, {0, 0, 70}},
        Hex(0xFFFFFF), &ball.transform());
  AddBounce(Tappable(ball, {0.9f, 0.9f, 0.9f}, {0, 0, 0}, "boing"), {0, 0.9f, 0});
}

// The shell comes first, then the furniture placed against it. The back wall stands at 3.6, which
// is why the window and pictures sit at z 3.55; moving the wall means moving them.
void Furnish(RoomProps&) {
  RoomBox box;
  box.floorY = 0;
  box.left = -4.3f;
  box.right = 4.3f;
  box.back = 3.6f;
  box.front = -8;
  box.height = 8;
  box.floorSprite = "floor-wood";
  box.wallSprite = box.sideSprite = "wallpaper-main";
  box.floorRepeat = {3, 4};
  box.wallRepeat = {4, 4};
  box.sideRepeat = {5, 4};
  box.sideTint = Hex(0xF3E3C8);
  BuildRoomBox(box);
  BuildTv();
  BuildCupboard();
  BuildDecor();
}

}  // namespace

// The floor is at 0 here, so the camera's y is also its height above the floor, the same 3.3 as in
// the gym.
RoomDesign MainRoomDesign() {
  RoomDesign d{scene_names::kMainRoom, {}, &Furnish};
  d.view.cameraPosition = {0, 3.3f, -10.5f};
  d.view.cameraEuler = {10, 0, 0};
  d.view.fieldOfView = 52;
  d.view.background = Hex(0xFFE9C7);
  d.view.lightEuler = {38, 25, 0};
  return d;
}

}  // namespace echopet::rooms
