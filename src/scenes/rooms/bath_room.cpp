// "BathRoom": tiles, a bathtub with foam on the left, the sink and mirror behind the pet,
// the shower head overhead, and the toilet behind its sliding door on the right.
#include "common/scene_names.h"
#include "platform/core/objects.h"
#include "platform/render/icon_painter.h"
#include "platform/render/text_mesh.h"
#include "props/object_motion.h"
#include "scenes/rooms/room_design.h"
#include "scenes/rooms/room_extras.h"
#include "scenes/rooms/room_kit.h"

namespace echopet::rooms {
namespace {

using ep::Hex;
using ep::PrimitiveType;
using ep::Vec2;

// Furniture heights are written as this plus an offset, so moving the floor carries the furniture
// along: the flush plate at kFloor + 2.9 stands at -1.41.
constexpr float kFloor = -4.31f;
// Shared by the toilet and the door, so the closed door stands squarely in front of the toilet.
constexpr float kClosedDoorX = 4.72f;
// The door hangs from its top edge: this tall, its top where the cat's door belongs.
constexpr float kDoorHeight = 4.7f;

// Each profile point is a radius and a height above the shape's own origin, so {0.55, 0.95} is a
// ring 0.55 out and 0.95 up.
std::shared_ptr<const ep::Mesh> Lathe(std::vector<Vec2> profile) {
  return std::make_shared<const ep::Mesh>(ep::BuildLathe(profile, 40));
}

void BuildToilet() {
  // The cubicle: a partition wall and the toilet inside it.
  Box("Cubicle Wall", {{3.55f, kFloor + 3.1f, 2.9f}, {0.14f, 6.2f, 2.2f}}, Hex(0x9AD1D4));
  // Its underside, at 6.25 - 0.07 = 6.18 above the floor, dips just below the wall's top at 6.2,
  // so no gap shows between them.
  Box("Cubicle Top", {{4.95f, kFloor + 6.25f, 2.9f}, {2.9f, 0.14f, 2.2f}}, Hex(0x7FBFC4));
  ep::GameObject& toilet = Group("Toilet", {{kClosedDoorX, kFloor, 2.9f}});
  ep::Transform* t = &toilet.transform();
  const ep::Color porcelain = Hex(0xFBFDFF);
  // The profile climbs the outside to the widest ring at 1.15, then turns inwards and down to 1.0,
  // which gives the bowl its lip and hollow.
  auto& bowl = Shape(
      Lathe(
          {{0.32f, 0}, {0.36f, 0.5f}, {0.55f, 0.95f}, {0.6f, 1.15f}, {0.5f, 1.18f}, {0.2f, 1.0f}}),
      "Toilet Bowl", {}, porcelain, t);
  Shiny(bowl, 0.6f);
  Solid(PrimitiveType::Cylinder, "Toilet Seat", {{0, 1.2f, 0}, {1.25f, 0.05f, 1.1f}}, Hex(0x7EC8E3),
        t);
  auto& tank = Box("Toilet Tank", {{0, 1.75f, 0.55f}, {1.1f, 1.0f, 0.4f}}, porcelain, t);
  Shiny(tank, 0.5f);
  Box("Flush Button", {{0, 2.27f, 0.55f}, {0.3f, 0.06f, 0.18f}}, Hex(0xC0C8D0), t);
  // The flush plate on the cubicle's post, beside the door where the player can reach it.
  Box("Cubicle Post", {{3.45f, kFloor + 3.1f, 1.72f}, {0.36f, 6.2f, 0.16f}}, Hex(0x7FBFC4));
  // The plate's back lies at z 1.625, just clear of the post's front face at 1.64, so the two
  // surfaces do not flicker through each other.
  ep::GameObject& flush = Group("Flush", {{3.45f, kFloor + 2.9f, 1.6f}});
  Box("Flush Plate", {{0, 0, 0}, {0.5f, 0.62f, 0.05f}}, Hex(0xF4F8FB), &flush.transform());
  Solid(PrimitiveType::Cylinder, "Flush Push",
        {{0, 0.08f, -0.04f}, {0.3f, 0.03f, 0.3f}, {90, 0, 0}}, Hex(0x4C8BE0), &flush.transform());
  Solid(PrimitiveType::Cylinder, "Flush Push Small",
        {{0, -0.18f, -0.04f}, {0.16f, 0.03f, 0.16f}, {90, 0, 0}}, Hex(0x7EC8E3),
        &flush.transform());
  // The touch box is a little larger than the 0.5 by 0.62 plate and shifted towards the player, so
  // it also takes in the raised push buttons.
  Tappable(flush, {0.56f, 0.7f, 0.2f}, {0, 0, -0.03f}, "flush");
  Solid(PrimitiveType::Cylinder, "Paper Roll",
        {{-0.95f, 1.4f, 0.2f}, {0.34f, 0.16f, 0.34f}, {0, 0, 90}}, Hex(0xFFFFFF));
}

ep::GameObject& BuildDoor() {
  // Its top edge sits at the object's position; the taller pets get a taller door.
  ep::GameObject& door = Group("door", {{kClosedDoorX, kFloor + kDoorHeight, 1.75f}});
  ep::Transform* d = &door.transform();
  // The panel hangs from the origin down to -4.7, which is floor level. MakeDoorSlide looks this
  // part up by its name and sizes the door's collider from it, so keep the name and the box
  // together.
  Box("Door Panel", {{0, -kDoorHeight / 2, 0}, {2.15f, kDoorHeight, 0.12f}}, Hex(0x5EC2D4), d);
  // Heights are fractions of kDoorHeight, so a taller door keeps its proportions: 0.32 of 4.7 puts
  // this centre about 1.5 below the top edge. The inset stands 0.025 proud of the panel's front.
  Box("Door Inset", {{0, -kDoorHeight * 0.32f, -0.07f}, {1.6f, kDoorHeight * 0.4f, 0.03f}},
      Hex(0x7FD3E0), d);
  Box("Door Inset", {{0, -kDoorHeight * 0.76f, -0.07f}, {1.6f, kDoorHeight * 0.3f, 0.03f}},
      Hex(0x7FD3E0), d);
  Solid(PrimitiveType::Sphere, "Door Knob",
        {{-0.8f, -kDoorHeight * 0.55f, -0.12f}, {0.16f, 0.16f, 0.12f}}, Hex(0xF2D16B), d);
  ep::GameObject& sign = ep::CreateObject("Door Sign", d);
  sign.transform().SetLocalPosition({0, -kDoorHeight * 0.12f, -0.1f});
  auto& wc = sign.AddComponent<ep::TextMesh>("WC");
  wc.characterSize = 0.42f;
  wc.color = Hex(0xFFFFFF);
  door.AddComponent<ObjectMotion>();
  return door;
}

void BuildTub() {
  ep::GameObject& tub = Group("Bathtub", {{-0.95f, kFloor, 0.6f}});
  ep::Transform* t = &tub.transform();
  // The quarter turn about z lays the capsule on its side, so its y scale sets the tub's length
  // along x.
  auto& shell = Solid(PrimitiveType::Capsule, "Tub Shell",
                      {{0, 0.85f, 0}, {1.5f, 1.5f, 1.45f}, {0, 0, 90}}, Hex(0xFFFFFF), t);
  Shiny(shell, 0.6f);
  Box("Tub Rim", {{0, 1.55f, 0}, {2.9f, 0.12f, 1.35f}}, Hex(0xF4F8FB), t);
  for (float x : {-1.1f, 1.1f})
    Solid(PrimitiveType::Sphere, "Tub Foot", {{x, 0.12f, -0.4f}, {0.3f, 0.24f, 0.3f}},
          Hex(0xF2D16B), t);
  // Centres across and up in the tub's space. The lowest blobs reach down to 1.75 - 0.25 = 1.5,
  // under the rim's top at 1.61, so the foam shows no gap above the tub.
  const Vec2 foam[] = {{-0.9f, 1.75f}, {-0.4f, 1.85f}, {0.2f, 1.8f}, {0.7f, 1.75f}, {0.0f, 2.0f}};
  for (Vec2 f : foam)
    Solid(PrimitiveType::Sphere, "Tub Foam", {{f.x, f.y, 0}, {0.62f, 0.5f, 0.62f}}, Hex(0xEAF6FF),
          t);
  // A rubber duck on the foam: it squeaks and bobs when tapped.
  ep::GameObject& duck = Group("Duck", {{0.45f, 2.15f, -0.2f}}, t);
  ep::Transform* d = &duck.transform();
  Solid(PrimitiveType::Sphere, "Duck Body", {{0, 0, 0}, {0.4f, 0.32f, 0.32f}}, Hex(0xFFD23F), d);
  Solid(PrimitiveType::Sphere, "Duck Head", {{-0.15f, 0.27f, -0.02f}, {0.24f, 0.24f, 0.24f}},
        Hex(0xFFD23F), d);
  // Turned a quarter about z, the cone's tip points to the left, the way the duck faces.
  Solid(PrimitiveType::Cone, "Duck Beak",
        {{-0.31f, 0.25f, -0.04f}, {0.1f, 0.14f, 0.1f}, {0, 0, 90}}, Hex(0xFF8C42), d);
  // The touch box is moved left and up from the body's centre so that it covers the head and beak
  // too: it spans x from -0.43 to 0.27.
  AddBounce(Tappable(duck, {0.7f, 0.7f, 0.5f}, {-0.08f, 0.12f, 0}, "squeak"), {0, 0.3f, 0});
  // Taps.
  Solid(PrimitiveType::Cylinder, "Tap", {{-1.25f, 1.85f, 0.4f}, {0.12f, 0.3f, 0.12f}},
        Hex(0xC0C8D0), t);
}

void BuildSink() {
  // Hung 0.05 in front of the back wall at z 4.2; at the same depth the two surfaces would fight
  // for the same pixels.
  BuildFramedPicture("Mirror", "mirror", {-0.6f, kFloor + 5.5f, 4.15f}, {1.5f, 2.0f},
                     Hex(0xFFFFFF));
  ep::GameObject& sink = Group("Sink", {{-0.6f, kFloor, 3.75f}});
  ep::Transform* s = &sink.transform();
  Solid(PrimitiveType::Cylinder, "Sink Pedestal", {{0, 1.2f, 0}, {0.45f, 1.2f, 0.45f}},
        Hex(0xFBFDFF), s);
  // The basin starts at 2.3, slightly below the pedestal's top, so the two overlap. Its lip ends
  // up at 2.3 + 0.46 = 2.76, the level the tap and toothbrush cup are placed against.
  auto& basin = Shape(Lathe({{0.2f, 0}, {0.7f, 0.25f}, {0.85f, 0.42f}, {0.8f, 0.46f}}),
                      "Sink Basin", {{0, 2.3f, 0}}, Hex(0xFBFDFF), s);
  Shiny(basin, 0.6f);
  Solid(PrimitiveType::Cylinder, "Sink Tap", {{0, 2.95f, 0.45f}, {0.1f, 0.22f, 0.1f}},
        Hex(0xC0C8D0), s);
  Solid(PrimitiveType::Cylinder, "Toothbrush Cup", {{0.75f, 2.95f, 0.25f}, {0.28f, 0.22f, 0.28f}},
        Hex(0xFF8FB8), s);
}

ep::GameObject& BuildShower() {
  // Hangs from the ceiling over the pet; the player drags it over the soap.
  Solid(PrimitiveType::Cylinder, "Shower Hose", {{0.6f, kFloor + 8.6f, 1.6f}, {0.12f, 1.0f, 0.12f}},
        Hex(0xC0C8D0));
  // The hose above is not part of this group, so it stays on the ceiling when the shower is moved.
  ep::GameObject& shower = Group("shower-pipe", {{0.6f, kFloor + 7.2f, 1.4f}});
  ep::Transform* h = &shower.transform();
  Solid(PrimitiveType::Cylinder, "Shower Neck", {{0, 0.35f, 0}, {0.16f, 0.4f, 0.16f}},
        Hex(0xC0C8D0), h);
  auto& head = Solid(PrimitiveType::Cone, "Shower Head", {{0, -0.2f, 0}, {0.9f, 0.5f, 0.9f}},
                     Hex(0xD7DEE5), h);
  Shiny(head, 0.8f);
  Solid(PrimitiveType::Cylinder, "Shower Rose", {{0, -0.46f, 0}, {0.9f, 0.03f, 0.9f}},
        Hex(0x9AA6B2), h);
  return shower;
}

// Builds the whole room and records in the props the objects that other code needs to reach; the
// rest is plain scenery.
void Furnish(RoomProps& props) {
  RoomBox box;
  box.floorY = kFloor;
  box.left = -3.4f;
  box.right = 7.4f;
  box.back = 4.2f;
  box.front = -8;
  box.height = 11;
  box.floorSprite = "tiles-floor";
  box.wallSprite = box.sideSprite = "tiles-wall";
  box.floorRepeat = {8, 8};
  // The repeats follow the room's size to keep the tiles nearly square: 10.8 across over 9 is 1.2,
  // and 11 high over 9 is about 1.22. The side walls, 12.2 deep over 10, match at 1.22. Change the
  // box and these together.
  box.wallRepeat = {9, 9};
  box.sideRepeat = {10, 9};
  box.skirting = Hex(0x5EC2D4);
  BuildRoomBox(box);
  BuildTub();
  BuildSink();
  BuildToilet();
  // A door in the props is also what makes BuildActivityUi build the fade for the walk to the
  // toilet.
  props.door = BuildDoor();
  props.shower = BuildShower();
  BuildRug("Bath Mat", "mat-blue", {1.72f, kFloor, 1.0f}, {2.6f, 1.8f});
  // A bucket and a bar of soap by the tub; the sponge on the rim.
  ep::GameObject& bucket = Group("bucket", {{3.25f, kFloor, -0.5f}});
  // The profile goes up the outside, over the lip and back down the inside. Drawing both faces
  // keeps the open shape from vanishing where its surface is seen from behind.
  Shape(Lathe({{0.42f, 0}, {0.55f, 0.85f}, {0.5f, 0.86f}, {0.38f, 0.02f}}), "Bucket Body", {},
        Hex(0x4C8BE0), &bucket.transform())
      .material()
      .doubleSided = true;
  Shape(std::make_shared<const ep::Mesh>(ep::BuildTorus(0.5f, 0.03f)), "Bucket Handle",
        {{0, 0.85f, 0}, {1, 1, 1}, {90, 0, 0}}, Hex(0xFFD23F), &bucket.transform());
  props.bucket = bucket;
  // Its underside, at 1.72 - 0.1 = 1.62 above the floor, rests on the tub rim, whose top is at
  // 1.61; a higher or lower rim means moving the soap and sponge too.
  auto& soap = Box("soap", {{-1.75f, kFloor + 1.72f, 0.2f}, {0.5f, 0.2f, 0.32f}}, Hex(0xFF9EC4));
  Shiny(soap, 0.5f);
  props.soap = soap.gameObject();
  Box("sponge", {{-0.15f, kFloor + 1.75f, 0.2f}, {0.55f, 0.28f, 0.36f}}, Hex(0xFFE156));
  // Towels on a rail over the pet's head.
  Solid(PrimitiveType::Cylinder, "Towel Rail",
        {{1.75f, kFloor + 6.0f, 4.1f}, {0.06f, 1.2f, 0.06f}, {0, 0, 90}}, Hex(0xC0C8D0));
  // The towels differ in length, but each centre plus half its height comes to 6.0, the height of
  // the rail: 5.35 + 0.65 here and 5.45 + 0.55 for the next.
  Box("Towel", {{1.2f, kFloor + 5.35f, 4.05f}, {0.9f, 1.3f, 0.08f}}, Hex(0xFF8FB8));
  Box("Towel", {{2.25f, kFloor + 5.45f, 4.05f}, {0.8f, 1.1f, 0.08f}}, Hex(0x8FD694));
  // A plant in the corner by the door.
  Solid(PrimitiveType::Cylinder, "Plant Pot", {{3.05f, kFloor + 0.35f, 3.6f}, {0.6f, 0.35f, 0.6f}},
        Hex(0xFFFFFF));
  // The leaves start at 1.2 - 0.55 = 0.65, just inside the pot's top at 0.7, so they seem to grow
  // out of it.
  Solid(PrimitiveType::Sphere, "Plant Leaves", {{3.05f, kFloor + 1.2f, 3.6f}, {0.9f, 1.1f, 0.9f}},
        Hex(0x5FAD56));
}

}  // namespace

// Nothing is built here: the design only carries the view and a pointer to Furnish, which does the
// building when it is called. View fields not set below keep their defaults.
RoomDesign BathRoomDesign() {
  RoomDesign d{scene_names::kBathRoom, {}, &Furnish};
  // Close to the middle of the room, which runs from x -3.4 to 7.4, and in front of its front edge
  // at z -8, so the tub and the door both fall in view.
  d.view.cameraPosition = {2.2f, -0.75f, -11.5f};
  d.view.cameraEuler = {9, 0, 0};
  d.view.fieldOfView = 54;
  d.view.background = Hex(0xDDF4F7);
  d.view.lightEuler = {40, 20, 0};
  return d;
}

}  // namespace echopet::rooms
