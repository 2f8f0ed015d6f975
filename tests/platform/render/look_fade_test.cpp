// A camera's look easing toward another: the same path as easing each value by a share of
// what is left every frame, both values together, ending exactly on the look aimed at once
// what is left cannot be seen; and what the renderer is given to draw it from.
#include "platform/render/look_fade.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/render/camera.h"
#include "platform/render/render_service.h"

namespace {

class LookFadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ep::GameObject& cam = ep::CreateObject("Main Camera");
    camera_ = &cam.AddComponent<ep::Camera>();
    camera_->backgroundColor = {0.2f, 0.4f, 0.8f, 1};
    fade_ = &cam.AddComponent<ep::LookFade>();
    ep::GameObject& sun = ep::CreateObject("Sun");
    sun_ = &sun.AddComponent<ep::Light>();
    sun_->intensity = 0.6f;
  }
  ep::Engine engine_;
  ep::Camera* camera_ = nullptr;
  ep::LookFade* fade_ = nullptr;
  ep::Light* sun_ = nullptr;
};

TEST_F(LookFadeTest, FollowsTheShareOfWhatIsLeftEachFrameAndEndsOnTheLookAimedAt) {
  const ep::Color to{0.6f, 0.3f, 0.1f, 1};
  constexpr float kRate = 1.5f, kDt = 1 / 60.0f;
  fade_->Start(to, {{*sun_, 0.36f}}, kRate);
  ASSERT_TRUE(fade_->active());
  // The same walk, each value on its own, as a sky and sun eased frame by frame.
  float sky = 0.2f, light = 0.6f;
  int frames = 0;
  while (fade_->active() && frames < 2000) {
    fade_->Advance(kDt);
    ++frames;
    sky += (0.6f - sky) * kRate * kDt;
    light += (0.36f - light) * kRate * kDt;
    if (!fade_->active()) break;
    EXPECT_NEAR(camera_->backgroundColor.r, sky, 1e-4f) << "frame " << frames;
    EXPECT_NEAR(sun_->intensity, light, 1e-4f) << "frame " << frames;
    EXPECT_NEAR(fade_->remaining(), std::pow(1 - kRate * kDt, float(frames)), 1e-4f);
  }
  // The most that moves is 0.7 of blue (the sun's 0.24 moves shading by 0.48): it ends in
  // the frame that leaves under half a step of 255 of it.
  const float expected = std::log(0.7f * 510) / -std::log(1 - kRate * kDt);
  EXPECT_NEAR(float(frames), expected, 3);
  EXPECT_FALSE(fade_->active());
  EXPECT_EQ(camera_->backgroundColor.r, to.r);
  EXPECT_EQ(camera_->backgroundColor.g, to.g);
  EXPECT_EQ(camera_->backgroundColor.b, to.b);
  EXPECT_EQ(sun_->intensity, 0.36f);
  EXPECT_GT(std::abs(sky - to.r) + std::abs(light - 0.36f), 0) << "the plain walk never gets there";
}

TEST_F(LookFadeTest, ALookAlreadyShownOrTooCloseToSeeIsTakenAtOnce) {
  struct Case {
    const char* what;
    ep::Color background;
    float intensity;
  };
  const Case cases[] = {
      {"the same look", {0.2f, 0.4f, 0.8f, 1}, 0.6f},
      {"under half a step of colour", {0.2f + 0.4f / 255, 0.4f, 0.8f, 1}, 0.6f},
      {"under half a step of shading", {0.2f, 0.4f, 0.8f, 1}, 0.6f + 0.2f / 255},
  };
  for (const Case& c : cases) {
    camera_->backgroundColor = {0.2f, 0.4f, 0.8f, 1};
    sun_->intensity = 0.6f;
    fade_->Start(c.background, {{*sun_, c.intensity}}, 1.5f);
    EXPECT_FALSE(fade_->active()) << c.what;
    EXPECT_EQ(camera_->backgroundColor.r, c.background.r) << c.what;
    EXPECT_EQ(sun_->intensity, c.intensity) << c.what;
  }
  camera_->backgroundColor = {0.2f, 0.4f, 0.8f, 1};
  fade_->Start({0.2f + 2.0f / 255, 0.4f, 0.8f, 1}, {{*sun_, 0.6f}}, 1.5f);
  EXPECT_TRUE(fade_->active()) << "two steps of colour show";
}

TEST_F(LookFadeTest, StartingAgainLeavesFromTheLookReachedAndKeepsTheFadeItLeft) {
  fade_->Start({1, 1, 1, 1}, {{*sun_, 0.2f}}, 2);
  EXPECT_FALSE(fade_->earlier()) << "nothing was under way";
  for (int i = 0; i < 20; ++i) fade_->Advance(1 / 60.0f);
  const float reached = camera_->backgroundColor.r, lit = sun_->intensity;
  const float left = fade_->remaining();
  ASSERT_GT(left, 0.2f);
  ASSERT_LT(left, 0.8f);
  fade_->Start({0, 0, 0, 1}, {{*sun_, 0.5f}}, 2);
  EXPECT_EQ(fade_->remaining(), 1);
  EXPECT_EQ(fade_->from().background.r, reached);
  EXPECT_EQ(fade_->from().intensities.at(0), lit);
  const auto& earlier = fade_->earlier();
  ASSERT_TRUE(earlier);
  EXPECT_EQ(earlier->remaining, left);
  // Its blend is the look the new fade leaves.
  EXPECT_NEAR(earlier->to.background.r +
                  (earlier->from.background.r - earlier->to.background.r) * earlier->remaining,
              reached, 1e-6f);
  EXPECT_NEAR(earlier->to.intensities.at(0) +
                  (earlier->from.intensities.at(0) - earlier->to.intensities.at(0)) * left,
              lit, 1e-6f);
  EXPECT_EQ(fade_->EarlierIntensityIn(earlier->from, *sun_), 0.6f);
  EXPECT_EQ(fade_->EarlierIntensityIn(earlier->to, *sun_), 0.2f);
  for (int i = 0; i < 600 && fade_->active(); ++i) fade_->Advance(1 / 60.0f);
  EXPECT_FALSE(fade_->active());
  EXPECT_FALSE(fade_->earlier()) << "forgotten once the fade is over";
}

TEST_F(LookFadeTest, TheRendererGetsBothLooksOnlyWhileItRuns) {
  ep::RenderService& render = ep::RenderService::Get();
  EXPECT_FALSE(render.FadeOf(*camera_)) << "none started";
  const ep::LightingEnvironment before = render.lighting();
  fade_->Start({0.9f, 0.9f, 0.9f, 1}, {{*sun_, 0.3f}}, 1.5f);
  fade_->Advance(0.2f);
  const auto still = render.FadeOf(*camera_);
  ASSERT_TRUE(still);
  EXPECT_EQ(still->remaining, fade_->remaining());
  EXPECT_EQ(still->fromBackground.r, 0.2f);
  EXPECT_EQ(still->toBackground.r, 0.9f);
  ASSERT_EQ(still->fromLighting.sources.size(), 1u);
  ASSERT_EQ(still->toLighting.sources.size(), 1u);
  // The look left is the lighting as it was; the one aimed at has the sun at 0.3, its
  // ambient lowered with it.
  EXPECT_EQ(still->fromLighting.sources[0].color, before.sources[0].color);
  EXPECT_EQ(still->fromLighting.ambient, before.ambient);
  EXPECT_NEAR(still->toLighting.sources[0].color.x, 0.3f, 1e-6f);
  EXPECT_LT(still->toLighting.ambient.x, before.ambient.x);
  const float now = render.lighting().sources[0].color.x;
  EXPECT_GT(now, 0.3f);
  EXPECT_LT(now, 0.6f) << "what moves is lit by the look between";
  fade_->SetEnabled(false);
  EXPECT_FALSE(render.FadeOf(*camera_)) << "a disabled fade is drawn as the look is";
}

}  // namespace
