// "PlayGround": outdoors on the grass under a blue sky, a slide on the left, a swing on
// the right, a sandpit, trees and a fence. The trampoline waits off stage until a turn on
// it brings it in under the pet.
#include <cmath>

#include "common/scene_names.h"
#include "platform/core/objects.h"
#include "platform/render/icon_painter.h"
#include "scenes/rooms/room_design.h"
#include "scenes/rooms/room_extras.h"
#include "scenes/rooms/room_kit.h"

namespace echopet::rooms {
namespace {

using ep::Hex;
using ep::PrimitiveType;

// Height of the grass. Groups that stand on it use this as their y and measure their parts upwards
// from 0; the camera and the sky do not follow it.
constexpr float kGround = -1.65f;
// The ring reaches about 1.62 from its centre, so the parked trampoline's left edge lies near 6.4.
constexpr float kTrampolineParkedX = 8;

// The whole slide is turned by 25 degrees, so its parts are laid out along a straight x axis, with
// the steps on the left and the chute running right.
void BuildSlide() {
  ep::GameObject& slide = Group("Slide", {{-3.3f, kGround, 3.6f}, {1, 1, 1}, {0, 25, 0}});
  ep::Transform* s = &slide.transform();
  for (float z : {-0.45f, 0.45f})
    Box("Slide Post", {{-0.7f, 1.6f, z}, {0.15f, 3.2f, 0.15f}}, Hex(0xF25F5C), s);
  // Five steps from 0.5 to 2.9, the last one just under the platform at 3.1.
  for (int i = 0; i < 5; ++i)
    Box("Slide Step", {{-0.7f, 0.5f + 0.6f * i, 0}, {0.12f, 0.08f, 0.9f}}, Hex(0xFFD23F), s);
  Box("Slide Top", {{-0.35f, 3.1f, 0}, {0.8f, 0.12f, 1.0f}}, Hex(0x4C8BE0), s);
  // The chute runs from the platform's edge down to the grass.
  Box("Slide Chute", {{1.3f, 1.65f, 0}, {0.1f, 3.95f, 0.9f}, {0, 0, 42}}, Hex(0x4CC9F0), s);
  // The rails share the chute's length and 42 degree tilt. Change these together, or the rails
  // leave the chute's edges.
  for (float z : {-0.47f, 0.47f})
    Box("Slide Rail", {{1.28f, 1.78f, z}, {0.08f, 3.95f, 0.08f}, {0, 0, 42}}, Hex(0x3A86FF), s);
  // Catches the chute's lower end: that lies at x = 1.3 + 1.975 * sin 42 = 2.62, and the foot
  // spans 2.5 to 3.0.
  Box("Slide Foot", {{2.75f, 0.08f, 0}, {0.5f, 0.16f, 0.9f}}, Hex(0x4CC9F0), s);
}

void BuildSwing() {
  ep::GameObject& swing = Group("Swing", {{2.6f, kGround, 3.6f}});
  ep::Transform* w = &swing.transform();
  // Each pair of legs leans together by 15 degrees. Half a leg is 1.9 long, and 1.9 * sin 15 =
  // 0.49 cancels the 0.5 offset in z, so the tops meet under the bar.
  for (float x : {-1.2f, 1.2f}) {
    Box("Swing Leg", {{x, 1.8f, -0.5f}, {0.14f, 3.8f, 0.14f}, {15, 0, 0}}, Hex(0x6A4C93), w);
    Box("Swing Leg", {{x, 1.8f, 0.5f}, {0.14f, 3.8f, 0.14f}, {-15, 0, 0}}, Hex(0x6A4C93), w);
  }
  Solid(PrimitiveType::Cylinder, "Swing Bar", {{0, 3.65f, 0}, {0.12f, 1.3f, 0.12f}, {0, 0, 90}},
        Hex(0x6A4C93), w);
  // The seat on its ropes creaks and sways when tapped.
  ep::GameObject& seat = Group("Swing Seat", {{0, 1.25f, 0}}, w);
  // Being children of the seat, the ropes move with it. They end at 1.25 + 2.4 = 3.65, the height
  // of the bar.
  for (float x : {-0.35f, 0.35f})
    Box("Swing Rope", {{x, 1.2f, 0}, {0.04f, 2.4f, 0.04f}}, Hex(0xE9D8A6), &seat.transform());
  Box("Seat Board", {{0, 0, 0}, {0.9f, 0.1f, 0.4f}}, Hex(0xFFD23F), &seat.transform());
  // The box covers the ropes as well as the board. The bounce goes mostly along z, which gives a
  // swing towards the camera.
  AddBounce(Tappable(seat, {1.0f, 2.5f, 0.5f}, {0, 1.15f, 0}, "creak"), {0, 0.1f, -0.5f});
}

// Takes the foot of the trunk as its position. The trunk ends at 2.4 times the size and the main
// crown begins at 2.0 times, so the two overlap without a gap.
void BuildTree(ep::Vec3 at, float size) {
  Solid(PrimitiveType::Cylinder, "Tree Trunk",
        {{at.x, at.y + 1.2f * size, at.z}, {0.45f * size, 1.2f * size, 0.45f * size}},
        Hex(0x8B5A2B));
  Solid(PrimitiveType::Sphere, "Tree Crown",
        {{at.x, at.y + 3.1f * size, at.z}, {2.4f * size, 2.2f * size, 2.4f * size}}, Hex(0x4CAF50));
  Solid(PrimitiveType::Sphere, "Tree Crown",
        {{at.x + 0.7f * size, at.y + 2.6f * size, at.z - 0.4f},
         {1.5f * size, 1.4f * size, 1.5f * size}},
        Hex(0x5CBF60));
}

void BuildSandpit() {
  ep::GameObject& pit = Group("Sandpit", {{2.4f, kGround, -0.4f}});
  ep::Transform* p = &pit.transform();
  for (float z : {-0.8f, 0.8f})
    Box("Sandpit Edge", {{0, 0.18f, z}, {2.2f, 0.36f, 0.15f}}, Hex(0xE07A5F), p);
  for (float x : {-1.05f, 1.05f})
    Box("Sandpit Edge", {{x, 0.18f, 0}, {0.15f, 0.36f, 1.75f}}, Hex(0xE07A5F), p);
  // The sand's surface is at 0.26, below the edge's top at 0.36, so the frame stands out around
  // it.
  Box("Sand", {{0, 0.2f, 0}, {2.0f, 0.12f, 1.6f}}, Hex(0xF4D58D), p);
  Solid(PrimitiveType::Sphere, "Sand Hill", {{0.3f, 0.3f, 0.2f}, {0.9f, 0.45f, 0.8f}},
        Hex(0xEFC97A), p);
  Solid(PrimitiveType::Cylinder, "Toy Bucket", {{-0.5f, 0.5f, -0.2f}, {0.4f, 0.25f, 0.4f}},
        Hex(0x4CC9F0), p);
}

// Parked off stage; the jump button slides it in under the pet.
void BuildTrampoline() {
  ep::GameObject& t = Group("trampoline", {{kTrampolineParkedX, kGround, 0}});
  ep::Transform* tr = &t.transform();
  // The torus is built at its final size, so its placement gives no scale. The bed, 1.45 in
  // radius, ends inside the ring's tube and leaves no gap.
  Shape(std::make_shared<const ep::Mesh>(ep::BuildTorus(1.5f, 0.12f)), "Trampoline Ring",
        {{0, 0.7f, 0}}, Hex(0x4C8BE0), tr);
  Solid(PrimitiveType::Cylinder, "Trampoline Bed", {{0, 0.68f, 0}, {2.9f, 0.02f, 2.9f}},
        Hex(0x2B2D42), tr);
  // Places a leg at each quarter turn: 90 degrees gives x = 0 and z = 1.35. The legs end at 0.7,
  // the height of the ring.
  for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
    const float r = glm::radians(a);
    Box("Trampoline Leg", {{1.35f * std::cos(r), 0.35f, 1.35f * std::sin(r)}, {0.1f, 0.7f, 0.1f}},
        Hex(0x8D99AE), tr);
  }
}

void Furnish(RoomProps&) {
  // The box is 0.2 thick and centred 0.1 lower, which puts its top exactly at kGround.
  auto& ground = Box("Ground", {{0, kGround - 0.1f, 4}, {40, 0.2f, 30}}, Hex(0xFFFFFF));
  Texture(ground, "grass", {16, 12});
  // Stands behind the fence and the farthest tree, and is unlit so that the painted gradient is
  // not shaded.
  auto& sky = Box("Sky", {{0, 5, 16}, {44, 15, 0.2f}}, Hex(0xFFFFFF));
  Texture(sky, "sky-backdrop");
  Unlit(sky);
  // The fence along the back of the playground.
  for (int i = -8; i <= 8; ++i)
    Box("Fence Post", {{i * 0.9f, kGround + 0.75f, 6.5f}, {0.25f, 1.5f, 0.1f}}, Hex(0xFFFFFF));
  for (float y : {0.5f, 1.15f})
    Box("Fence Rail", {{0, kGround + y, 6.55f}, {16, 0.14f, 0.08f}}, Hex(0xF4F4F4));
  BuildTree({-4.5f, kGround, 8.5f}, 1.2f);
  BuildTree({4.8f, kGround, 9.5f}, 1.4f);
  BuildTree({0.8f, kGround, 11.0f}, 1.0f);
  BuildSlide();
  BuildSwing();
  BuildSandpit();
  BuildTrampoline();
  ep::GameObject& ball = Group("Ball", {{-1.05f, kGround + 0.4f, -2.4f}});
  Shiny(Solid(PrimitiveType::Sphere, "Ball Skin", {{0, 0, 0}, {0.8f, 0.8f, 0.8f}}, Hex(0xFF5A5F),
              &ball.transform()),
        0.7f);
  AddBounce(Tappable(ball, {0.9f, 0.9f, 0.9f}, {0, 0, 0}, "boing"), {0, 1.0f, 0});
  // Even flowers are pink and stand at z 5.6; odd ones are yellow and stand at 5.2, which breaks
  // up the row.
  for (int i = 0; i < 7; ++i)
    Solid(PrimitiveType::Sphere, "Flower",
          {{-3.5f + i * 1.1f, kGround + 0.12f, 5.6f - (i % 2) * 0.4f}, {0.25f, 0.2f, 0.25f}},
          i % 2 ? Hex(0xFFD23F) : Hex(0xFF8FB8));
}

}  // namespace

// The camera is 1.6 + 1.65 = 3.25 above the grass; adjust it together with kGround.
RoomDesign PlayGroundDesign() {
  RoomDesign d{scene_names::kPlayGround, {}, &Furnish};
  d.view.cameraPosition = {0, 1.6f, -10.5f};
  d.view.cameraEuler = {8, 0, 0};
  d.view.fieldOfView = 52;
  d.view.background = Hex(0x8ED1FC);
  d.view.lightEuler = {50, 30, 0};
  return d;
}

}  // namespace echopet::rooms
