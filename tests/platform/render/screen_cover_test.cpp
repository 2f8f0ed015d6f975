// A screen cover in a real window (Xvfb in the test command): its first frame is its
// colour alone, the frames under it draw the scene unseen, and the still picture's drawing
// states are met under it even for scenery that joins the picture only after it lifted; so
// are the states of parts a scene shows only later (particles, world text, a filled gauge,
// moving plain meshes under a point light).
// Skipped when no window can be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/draw_state_log.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/render_service.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/static_layer.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/sprite_widget.h"
#include "platform/ui/ui_root.h"
#include "support/window_shot.h"

// (SDL's D-Bus connection is left to the process exit; window_render_test.cpp tells the
// leak checker so for this whole binary.)

namespace {

constexpr ep::Color kCover{1.0f, 0.6f, 0.2f, 1};

class ScreenCoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
    std::string error;
    engine_ = eptest::EngineInWindow(540, 960, error);
    if (!engine_) GTEST_SKIP() << error;
    ASSERT_TRUE(ep::RenderService::Get().drawing());
    ep::GameObject& cam = ep::CreateObject("Main Camera");
    cam.SetTag(ep::Camera::kMainTag);
    cam.AddComponent<ep::Camera>().backgroundColor = {0, 0, 0, 1};
    cam.transform().SetPosition({0, 0, -10});
    ep::CreateObject("Light").AddComponent<ep::Light>().intensity = 0.8f;
  }
  void TearDown() override { engine_.reset(); }
  // The colours of the next frame, as the window shows it.
  std::vector<uint32_t> NextFrameColours() {
    return eptest::DistinctColours(eptest::StepAndShoot(*engine_));
  }

  // Covers the screen and steps, turning `part` by `degreesPerFrame` each frame so it never
  // joins the still picture, until the renderer is ready to show (at most 20 frames).
  void TurnUnderTheCoverUntilReady(ep::GameObject& part, float degreesPerFrame) {
    ep::RenderService& render = ep::RenderService::Get();
    render.CoverScreen(kCover);
    for (int frames = 0; frames < 20 && !(frames > 2 && render.readyToShow()); ++frames) {
      part.transform().SetEulerAngles({0, degreesPerFrame * frames, 0});
      engine_->Step();
    }
  }

  std::unique_ptr<ep::Engine> engine_;
};

TEST_F(ScreenCoverTest, CoveredFramesShowTheColourAloneAndTheSceneOnceLifted) {
  ep::CreatePrimitive(ep::PrimitiveType::Sphere).transform().SetLocalScale({4, 4, 4});
  ep::RenderService& render = ep::RenderService::Get();
  render.CoverScreen(kCover);
  const uint32_t cover = 0xff9933;
  EXPECT_EQ(NextFrameColours(), std::vector<uint32_t>{cover}) << "the colour alone";
  EXPECT_FALSE(render.readyToShow()) << "the first covered frame drew no scene";
  EXPECT_EQ(NextFrameColours(), std::vector<uint32_t>{cover}) << "the scene drawn under it";
  EXPECT_GT(render.stats().drawCalls, 0);
  render.CoverScreen(std::nullopt);
  EXPECT_GT(NextFrameColours().size(), 10u) << "the lit ball shows";
}

TEST_F(ScreenCoverTest, StillPictureStatesAreMetUnderTheCoverForSceneryThatJoinsLater) {
  // A box that moves while the cover is up, so it can join the still picture only later.
  ep::GameObject& box = ep::CreatePrimitive(ep::PrimitiveType::Cube, "Box");
  box.transform().SetLocalScale({3, 3, 3});
  ep::RenderService& render = ep::RenderService::Get();
  TurnUnderTheCoverUntilReady(box, 10.0f);
  ASSERT_TRUE(render.readyToShow()) << "a changing box does not hold the cover up";
  render.CoverScreen(std::nullopt);
  const uint64_t lifted = ep::Time::frameSerial();
  int redraws = 0;
  for (int i = 0; i < 3 * ep::StaticLayer::kStillFrames; ++i) {
    engine_->Step();
    redraws += render.stats().stillRedraws;
  }
  ASSERT_GT(redraws, 0) << "the box joined the still picture after the cover";
  const ep::DrawStateLog* log = render.drawStates();
  ASSERT_NE(log, nullptr);
  int offscreen = 0;
  for (const auto& [state, frame] : log->firstUses()) {
    offscreen += state.offscreen;
    EXPECT_LE(frame, lifted) << "program " << state.program << " off-screen " << state.offscreen
                             << " first met after the cover";
  }
  EXPECT_GT(offscreen, 0);
}

TEST_F(ScreenCoverTest, PartsShownOnDemandFindTheirStatesMetUnderTheCover) {
  // A scene of one lit ball in the sun, turning, so that every part stays out of the
  // still picture; the atlas holds a sprite, as a game's would.
  ep::SpriteAtlas::Get().Register("cover-test-dot", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 200));
  ep::GameObject& ball = ep::CreatePrimitive(ep::PrimitiveType::Sphere);
  ball.transform().SetLocalScale({2, 2, 2});
  ep::RenderService& render = ep::RenderService::Get();
  TurnUnderTheCoverUntilReady(ball, 12.0f);
  ASSERT_TRUE(render.readyToShow());
  render.CoverScreen(std::nullopt);
  const uint64_t lifted = ep::Time::frameSerial();
  engine_->Step();

  // Then, in view: a burst of particles, labels in both styles, a gauge part filled, and
  // plain and shiny parts under a point light, as a carousel's stage lights its pet.
  ep::GameObject& burst = ep::CreateObject("Burst");
  auto& particles = burst.AddComponent<ep::ParticleSystem>();
  particles.texture = "cover-test-dot";
  particles.rateOverTime = 200;
  for (const ep::FontStyle style : {ep::FontStyle::Regular, ep::FontStyle::Bold}) {
    ep::GameObject& label = ep::CreateObject("Label");
    label.transform().SetPosition({style == ep::FontStyle::Bold ? 1.5f : -1.5f, 2, -1});
    label.AddComponent<ep::TextMesh>("12").fontStyle = style;
  }
  ep::GameObject& ui = ep::CreateObject("UI Root");
  ui.AddComponent<ep::UiRoot>();
  ep::GameObject& gauge = ep::CreateObject("Gauge", &ui.transform());
  gauge.transform().SetLocalPosition({270, 200, 0});
  auto& fill = gauge.AddComponent<ep::SpriteWidget>();
  fill.spriteName = "cover-test-dot";
  fill.size = {200, 40};
  fill.fillAmount = 0.4f;
  auto& lamp = ep::CreateObject("Lamp").AddComponent<ep::Light>();
  lamp.type = ep::LightType::Point;
  lamp.transform().SetPosition({0, 2, -4});
  ep::GameObject& lit = ep::CreatePrimitive(ep::PrimitiveType::Cube, "Lit");
  lit.transform().SetPosition({-2, -2, 0});
  ep::GameObject& shiny = ep::CreatePrimitive(ep::PrimitiveType::Cube, "Shiny");
  shiny.transform().SetPosition({0, -2, 0});
  shiny.GetComponent<ep::MeshRenderer>()->material().shininess = 0.5f;
  ep::GameObject& flat = ep::CreatePrimitive(ep::PrimitiveType::Cube, "Flat");
  flat.transform().SetPosition({2, -2, 0});
  flat.GetComponent<ep::MeshRenderer>()->SetSharedMaterial(
      std::make_shared<ep::Material>("Unlit/Color"));
  int particlesDrawn = 0;
  for (int i = 0; i < 10; ++i) {
    // Turning, as a pet on show does, so they stay out of the still picture.
    for (ep::GameObject* part : {&ball, &lit, &shiny, &flat})
      part->transform().SetEulerAngles({0, 12.0f * i, 0});
    engine_->Step();
    particlesDrawn = std::max(particlesDrawn, render.stats().particles);
  }
  ASSERT_GT(particlesDrawn, 0) << "the burst was drawn";

  const ep::DrawStateLog* log = render.drawStates();
  ASSERT_NE(log, nullptr);
  for (const auto& [state, frame] : log->firstUses())
    EXPECT_LE(frame, lifted) << "program " << state.program << " blend " << state.blend
                             << " depth writes " << state.depthWrite << " texture " << state.texture
                             << " off-screen " << state.offscreen << " first met in frame " << frame
                             << ", after the cover lifted in frame " << lifted;
}

}  // namespace
