// "Gym": a sports floor with a mat under the pet, wall bars, a dumbbell rack, a weight
// bench, a punching bag and an exercise ball. The treadmill waits off stage on the right
// until a workout brings it in under the pet.
#include "common/scene_names.h"
#include "platform/core/objects.h"
#include "platform/render/icon_painter.h"
#include "platform/render/text_mesh.h"
#include "scenes/rooms/room_design.h"
#include "scenes/rooms/room_extras.h"
#include "scenes/rooms/room_kit.h"

namespace echopet::rooms {
namespace {

using ep::Hex;
using ep::PrimitiveType;

// Height of the floor in the room. Furniture that stands on it takes this as its group's y, so the
// parts measure their height from 0. Changing it moves the room and its furniture together, but
// not the camera, which GymDesign places in absolute numbers.
constexpr float kFloor = -2.1f;
// The base is 3.2 wide, so the parked treadmill's left edge lies at 7 - 1.6 = 5.4, beyond the
// right wall at 4.6.
constexpr float kTreadmillParkedX = 7;

// The bar and weights are cylinders turned 90 degrees about z, so that they lie along x. Each
// measure is multiplied by the size, which keeps the proportions at both sizes the rack uses.
void Dumbbell(const std::string& name, ep::Vec3 at, float size, ep::Color color,
              ep::Transform* parent) {
  ep::GameObject& d = Group(name, {at}, parent);
  Solid(PrimitiveType::Cylinder, "Dumbbell Bar",
        {{0, 0, 0}, {0.08f * size, 0.45f * size, 0.08f * size}, {0, 0, 90}}, Hex(0x8D99AE),
        &d.transform());
  for (float x : {-0.38f, 0.38f})
    Solid(PrimitiveType::Cylinder, "Dumbbell Weight",
          {{x * size, 0, 0}, {0.32f * size, 0.1f * size, 0.32f * size}, {0, 0, 90}}, color,
          &d.transform());
}

void BuildRack() {
  ep::GameObject& rack = Group("Dumbbell Rack", {{2.45f, kFloor, 3.7f}});
  ep::Transform* r = &rack.transform();
  for (float x : {-0.9f, 0.9f})
    Box("Rack Post", {{x, 0.8f, 0}, {0.12f, 1.6f, 0.7f}}, Hex(0x3D405B), r);
  // The shelf tops end up at 0.59 and 1.29. The dumbbells' heights below, 0.72 and 1.42, are
  // roughly those plus the radius of their weights, so a moved shelf needs its dumbbells moved
  // too.
  for (float y : {0.55f, 1.25f})
    Box("Rack Shelf", {{0, y, 0}, {1.9f, 0.08f, 0.7f}}, Hex(0x3D405B), r);
  const ep::Color colors[] = {Hex(0xF25F5C), Hex(0x4C8BE0), Hex(0xFFD23F)};
  // The upper row takes the colours in reverse: at i = 0 the lower dumbbell gets colors[0] and the
  // upper one colors[2], while the middle pair at i = 1 shares colors[1].
  for (int i = 0; i < 3; ++i) {
    Dumbbell("Dumbbell", {-0.55f + 0.55f * i, 0.72f, 0}, 0.9f, colors[i], r);
    Dumbbell("Dumbbell", {-0.55f + 0.55f * i, 1.42f, 0}, 0.75f, colors[2 - i], r);
  }
}

void BuildBench() {
  // The whole group is turned by -20 degrees, so the parts below are laid out as if the bench
  // stood straight.
  ep::GameObject& bench = Group("Weight Bench", {{2.9f, kFloor, 1.2f}, {1, 1, 1}, {0, -20, 0}});
  ep::Transform* b = &bench.transform();
  Box("Bench Pad", {{0, 0.75f, 0}, {0.7f, 0.2f, 2.2f}}, Hex(0xF25F5C), b);
  Box("Bench Leg", {{0, 0.35f, -0.8f}, {0.15f, 0.7f, 0.15f}}, Hex(0x3D405B), b);
  Box("Bench Leg", {{0, 0.35f, 0.8f}, {0.15f, 0.7f, 0.15f}}, Hex(0x3D405B), b);
  for (float x : {-0.55f, 0.55f})
    Box("Barbell Stand", {{x, 1.05f, 0.85f}, {0.1f, 1.1f, 0.1f}}, Hex(0x3D405B), b);
  // The stands end at 1.05 + 0.55 = 1.6, so a bar at 1.55 rests in their tops. The plates below
  // share its height and depth.
  Solid(PrimitiveType::Cylinder, "Barbell", {{0, 1.55f, 0.85f}, {0.07f, 1.2f, 0.07f}, {0, 0, 90}},
        Hex(0x8D99AE), b);
  for (float x : {-1.0f, 1.0f})
    Solid(PrimitiveType::Cylinder, "Barbell Plate",
          {{x, 1.55f, 0.85f}, {0.7f, 0.08f, 0.7f}, {0, 0, 90}}, Hex(0x2B2D42), b);
}

void BuildWallBars() {
  ep::GameObject& bars = Group("Wall Bars", {{-2.55f, kFloor, 4.3f}});
  ep::Transform* w = &bars.transform();
  for (float x : {-1.1f, 1.1f})
    Box("Wall Bar Post", {{x, 2.6f, 0}, {0.16f, 5.2f, 0.16f}}, Hex(0xC98A55), w);
  // The rungs climb from 0.5 to 0.5 + 0.55 * 8 = 4.9, which stays under the posts' top at 5.2.
  for (int i = 0; i < 9; ++i)
    Solid(PrimitiveType::Cylinder, "Wall Bar Rung",
          {{0, 0.5f + 0.55f * i, 0}, {0.09f, 1.1f, 0.09f}, {0, 0, 90}}, Hex(0xE0A96D), w);
}

void BuildPunchingBag() {
  constexpr ep::Vec3 at{-2.6f, kFloor, 0.9f};
  // The chain is not a child of the bag's group, so it hangs still while the bag sways.
  Solid(PrimitiveType::Cylinder, "Bag Chain", {{at.x, at.y + 7.0f, at.z}, {0.05f, 1.2f, 0.05f}},
        Hex(0x8D99AE));
  // Thumps and sways when tapped.
  ep::GameObject& bag = Group("Punching Bag", {{at.x, at.y + 4.6f, at.z}});
  auto& skin = Solid(PrimitiveType::Capsule, "Bag Skin", {{0, 0, 0}, {0.95f, 1.35f, 0.95f}},
                     Hex(0xD62839), &bag.transform());
  Shiny(skin, 0.5f);
  for (float y : {-0.7f, 0.7f})
    Solid(PrimitiveType::Cylinder, "Bag Band", {{0, y, 0}, {0.98f, 0.06f, 0.98f}}, Hex(0x2B2D42),
          &bag.transform());
  // The tap box is slightly larger than the skin. The bounce runs along x, which gives a sideways
  // sway instead of a hop.
  AddBounce(Tappable(bag, {1.1f, 2.8f, 1.1f}, {0, 0, 0}, "thud"), {0.35f, 0, 0});
}

// Parked off stage; a workout slides it in under the pet and back out again.
void BuildTreadmill() {
  ep::GameObject& mill = Group("treadmill", {{kTreadmillParkedX, kFloor, 0.5f}});
  ep::Transform* t = &mill.transform();
  Box("Treadmill Base", {{0, 0.2f, 0}, {3.2f, 0.4f, 1.6f}}, Hex(0x3D405B), t);
  Box("Treadmill Belt", {{0, 0.42f, 0}, {3.0f, 0.05f, 1.3f}}, Hex(0x1B1B24), t);
  // Posts, rails and console sit towards the right end, which leaves the left part of the belt
  // open.
  for (float z : {-0.8f, 0.8f}) {
    Box("Treadmill Post", {{1.4f, 1.3f, z}, {0.12f, 2.2f, 0.12f}}, Hex(0x8D99AE), t);
    Box("Treadmill Rail", {{0.8f, 2.1f, z}, {1.3f, 0.1f, 0.1f}}, Hex(0x8D99AE), t);
  }
  Box("Treadmill Console", {{1.45f, 2.45f, 0}, {0.3f, 0.55f, 1.5f}}, Hex(0x4C8BE0), t);
}

// Builds the shell first and then the furniture. The props argument is unnamed because this room
// fills in none of it.
void Furnish(RoomProps&) {
  RoomBox box;
  box.floorY = kFloor;
  box.left = -4.4f;
  box.right = 4.6f;
  box.back = 4.5f;
  box.front = -8;
  box.height = 10;
  box.floorSprite = "gym-floor";
  box.wallSprite = box.sideSprite = "gym-wall";
  box.floorRepeat = {3, 3};
  box.wallRepeat = {3, 1.2f};
  box.sideRepeat = {4, 1.2f};
  box.skirting = Hex(0x3D405B);
  BuildRoomBox(box);
  BuildWallBars();
  BuildRack();
  BuildBench();
  BuildPunchingBag();
  BuildTreadmill();
  BuildRug("Mat", "mat-blue", {0, kFloor, 0.5f}, {3.2f, 2.4f});
  // The group's origin is the ball's centre, one radius (0.7) above the floor, so the 1.4 wide
  // ball just touches it.
  ep::GameObject& ball = Group("Exercise Ball", {{2.05f, kFloor + 0.7f, 0.1f}});
  Shiny(Solid(PrimitiveType::Sphere, "Ball Skin", {{0, 0, 0}, {1.4f, 1.4f, 1.4f}}, Hex(0x9B6BFF),
              &ball.transform()),
        0.6f);
  AddBounce(Tappable(ball, {1.5f, 1.5f, 1.5f}, {0, 0, 0}, "boing"), {0, 0.8f, 0});
  BuildFramedPicture("Gym Poster", "poster-gym", {-0.2f, kFloor + 6.0f, 4.45f}, {1.2f, 1.6f},
                     Hex(0xFFFFFF));
  // A wall clock by the poster.
  Solid(PrimitiveType::Cylinder, "Clock",
        {{1.35f, kFloor + 6.2f, 4.45f}, {0.9f, 0.05f, 0.9f}, {90, 0, 0}}, Hex(0xFFFFFF));
  // The hands lie at z 4.38, just in front of the dial's face. The long one points up and the
  // short one right, so the clock shows three.
  Box("Clock Hand", {{1.35f, kFloor + 6.32f, 4.38f}, {0.06f, 0.3f, 0.02f}}, Hex(0x2B2D42));
  Box("Clock Hand", {{1.44f, kFloor + 6.2f, 4.38f}, {0.22f, 0.06f, 0.02f}}, Hex(0x2B2D42));
  // A water bottle by the wall bars.
  ep::GameObject& bottle = Group("Water Bottle", {{-1.7f, kFloor, 3.3f}});
  Solid(PrimitiveType::Cylinder, "Bottle Body", {{0, 0.35f, 0}, {0.3f, 0.35f, 0.3f}}, Hex(0x4CC9F0),
        &bottle.transform());
  Solid(PrimitiveType::Cylinder, "Bottle Cap", {{0, 0.75f, 0}, {0.16f, 0.06f, 0.16f}},
        Hex(0xFFFFFF), &bottle.transform());
  AddBounce(Tappable(bottle, {0.4f, 0.9f, 0.4f}, {0, 0.4f, 0}, "glug"), {0, 0.25f, 0});
}

}  // namespace

// Pairs the scene's name with Furnish and the view. The camera stands 1.2 + 2.1 = 3.3 above the
// floor; a change to kFloor needs the same change here to keep the framing.
RoomDesign GymDesign() {
  RoomDesign d{scene_names::kGym, {}, &Furnish};
  d.view.cameraPosition = {0, 1.2f, -10.5f};
  d.view.cameraEuler = {9, 0, 0};
  d.view.fieldOfView = 52;
  d.view.background = Hex(0xDDE7F2);
  d.view.lightEuler = {42, 30, 0};
  return d;
}

}  // namespace echopet::rooms
