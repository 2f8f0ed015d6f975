// The look warmer in a real window (Xvfb in the test command): its worker draws every
// look given with a GL context of its own on a hidden window, and the game's window goes
// on drawing meanwhile and after. Skipped when no window can be opened.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/side_gl_context.h"
#include "platform/core/log.h"
#include "platform/render/look_warm_plan.h"
#include "platform/render/look_warmer.h"
#include "platform/render/render_service.h"
#include "support/window_shot.h"

namespace {

class LookWarmerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ep::logging::SetStderrEnabled(false);
    std::string error;
    engine_ = eptest::EngineInWindow(320, 240, error, &window_);
    if (!engine_) GTEST_SKIP() << error;
    ep::RenderService::Get();  // the window's own context draws from now on
  }
  void TearDown() override {
    engine_.reset();
    ep::logging::SetStderrEnabled(true);
  }
  // Steps frames until the warmer is done (a bound, not a timing: the worker is idle-time).
  void StepUntilFinished(const ep::LookWarmer& warmer) {
    for (int i = 0; i < 2000 && !warmer.finished(); ++i) {
      engine_->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ep::WindowBackend* window_ = nullptr;
  std::unique_ptr<ep::Engine> engine_;
};

TEST_F(LookWarmerWindowTest, TheWorkerDrawsEveryLookAndTheWindowKeepsDrawing) {
  const ep::TextureShape tall{false, true, false, true}, tiled{true, true, true, true};
  const std::vector<ep::MeshLook> looks = {
      {13, false, true, false, false, tall},   // into the window
      {5, true, false, false, true, tiled},    // into the still picture's formats
      {13, false, false, true, false, tiled},  // under the stencil
      {0, false, true, false, true, {}},       // the plain white texture
  };
  ep::LookWarmer warmer;
  warmer.Start(ep::SideGlContext::Create(window_->window(), window_->glContext()), looks);
  ASSERT_TRUE(warmer.started());
  StepUntilFinished(warmer);
  ASSERT_TRUE(warmer.finished());
  // Each look in a fresh program and in the kept one, and a settling draw for each of the
  // kept program's three variants.
  EXPECT_EQ(warmer.drawn(), static_cast<int>(looks.size()) * 2 + 3);
  EXPECT_EQ(warmer.drawn(), static_cast<int>(ep::WarmDraws(looks).size()));
  // The side context left the window's own current on this thread: a frame under a red
  // cover shows red.
  ep::RenderService::Get().CoverScreen(ep::Color{1, 0, 0, 1});
  const eptest::WindowShot shot = eptest::StepAndShoot(*engine_);
  ASSERT_FALSE(shot.rgb.empty());
  const size_t centre = (static_cast<size_t>(shot.height / 2) * shot.width + shot.width / 2) * 3;
  EXPECT_EQ(shot.rgb[centre], 255);
  EXPECT_EQ(shot.rgb[centre + 1], 0);
  EXPECT_EQ(shot.rgb[centre + 2], 0);
}

TEST_F(LookWarmerWindowTest, WithoutAContextNothingIsDrawnAndItIsFinished) {
  ep::LookWarmer warmer;
  warmer.Start(nullptr, {{13, false, true, false, false, {}}});
  EXPECT_FALSE(warmer.started());
  EXPECT_TRUE(warmer.finished());
  EXPECT_EQ(warmer.drawn(), 0);
}

}  // namespace
