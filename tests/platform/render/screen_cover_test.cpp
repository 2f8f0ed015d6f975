// A screen cover in a real window (Xvfb in the test command): its first frame is its
// colour alone, the frames under it draw the scene unseen, and the still picture's drawing
// states are met under it even for scenery that joins the picture only after it lifted.
// Skipped when no window can be opened.
#include <gtest/gtest.h>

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
#include "platform/render/primitives.h"
#include "platform/render/render_service.h"
#include "platform/render/static_layer.h"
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
  render.CoverScreen(kCover);
  int frames = 0;
  for (; frames < 20 && !(frames > 2 && render.readyToShow()); ++frames) {
    box.transform().SetEulerAngles({0, 10.0f * frames, 0});
    engine_->Step();
  }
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

}  // namespace
