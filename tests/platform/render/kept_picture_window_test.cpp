// The still picture of the look last left, in a real window (Xvfb in the test command): a
// lamp switched off and on again shows its kept picture instead of drawing it again, only
// in exactly the view that picture was drawn in, and each frame looks as the same view
// drawn afresh; so does a part that moves off and comes back to where it stood. Skipped
// when no window can be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/window_backend.h"
#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/primitives.h"
#include "platform/render/render_service.h"
#include "platform/render/static_layer.h"
#include "support/window_shot.h"

namespace {

class KeptPictureWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!Open(error)) GTEST_SKIP() << error;
  }
  // A new engine in a new window, with the room: false with the reason when no window opens.
  bool Open(std::string& error) {
    engine_.reset();
    ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
    engine_ = eptest::EngineInWindow(540, 960, error, &window_);
    if (!engine_) return false;
    ep::GameObject& cam = ep::CreateObject("Main Camera");
    cam.SetTag(ep::Camera::kMainTag);
    camera_ = &cam.AddComponent<ep::Camera>();
    camera_->backgroundColor = {0.1f, 0.1f, 0.15f, 1};
    cam.transform().SetPosition({0, 0, -10});
    // A dim sun and a lamp near the scenery, as in the bedroom.
    ep::CreateObject("Sun").AddComponent<ep::Light>().intensity = 0.1f;
    ep::GameObject& lampObject = ep::CreateObject("Lamp");
    lampObject.transform().SetPosition({1.5f, 2, -3});
    lamp_ = &lampObject.AddComponent<ep::Light>();
    lamp_->type = ep::LightType::Point;
    lamp_->range = 12;
    auto part = [](ep::PrimitiveType type, ep::Vec3 at, ep::Vec3 scale, ep::Color color) {
      auto& r = *ep::CreatePrimitive(type).GetComponent<ep::MeshRenderer>();
      r.transform().SetPosition(at);
      r.transform().SetLocalScale(scale);
      r.material().color = color;
      return &r;
    };
    part(ep::PrimitiveType::Cube, {0, 0, 3}, {9, 12, 1}, {0.5f, 0.6f, 0.3f, 1});
    part(ep::PrimitiveType::Sphere, {-1.5f, -2, 0}, {2, 2, 2}, {0.9f, 0.5f, 0.2f, 1});
    small_ = part(ep::PrimitiveType::Cube, {2, -3, 0}, {0.8f, 0.8f, 0.8f}, {0.2f, 0.4f, 0.9f, 1});
    return true;
  }
  void TearDown() override { engine_.reset(); }

  eptest::WindowShot Shot() { return eptest::StepAndShoot(*engine_); }
  // A frame, adding the pictures it drew to `redraws_`.
  void StepCounting() {
    engine_->Step();
    redraws_ += ep::RenderService::Get().stats().stillRedraws;
  }
  // The same view drawn afresh: the camera away for a frame and back, its picture redrawn.
  void DrawAfresh() {
    const ep::Vec3 home = camera_->transform().position();
    camera_->transform().SetPosition(home + ep::Vec3(0.4f, 0, 0));
    engine_->Step();
    camera_->transform().SetPosition(home);
    engine_->Step();
    ASSERT_EQ(ep::RenderService::Get().stats().stillRedraws, 1);
  }
  // Ten frames under a cover (a scene's entry sheet), drawing `redraws` pictures, then
  // two in the open.
  void ShowBehindCover(int redraws) {
    ep::GameObject& coverObject = ep::CreateObject("Cover Camera");
    auto& cover = coverObject.AddComponent<ep::Camera>();
    cover.depth = 1;
    cover.cullingMask = 0;
    cover.backgroundColor = {1, 1, 1, 1};
    cover.hidesBelow = true;
    redraws_ = 0;
    for (int i = 0; i < 10; ++i) StepCounting();
    EXPECT_EQ(redraws_, redraws);
    EXPECT_FALSE(ep::RenderService::Get().stats().preparingBehindCover);
    cover.hidesBelow = false;
    cover.SetEnabled(false);
    engine_->StepFrames(2);
  }
  void Resize(int width, int height) {
    window_->SetWindowSize(width, height);
    for (int i = 0;
         i < 60 && (window_->drawableWidth() != width || window_->drawableHeight() != height); ++i)
      StepCounting();
    ASSERT_EQ(window_->drawableWidth(), width);
  }

  ep::WindowBackend* window_ = nullptr;
  std::unique_ptr<ep::Engine> engine_;
  ep::Camera* camera_ = nullptr;
  ep::Light* lamp_ = nullptr;
  ep::MeshRenderer* small_ = nullptr;
  int redraws_ = 0;
};

TEST_F(KeptPictureWindowTest, ALookLeftIsShownAgainOnlyInTheViewItWasDrawnIn) {
  constexpr float kOn = 0.5f, kDim = 0.45f, kOff = 0;
  // Drawn in full (nothing has joined the picture in the first frames): each light state.
  lamp_->intensity = kOn;
  std::map<std::string, eptest::WindowShot> looks;
  looks["on"] = Shot();
  lamp_->intensity = kOff;
  looks["off"] = Shot();
  ASSERT_EQ(ep::RenderService::Get().stats().stillRedraws, 0) << "still drawn in full";
  ASSERT_GT(eptest::MostApart(looks["on"], looks["off"]), 40) << "sanity: the lamp lights the room";
  const ep::Vec3 home = camera_->transform().position();
  // Each step changes something, then shows frames until nothing more is drawn: the
  // pictures drawn meanwhile, and the look the last frame must have. A look not met yet is
  // taken from that frame (its picture then drawn afresh), later ones are compared with it.
  struct Step {
    const char* what;
    std::function<void()> change;
    int redraws;
    std::string look;
  };
  const std::vector<Step> steps = {
      {"the scenery joins the picture", [] {}, 1, "off"},
      {"the lamp on: drawn, the dark picture kept", [&] { lamp_->intensity = kOn; }, 1, "on"},
      {"off again: the kept picture", [&] { lamp_->intensity = kOff; }, 0, "off"},
      {"on again: the kept picture", [&] { lamp_->intensity = kOn; }, 0, "on"},
      {"a lamp a little dimmer: drawn, the lit one kept", [&] { lamp_->intensity = kDim; }, 1,
       "dim"},
      {"off: drawn, the dimmer one kept", [&] { lamp_->intensity = kOff; }, 1, "off"},
      {"on: drawn, as one picture is kept at most", [&] { lamp_->intensity = kOn; }, 1, "on"},
      {"off: the kept picture", [&] { lamp_->intensity = kOff; }, 0, "off"},
      {"the camera moves: drawn from there",
       [&] { camera_->transform().SetPosition(home + ep::Vec3(0.4f, 0, 0)); }, 1, "off moved"},
      {"on there: drawn, as nothing from here was kept", [&] { lamp_->intensity = kOn; }, 1,
       "on moved"},
      {"off there: the kept picture", [&] { lamp_->intensity = kOff; }, 0, "off moved"},
      {"the camera back: drawn again, nothing kept from here",
       [&] { camera_->transform().SetPosition(home); }, 1, "off"},
      {"on: drawn", [&] { lamp_->intensity = kOn; }, 1, "on"},
      {"a wider window: the picture, as large, between bars", [&] { Resize(600, 960); }, 0,
       "on wide"},
      {"off: the kept picture", [&] { lamp_->intensity = kOff; }, 0, "off wide"},
      {"a smaller window: drawn at its new size", [&] { Resize(486, 864); }, 1, "off small"},
      {"on: drawn, as nothing of that size was kept", [&] { lamp_->intensity = kOn; }, 1,
       "on small"},
      {"off: the kept picture", [&] { lamp_->intensity = kOff; }, 0, "off small"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    redraws_ = 0;
    s.change();
    for (int i = 0; i < ep::StaticLayer::kFirstStillFrames + 3; ++i) StepCounting();
    EXPECT_EQ(redraws_, s.redraws);
    const eptest::WindowShot shot = Shot();
    EXPECT_EQ(ep::RenderService::Get().stats().stillRedraws, 0);
    const auto [known, fresh] = looks.try_emplace(s.look, shot);
    if (!fresh) {
      EXPECT_EQ(eptest::MostApart(shot, known->second), 0) << "unlike the look " << s.look;
    }
  }
}

// A part that changed while its picture was kept: the kept picture is shown again with
// only that part drawn anew, and looks as the view drawn afresh.
TEST_F(KeptPictureWindowTest, APartChangedWhileKeptIsDrawnAgainAlone) {
  lamp_->intensity = 0.5f;
  engine_->StepFrames(ep::StaticLayer::kFirstStillFrames + 3);
  const eptest::WindowShot litBefore = Shot();
  lamp_->intensity = 0;
  engine_->StepFrames(3);
  small_->material().color = {0.9f, 0.1f, 0.1f, 1};
  // It left the picture and joins again once it has stayed so for the full wait.
  engine_->StepFrames(2 * ep::StaticLayer::kStillFrames + 5);
  lamp_->intensity = 0.5f;
  const eptest::WindowShot lit = Shot();
  const ep::RenderStats stats = ep::RenderService::Get().stats();
  EXPECT_EQ(stats.stillRedraws, 1);
  EXPECT_GT(stats.stillRedrawPixels, 0);
  EXPECT_LT(stats.stillRedrawPixels, lit.width * lit.height / 10) << "only around the part";
  EXPECT_GT(eptest::MostApart(lit, litBefore), 40) << "sanity: the part shows its new colour";
  ASSERT_NO_FATAL_FAILURE(DrawAfresh());
  EXPECT_EQ(eptest::MostApart(Shot(), lit), 0);
}

// A part that moves off after standing still a while, and comes back to stand where it
// stood (a pet that reacts to a tap, then stands as before): the picture it left is kept,
// so only its first leave draws anything (around it), and from then on each leave and
// each return shows a kept picture. Every frame looks as the same view drawn afresh.
TEST_F(KeptPictureWindowTest, APartThatMovesOffAndComesBackShowsKeptPictures) {
  lamp_->intensity = 0.5f;
  const ep::Vec3 home = small_->transform().position(), away = home + ep::Vec3(-1, 1.5f, 0);
  redraws_ = 0;
  for (int i = 0; i < ep::StaticLayer::kFirstStillFrames + 3 + ep::StaticLayer::kStillFrames; ++i)
    StepCounting();
  ASSERT_EQ(redraws_, 1) << "the scenery joins the picture, then stays";
  const eptest::WindowShot atHome = Shot();
  struct Step {
    const char* what;
    ep::Vec3 at;
    int frames;  // shown after the move
    int redraws;
  };
  // It waits longer to join after each leave.
  const int wait = ep::StaticLayer::kStillFrames;
  const std::vector<Step> steps = {
      {"off: drawn around it, the picture it left kept", away, 10, 1},
      {"back and still: it joins, the kept picture shows", home, 2 * wait + 5, 0},
      {"off again: the picture without it, kept at its first leave", away, 10, 0},
      {"back again, for its longer wait", home, 4 * wait + 5, 0},
      {"off a third time", away, 10, 0},
  };
  std::vector<eptest::WindowShot> awayShots;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    redraws_ = 0;
    small_->transform().SetPosition(s.at);
    for (int i = 0; i < s.frames; ++i) StepCounting();
    EXPECT_EQ(redraws_, s.redraws);
    const eptest::WindowShot shot = Shot();
    EXPECT_EQ(ep::RenderService::Get().stats().stillRedraws, 0);
    if (s.at == home) {
      EXPECT_EQ(eptest::MostApart(shot, atHome), 0) << "unlike the part at home before it moved";
    } else {
      EXPECT_GT(eptest::MostApart(shot, atHome), 40) << "sanity: the part shows where it went";
      if (!awayShots.empty()) {
        EXPECT_EQ(eptest::MostApart(shot, awayShots.front()), 0) << "unlike the part away before";
      }
      awayShots.push_back(shot);
    }
  }
  ASSERT_NO_FATAL_FAILURE(DrawAfresh());
  EXPECT_EQ(eptest::MostApart(Shot(), awayShots.back()), 0) << "unlike the view drawn afresh";
}

// A light the game switches between two intensities: behind a cover (a scene's entry
// sheet), once the picture is drawn, the picture in the switch's other look is drawn too,
// so the first switch after the cover lifts draws nothing, and looks as drawn afresh. A
// light without a switch, or standing at neither end of it, gets nothing drawn ahead.
TEST_F(KeptPictureWindowTest, ASwitchedLightsOtherLookIsDrawnAheadBehindACover) {
  struct Case {
    const char* what;
    bool switched;
    float before, after;
    int redrawsBehindCover, redrawsAtSwitch;
  };
  const Case cases[] = {
      {"switched on", true, 0, 0.5f, 2, 0},
      {"switched off", true, 0.5f, 0, 2, 0},
      {"a light without a switch", false, 0, 0.5f, 1, 1},
      {"a light at neither end of its switch", true, 0.3f, 0.5f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    ASSERT_TRUE(Open(error)) << error;
    if (c.switched) lamp_->switchIntensities = {{0.5f, 0}};
    lamp_->intensity = c.before;
    ASSERT_NO_FATAL_FAILURE(ShowBehindCover(c.redrawsBehindCover));
    redraws_ = 0;
    lamp_->intensity = c.after;
    const eptest::WindowShot switched = Shot();
    redraws_ += ep::RenderService::Get().stats().stillRedraws;
    EXPECT_EQ(redraws_, c.redrawsAtSwitch);
    ASSERT_NO_FATAL_FAILURE(DrawAfresh());
    EXPECT_EQ(eptest::MostApart(Shot(), switched), 0);
  }
}

// A part that moves off while the switched light's other look is kept: that picture stays
// kept (a copy for the part is not worth the whole picture at the switch), so the switch
// draws only around the part.
TEST_F(KeptPictureWindowTest, APartMovingOffKeepsTheOtherLookDrawnAhead) {
  lamp_->switchIntensities = {{0.5f, 0}};
  lamp_->intensity = 0.5f;
  ASSERT_NO_FATAL_FAILURE(ShowBehindCover(2));
  engine_->StepFrames(ep::StaticLayer::kStillFrames + 5);
  small_->transform().SetPosition(small_->transform().position() + ep::Vec3(-1, 1.5f, 0));
  redraws_ = 0;
  for (int i = 0; i < 10; ++i) StepCounting();
  EXPECT_EQ(redraws_, 1) << "around the part";
  lamp_->intensity = 0;
  const eptest::WindowShot switched = Shot();
  const ep::RenderStats stats = ep::RenderService::Get().stats();
  EXPECT_EQ(stats.stillRedraws, 1);
  EXPECT_LT(stats.stillRedrawPixels, switched.width * switched.height / 10) << "only around it";
  ASSERT_NO_FATAL_FAILURE(DrawAfresh());
  EXPECT_EQ(eptest::MostApart(Shot(), switched), 0);
}

}  // namespace
