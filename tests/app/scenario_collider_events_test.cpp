#include "platform/core/input_state.h"
#include "platform/core/probes.h"
#include "platform/physics/collider_pointer_events.h"

#include <gtest/gtest.h>

#include <string>

#include "app/scenario.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/objects.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"

namespace ep {
namespace {

class PointerLog : public Component {
 public:
  std::string events;  // one letter each: p(ress) d(rag) r(elease) e(nter)
  void OnPointerPress() override { events += 'p'; }
  void OnPointerDrag() override { events += 'd'; }
  void OnPointerRelease() override { events += 'r'; }
  void OnPointerEnter() override { events += 'e'; }
};

// Stands in for the UI layer: takes every press that lands in the top half.
class TopHalfUi : public EngineService {
 public:
  // This service has to run before the collider events are sent, because a press claimed
  // afterwards would already have reached the box.
  int order() const override { return 10; }
  void AfterInput() override {
    InputState& in = Engine::Get().input();
    // Screen y grows upward and 480 is half of 960. The comparison is strict, so a press at
    // kCentre, with y exactly 480, still belongs to the colliders, while one at y 500 is taken.
    if (in.pointerDown() && in.pointerPosition().y > 480) in.SetPressTakenByUi(true);
  }
};

class PointerEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& cam = CreateObject("Main Camera");
    cam.SetTag(Camera::kMainTag);
    // The camera stands 10 units in front of the first box and 15 in front of the second, so a ray
    // through the screen's centre meets both and the nearer one must win.
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    // Fills the middle of the 540x960 screen; "behind" is further away, under it.
    log = &Add("Bip01 Head", {0, 0, 0}, {2, 2, 2});
    behind = &Add("behind", {0, 0, 5}, {4, 4, 1});
  }
  PointerLog& Add(const std::string& name, Vec3 at, Vec3 size) {
    GameObject& o = CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o.AddComponent<PointerLog>();
  }
  // The move is pushed before the press or release, so the button changes at the new position. Any
  // letter other than 'd' or 'u', such as the 'm' used here, only moves the pointer.
  void Frame(char what, Vec2 at) {
    InputState& in = engine.input();
    in.PushPointerMove(at);
    if (what == 'd') in.PushPointerDown(at);
    if (what == 'u') in.PushPointerUp(at);
    engine.Step();
  }

  Engine engine;
  PointerLog* log = nullptr;
  PointerLog* behind = nullptr;
  const Vec2 kCentre{270, 480};
  const Vec2 kAside{20, 20};
};

TEST_F(PointerEvents, PressDragReleaseReachTheNearestCollider) {
  Frame('m', kAside);
  Frame('d', kCentre);
  Frame('m', kCentre);
  Frame('m', kAside);  // dragged off it: still its drag
  Frame('m', kAside);
  Frame('u', kAside);
  Frame('m', kAside);
  // The press frame gives "ep", the three moves with the button held give "ddd", and the release
  // gives "r". The frames of the press and the release add no drag of their own, and the last move
  // adds nothing.
  EXPECT_EQ(log->events, "epdddr");
  EXPECT_EQ(behind->events, "") << "only the nearest hit";
}

TEST_F(PointerEvents, APressTakenByTheUiReachesNoCollider) {
  engine.Service<TopHalfUi>();
  const Vec2 upper{270, 500};  // still over the collider, but the UI's
  Frame('d', upper);
  Frame('m', upper);
  Frame('u', upper);
  EXPECT_EQ(log->events, "e") << "the pointer still came onto it";
  Frame('d', kCentre);  // below the UI's half
  Frame('u', kCentre);
  // The pointer was already on the box, so moving to kCentre adds no second 'e'; only the press
  // and release are new.
  EXPECT_EQ(log->events, "epr");
}

TEST_F(PointerEvents, EnterComesOnceEachTimeThePointerComesOnto) {
  Frame('m', kAside);
  Frame('m', kCentre);
  // One pixel further is still on the box, so no new enter is due until the pointer has left and
  // come back.
  Frame('m', {271, 481});
  Frame('m', kAside);
  Frame('m', kCentre);
  EXPECT_EQ(log->events, "ee");
  // A press beside every collider starts nothing.
  Frame('d', kAside);
  // Coming onto the box with the button held is an enter, the third 'e'. No drag or release
  // follows, because the press did not begin on the box.
  Frame('m', kCentre);
  Frame('u', kCentre);
  EXPECT_EQ(log->events, "eee");
}

TEST_F(PointerEvents, ADisabledColliderGetsNothingAndUncoversTheOneBehind) {
  log->gameObject().GetComponent<Collider>()->SetEnabled(false);
  Frame('d', kCentre);
  Frame('u', kCentre);
  EXPECT_EQ(log->events, "");
  EXPECT_EQ(behind->events, "epr");
}

TEST_F(PointerEvents, ScenarioTapsReachACollidersObjectByName) {
  // The box now covers x 0 to 2 and y 1 to 3, away from the middle. A tap aimed at the screen's
  // centre would hit "behind" instead, so the empty string checked below proves the aim.
  log->transform().SetPosition({1, 2, 0});
  std::string error;
  auto scenario = Scenario::Parse("tap @\"Bip01 Head\"\nwait 2f\n", "test.scn", error);
  ASSERT_TRUE(scenario) << error;
  ScenarioRunner runner(std::move(*scenario));
  runner.Attach(engine);
  // The limit of ten steps keeps a scenario that never finishes from hanging the test.
  for (int i = 0; i < 10 && !runner.finished(); ++i) engine.Step();
  EXPECT_FALSE(runner.failed()) << runner.failure();
  EXPECT_EQ(log->events, "epr");
  EXPECT_EQ(behind->events, "");
  // The runner's point is the collider's centre on screen.
  const Vec3 expected = Camera::main()->WorldToScreenPoint({1, 2, 0});
  const auto point = engine.probes().screenPoint.front()(log->gameObject());
  ASSERT_TRUE(point);
  EXPECT_NEAR(point->x, expected.x, 1e-3f);
  EXPECT_NEAR(point->y, expected.y, 1e-3f);
}

}  // namespace
}  // namespace ep
