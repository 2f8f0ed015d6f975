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
#include "scenes/rooms/room_kit.h"
#include "scenes/sounds/sound_bank.h"

namespace echopet::rooms {
namespace {

using ep::Hex;
using ep::PrimitiveType;

void BuildTv() {
  ep::GameObject& cabinet = Group("TV Cabinet", {{2.25f, 0, 3.0f}});
  ep::Transform* c = &cabinet.transform();
  Box("Cabinet Body", {{0, 0.55f, 0}, {2.6f, 1.1f, 0.9f}}, Hex(0xB5835A), c);
  for (float x : {-0.64f, 0.64f}) {
    Box("Cabinet Door", {{x, 0.55f, -0.46f}, {1.18f, 0.9f, 0.04f}}, Hex(0xC99568), c);
    Solid(PrimitiveType::Sphere, "Cabinet Knob",
          {{x > 0 ? x - 0.42f : x + 0.42f, 0.6f, -0.5f}, {0.1f, 0.1f, 0.06f}}, Hex(0xF2D16B), c);
  }
  ep::GameObject& tv = Group("TV", {{0, 1.95f, 0.05f}}, c);
  ep::Transform* t = &tv.transform();
  Box("TV Body", {{0, 0, 0}, {2.2f, 1.45f, 0.3f}}, Hex(0x2B2D42), t);
  auto& screen = Box("TV Screen", {{0, 0.03f, -0.16f}, {1.95f, 1.2f, 0.02f}}, Hex(0x3DDC97), t);
  Unlit(screen);
  Box("TV Stand", {{0, -0.8f, 0}, {0.5f, 0.18f, 0.3f}}, Hex(0x2B2D42), t);
  Solid(PrimitiveType::Cylinder, "TV Aerial", {{-0.4f, 0.95f, 0}, {0.04f, 0.3f, 0.04f}, {0, 0, 30}},
        Hex(0x8D99AE), t);
  Solid(PrimitiveType::Cylinder, "TV Aerial", {{0.4f, 0.95f, 0}, {0.04f, 0.3f, 0.04f}, {0, 0, -30}},
        Hex(0x8D99AE), t);
  // The screen's text and the TV's song.
  ep::GameObject& text = ep::CreateObject("TV Text", t);
  text.transform().SetLocalPosition({0, 0.05f, -0.2f});
  auto& letters = text.AddComponent<ep::TextMesh>("Hi!");
  letters.characterSize = 0.75f;
  letters.color = Hex(0xFFFFFF);
  auto& song = text.AddComponent<ep::AudioSource>();
  song.SetClip(sounds::Clip("tvSong"));
  tv.AddComponent<TvAlphabets>().myMesh = letters;
}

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
  for (float y : {0.45f, 0.95f}) {
    Box("Cupboard Drawer", {{0, y, -0.51f}, {2.0f, 0.42f, 0.04f}}, Hex(0xA9CBEB), c);
    Box("Drawer Handle", {{0, y, -0.55f}, {0.5f, 0.08f, 0.06f}}, Hex(0xF2D16B), c);
  }
  // A teddy and a box of toys on top.
  Solid(PrimitiveType::Sphere, "Teddy", {{-0.4f, 4.45f, 0}, {0.55f, 0.6f, 0.5f}}, Hex(0xC68B59), c);
  Solid(PrimitiveType::Sphere, "Teddy Head", {{-0.4f, 4.95f, -0.05f}, {0.42f, 0.4f, 0.4f}},
        Hex(0xC68B59), c);
  for (float x : {-0.58f, -0.22f})
    Solid(PrimitiveType::Sphere, "Teddy Ear", {{x, 5.12f, 0}, {0.15f, 0.15f, 0.1f}}, Hex(0x9C6B43),
          c);
  Box("Toy Box", {{0.45f, 4.35f, 0}, {0.8f, 0.5f, 0.6f}}, Hex(0xFF8C61), c);
}

void BuildDecor() {
  BuildWindow("Window", {-0.3f, 4.7f, 3.55f}, {2.3f, 1.9f}, false, Hex(0xFFFFFF));
  for (float x : {-1.75f, 1.15f}) {
    auto& curtain = Box("Curtain", {{x, 4.55f, 3.35f}, {0.55f, 2.7f, 0.1f}}, Hex(0xF77F9A));
    Shiny(curtain, 0.2f);
  }
  Solid(PrimitiveType::Cylinder, "Curtain Rod",
        {{-0.3f, 5.95f, 3.35f}, {0.06f, 1.8f, 0.06f}, {0, 0, 90}}, Hex(0xB5835A));
  BuildFramedPicture("Paw Picture", "poster-paw", {2.0f, 4.9f, 3.55f}, {0.9f, 1.2f}, Hex(0xF2D16B));
  BuildFramedPicture("Hills Picture", "poster-hills", {3.15f, 4.55f, 3.55f}, {0.9f, 0.68f},
                     Hex(0xB5835A));
  BuildRug("Rug", "rug-round", {0, 0, 0.2f}, {4.6f, 3.4f});
  // A plant in the corner and a ball on the floor.
  Solid(PrimitiveType::Cylinder, "Plant Pot", {{3.3f, 0.4f, 1.4f}, {0.7f, 0.4f, 0.7f}},
        Hex(0xE07A5F));
  for (auto [x, y, s] : {std::tuple{3.3f, 1.35f, 1.0f}, {3.05f, 1.75f, 0.7f}, {3.55f, 1.8f, 0.65f}})
    Solid(PrimitiveType::Sphere, "Plant Leaves", {{x, y, 1.4f}, {s, s * 1.1f, s}}, Hex(0x5FAD56));
  auto& ball = Solid(PrimitiveType::Sphere, "Ball", {{-2.1f, 0.4f, -0.6f}, {0.8f, 0.8f, 0.8f}},
                     Hex(0xFF5A5F));
  Shiny(ball, 0.7f);
  Solid(PrimitiveType::Cylinder, "Ball Stripe",
        {{-2.1f, 0.4f, -0.6f}, {0.82f, 0.06f, 0.82f}, {0, 0, 70}}, Hex(0xFFFFFF));
}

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
