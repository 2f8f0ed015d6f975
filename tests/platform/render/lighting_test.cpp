/*
 * Lights are placed in an engine, the lighting is read back from RenderService, and a white
 * surface is shaded with it, so each check is on the brightness of the result. A light changed
 * after one reading shows only in the next call to lighting(), which is why readings are taken
 * again after each change. The engine belongs to the fixture, so lights from one test don't reach
 * the next.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/render/light.h"
#include "platform/render/render_service.h"

namespace {

float Brightness(ep::Vec3 c) {
  return (c.x + c.y + c.z) / 3;
}

// A white surface facing a light that shines straight at it.
float LitWhite(const ep::LightingEnvironment& env) {
  return Brightness(ep::ShadeDiffuse(env, {1, 1, 1}, {0, 1, 0}, {0, 0, 0}));
}

class LightingTest : public ::testing::Test {
 protected:
  ep::Light& AddLight(float intensity) {
    ep::GameObject& o = ep::CreateObject("Room Light");
    o.transform().SetEulerAngles({90, 0, 0});  // shining straight down
    auto& l = o.AddComponent<ep::Light>();
    l.intensity = intensity;
    return l;
  }
  ep::Engine engine;
};

TEST_F(LightingTest, ARoomDarkensWhenItsLightGoesToZero) {
  ep::Light& light = AddLight(0.5f);
  const float on = LitWhite(ep::RenderService::Get().lighting());
  // The light stays enabled at zero, so it still counts as active and the default key light does
  // not step in to brighten the room.
  light.intensity = 0;
  const float off = LitWhite(ep::RenderService::Get().lighting());
  EXPECT_GT(on, 0.8f);
  EXPECT_LT(off, on * 0.15f);
  EXPECT_GT(off, 0.0f);  // never pitch black: the night floor of the ambient stays
}

TEST_F(LightingTest, SwitchedOffOrInactiveLightsDoNotCount) {
  ep::Light& light = AddLight(0.5f);
  const float on = LitWhite(ep::RenderService::Get().lighting());
  AddLight(0).SetEnabled(false);
  EXPECT_FLOAT_EQ(LitWhite(ep::RenderService::Get().lighting()), on);
  light.gameObject().SetActive(false);
  // No active light left: the default key light takes over.
  const auto env = ep::RenderService::Get().lighting();
  EXPECT_EQ(env.sources.size(), 1u);
  EXPECT_GT(LitWhite(env), 0.5f);
}

TEST_F(LightingTest, SurfacesTurnedAwayGetOnlyAmbient) {
  AddLight(0.5f);
  const auto env = ep::RenderService::Get().lighting();
  const ep::Vec3 away = ep::ShadeDiffuse(env, {1, 1, 1}, {0, -1, 0}, {0, 0, 0});
  EXPECT_NEAR(Brightness(away), Brightness(env.ambient), 1e-5f);
  EXPECT_LT(Brightness(away), LitWhite(env) * 0.6f);
}

TEST_F(LightingTest, PointLightsFadeOutAtTheirRange) {
  ep::GameObject& o = ep::CreateObject("Lamp");
  o.transform().SetPosition({0, 2, 0});
  auto& lamp = o.AddComponent<ep::Light>();
  lamp.type = ep::LightType::Point;
  lamp.range = 4;
  const auto env = ep::RenderService::Get().lighting();
  const ep::Vec3 up(0, 1, 0);
  const float near = Brightness(ep::ShadeDiffuse(env, {1, 1, 1}, up, {0, 1, 0}));
  // The lamp hangs at y = 2 with range 4: the near point is 1 away, this one 5, past the range.
  // Both face it, so only distance differs.
  const float far = Brightness(ep::ShadeDiffuse(env, {1, 1, 1}, up, {0, -3, 0}));
  EXPECT_GT(near, far + 0.5f);
  EXPECT_NEAR(far, Brightness(env.ambient), 1e-5f);
}

}  // namespace
