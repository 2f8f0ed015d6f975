/*
 * Checks the Utility queries for 2D and 3D hits, lines, overlaps and touches against small scenes
 * whose distances can be worked out by hand. The helpers build a tagged main camera and named
 * boxes, and most checks compare the name of the object that was hit. An Engine is constructed
 * before any object is made or query called, because those calls take no engine argument. Screen
 * points refer to a view with its centre at (270, 480). The last two tests look at the debug lines
 * that the ray and line queries leave behind.
 */
#include "common/utility.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input_state.h"
#include "platform/core/objects.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/debug_lines.h"

namespace ep {
namespace {

// The tag is what lets Camera::main() find the camera. It stands at z = -10 and looks along +z,
// which the expected distances below rely on.
Camera& MakeMainCamera(bool orthographic) {
  GameObject& o = CreateObject("Main Camera");
  o.SetTag(Camera::kMainTag);
  o.transform().SetPosition({0, 0, -10});
  Camera& cam = o.AddComponent<Camera>();
  cam.orthographic = orthographic;
  return cam;
}

GameObject& MakeBox2D(const std::string& name, Vec3 at, Vec2 size) {
  GameObject& o = CreateObject(name);
  o.transform().SetPosition(at);
  o.AddComponent<BoxCollider2D>().SetSize(size);
  return o;
}

// A miss becomes "nothing", so hits and misses are compared in the same way and a failure prints
// the object's name.
std::string NameOf(const RaycastHit2D& hit) {
  return hit ? hit.gameObject()->name() : "nothing";
}

// Moves one box through the accepted depth range while the others stay outside it. The near box at
// 0.1 is always in front and must be passed over; 500 still counts and 500.5 does not.
TEST(UtilityGetHit2D, TakesOnlyCollidersBetweenDepthPointTwoAndFiveHundred) {
  Engine engine;
  MakeMainCamera(true);  // looks along +z: the 2D ray has no direction
  MakeBox2D("too_near", {0, 0, 0.1f}, {4, 4});
  GameObject& inRange = MakeBox2D("in_range", {0, 0, 0.2f}, {4, 4});
  MakeBox2D("too_deep", {0, 0, 600}, {4, 4});
  const Vec3 centre{270, 480, 0};
  EXPECT_EQ(NameOf(Utility::GetHit2D(centre, 100, kAllLayers)), "in_range");
  inRange.transform().SetPosition({0, 0, 500});
  EXPECT_EQ(NameOf(Utility::GetHit2D(centre, 100, kAllLayers)), "in_range");
  inRange.transform().SetPosition({0, 0, 500.5f});
  EXPECT_EQ(NameOf(Utility::GetHit2D(centre, 100, kAllLayers)), "nothing");
  inRange.transform().SetPosition({0, 0, 3});
  // The box is back in range at depth 3, so only the mask, which leaves out layer 0, can cause
  // this miss.
  EXPECT_EQ(NameOf(Utility::GetHit2D(centre, 100, ~LayerBit(0))), "nothing");
  EXPECT_EQ(NameOf(Utility::GetHit2D({10, 10, 0}, 100, kAllLayers)), "nothing")
      << "off to the side of everything";
}

TEST(UtilityGetHit2D, APerspectiveRayIsFlattenedOntoThePlane) {
  Engine engine;
  MakeMainCamera(false);
  // This box lies on the ray's path and nearer than the other, but its depth of 0.1 is out of
  // range, so the hit must be the box behind it.
  MakeBox2D("shallow", {3, 0, 0.1f}, {1, 4});
  MakeBox2D("right", {6, 0, 5}, {1, 4});
  // Right of the centre: the 2D ray runs along +x from the camera's x/y.
  const RaycastHit2D hit = Utility::GetHit2D({400, 480, 0}, 100, kAllLayers);
  EXPECT_EQ(NameOf(hit), "right");
  const float originX = Camera::main()->ScreenPointToRay({400, 480}).origin.x;
  EXPECT_GT(originX, 0);
  // The box at x = 6 is 1 wide, so its near edge is at 5.5. The distance is measured from the
  // ray's origin on the near plane, which is already slightly right of 0.
  EXPECT_NEAR(hit.distance, 5.5f - originX, 1e-3f);
  // A length of 5 ends before that edge. The next query, left of the centre, runs along -x and
  // away from both boxes.
  EXPECT_EQ(NameOf(Utility::GetHit2D({400, 480, 0}, 5, kAllLayers)), "nothing");
  EXPECT_EQ(NameOf(Utility::GetHit2D({100, 480, 0}, 100, kAllLayers)), "nothing");
}

TEST(Utility, TouchPositionAndState) {
  Engine engine;
  MakeMainCamera(true);
  InputState& in = engine.input();
  // Queues the pointer events and then steps once, since the input is read per frame. Any letter
  // other than d or u only moves the pointer.
  auto frame = [&](char what, Vec2 at) {
    in.PushPointerMove(at);
    if (what == 'd') in.PushPointerDown(at);
    if (what == 'u') in.PushPointerUp(at);
    engine.Step();
  };
  frame('m', {50, 60});
  // A pointer that moves without being pressed is no touch, so the position stays zero.
  EXPECT_EQ(Utility::GetPosition(), Vec3(0, 0, 0));
  EXPECT_FALSE(Utility::GetTouchState());
  frame('d', {270, 480});
  EXPECT_EQ(Utility::GetPosition(), Vec3(270, 480, 0));
  EXPECT_TRUE(Utility::GetTouchState());
  const Vec3 world = Utility::GetTouchPosition(4);
  // The pointer is at the screen centre, so a depth of 4 from the camera at z = -10 gives the
  // point (0, 0, -6).
  EXPECT_NEAR(glm::length(world - Vec3(0, 0, -6)), 0, 1e-4f);
  frame('m', {300, 480});
  EXPECT_TRUE(Utility::GetTouchState());
  EXPECT_EQ(Utility::GetPosition(), Vec3(300, 480, 0));
  engine.Step();  // held still
  EXPECT_TRUE(Utility::GetTouchState());
  frame('u', {300, 480});
  // In the very frame of the lift the state is already false.
  EXPECT_FALSE(Utility::GetTouchState()) << "ended";
  engine.Step();
  EXPECT_FALSE(Utility::GetTouchState());
  EXPECT_EQ(Utility::GetPosition(), Vec3(0, 0, 0));
}

// The engine is a member, so it exists before SetUp creates the objects. Only the box is put on
// layer 8, so a mask of 256, which is 1 << 8, finds it and skips the ball.
class UtilityQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeMainCamera(false);
    GameObject& box = CreateObject("target");
    box.SetLayer(8);
    box.AddComponent<BoxCollider>();
    GameObject& ball = CreateObject("ball");
    ball.transform().SetPosition({0, 3, 0});
    ball.AddComponent<SphereCollider>();
  }
  Engine engine;
};

TEST_F(UtilityQueries, RayLineAndSphereQueries) {
  const Vec3 centre{270, 480, 0};
  EXPECT_EQ(Utility::IsHit({0, 0, -5}, {0, 0, 1}, 10).gameObject()->name(), "target");
  // The near face of the box is at z = -0.5, 4.5 from the start, so a length of 4 falls short
  // where 10 reached it.
  EXPECT_FALSE(Utility::IsHit({0, 0, -5}, {0, 0, 1}, 4));
  // With a mask the position is a screen point and the direction is not used.
  const RaycastHit viaScreen = Utility::IsHit(centre, {0, 0, -1}, 100, 256);
  ASSERT_TRUE(viaScreen);
  EXPECT_EQ(viaScreen.gameObject()->name(), "target");
  EXPECT_NEAR(viaScreen.distance, 9.5f - 0.3f, 1e-3f) << "from the near plane";
  EXPECT_FALSE(Utility::IsHit(centre, {0, 0, 1}, 100, LayerBit(3)));
  EXPECT_EQ(Utility::GetHit(centre, 100, 256).gameObject()->name(), "target");
  // From the near plane the face is 9.2 away, so 9 is just too short.
  EXPECT_FALSE(Utility::GetHit(centre, 9, 256));
  // Going down from y = 10 the line meets the ball at y = 3 first. With the mask in the next query
  // it passes the ball and hits the box.
  EXPECT_EQ(Utility::GetLineCast({0, 10, 0}, {0, -10, 0}).gameObject()->name(), "ball");
  EXPECT_EQ(Utility::GetLineCast({0, 10, 0}, {0, -10, 0}, 256).gameObject()->name(), "target");
  // The sphere spans y from 0.4 to 2.6, so it just overlaps the box's top at 0.5 and the ball's
  // bottom at 2.5.
  EXPECT_EQ(Utility::GetOverlapSphere({0, 1.5f, 0}, 1.1f).size(), 2u);
  EXPECT_EQ(Utility::GetOverlapSphere({0, 1.5f, 0}, 1.1f, 256).size(), 1u);
}

TEST(UtilityDebugLines, RayAndLineQueriesDrawRedLinesInAWindowedRun) {
  EngineOptions windowed;
  windowed.headless = false;
  Engine engine(windowed);
  Utility::IsHit({1, 2, 3}, {0, 1, 0}, 5);
  Utility::GetLineCast({0, 0, 0}, {4, 0, 0});
  const auto& lines = debug::Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].from, Vec3(1, 2, 3));
  // The line ends at the start plus direction times length: y = 2 + 1 * 5 = 7.
  EXPECT_EQ(lines[0].to, Vec3(1, 7, 3));
  EXPECT_EQ(lines[1].to, Vec3(4, 0, 0));
  EXPECT_EQ(lines[0].color, debug::kRed);
  engine.Step();  // lines of no duration last the frame they were drawn in
  EXPECT_TRUE(debug::Lines().empty());
  // At 60 frames a second 0.05 s is three frames, so the line is still there after two and gone
  // after four.
  debug::DrawLine({0, 0, 0}, {1, 1, 1}, {}, 0.05f);
  engine.StepFrames(2);
  EXPECT_EQ(debug::Lines().size(), 1u);
  engine.StepFrames(2);
  EXPECT_TRUE(debug::Lines().empty());
}

TEST(UtilityDebugLines, HeadlessRunsDrawNothing) {
  Engine engine;
  Utility::IsHit({1, 2, 3}, {0, 1, 0}, 5);
  Utility::GetLineCast({0, 0, 0}, {4, 0, 0});
  EXPECT_TRUE(debug::Lines().empty());
  // Without a window even the service that stores the lines is not created.
  EXPECT_EQ(engine.FindService<DebugLines>(), nullptr);
}

}  // namespace
}  // namespace ep
