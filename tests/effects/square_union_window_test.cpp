// The small-shape transition's squares drawn as one mesh of their union, in a real window
// (Xvfb in the test command): every frame must show exactly the pixels the squares drawn
// one by one show. Skipped when no window can be opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/small_shape_transition.h"
#include "platform/core/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/primitives.h"
#include "platform/render/render_service.h"
#include "platform/render/renderer.h"
#include "support/window_shot.h"

namespace {

using echopet::FadeDirection;
using echopet::SmallShapeTransition;

std::shared_ptr<ep::Texture> Plain(int side, std::vector<uint8_t> texel) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < side * side; ++i) rgba.insert(rgba.end(), texel.begin(), texel.end());
  return std::make_shared<ep::Texture>(side, side, rgba);
}

class SquareUnionWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ep::Screen::SetOrientation(ep::ScreenOrientation::Portrait);
    std::string error;
    engine_ = eptest::EngineInWindow(540, 960, error);
    if (!engine_) GTEST_SKIP() << error;
    ep::GameObject& cam = ep::CreateObject("Main Camera");
    cam.SetTag(ep::Camera::kMainTag);
    auto& camera = cam.AddComponent<ep::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 11;  // as the entry transitions' camera
    camera.backgroundColor = {0.1f, 0.2f, 0.4f, 1};
    cam.transform().SetPosition({0, 0, -10});
    // A sun at a slant, so the squares take light that is not plain white.
    ep::GameObject& sun = ep::CreateObject("Sun");
    sun.transform().SetEulerAngles({30, -20, 0});
    sun.AddComponent<ep::Light>().intensity = 0.45f;
  }
  void TearDown() override { engine_.reset(); }

  SmallShapeTransition& Start(FadeDirection direction, std::shared_ptr<ep::Texture> texture) {
    ep::GameObject& o = ep::CreateObject("Transition");
    o.SetActive(false);
    auto& t = o.AddComponent<SmallShapeTransition>();
    t.TimeLimit = 0.8f;
    t.FadeType = direction;
    t.fadeTexture = std::move(texture);
    o.SetActive(true);
    return t;
  }
  static ep::MeshRenderer* Union(SmallShapeTransition& t) {
    for (int i = 0; i < t.transform().childCount(); ++i) {
      ep::GameObject& child = t.transform().GetChild(i).gameObject();
      if (child.name() == "squareUnion") return child.GetComponent<ep::MeshRenderer>();
    }
    return nullptr;
  }
  // The frame as drawn now, with the union or with each square's own renderer.
  eptest::WindowShot Shot(SmallShapeTransition& t, bool asUnion, int& drawCalls) {
    if (ep::MeshRenderer* u = Union(t)) u->SetEnabled(asUnion);
    for (const ep::ObjectRef& square : t.squares())
      square->GetComponent<ep::MeshRenderer>()->SetEnabled(!asUnion);
    eptest::WindowShot shot = eptest::StepAndShoot(*engine_);
    drawCalls = ep::RenderService::Get().stats().drawCalls;
    return shot;
  }

  std::unique_ptr<ep::Engine> engine_;
};

TEST_F(SquareUnionWindowTest, TheUnionShowsExactlyWhatTheSquaresShowAsTheyShrinkAndGrow) {
  // Frame by frame while they shrink from six deep, through touching, to gaps and nothing,
  // and for a while as they grow from nothing.
  int overlapping = 0, apart = 0, compared = 0;
  for (const FadeDirection direction : {FadeDirection::FADE_IN, FadeDirection::FADE_OUT}) {
    auto& t = Start(direction, Plain(64, {255, 237, 198, 255}));
    ASSERT_NE(Union(t), nullptr) << "a texture of one colour is drawn as the union";
    const ep::ObjectRef transition = t.gameObject();
    for (int step = 0; step < (direction == FadeDirection::FADE_IN ? 1000 : 12); ++step) {
      t.SetEnabled(false);  // the scale holds while the two are compared
      SCOPED_TRACE(testing::Message() << "scale " << t.scale());
      int unionDraws = 0, squareDraws = 0;
      const eptest::WindowShot united = Shot(t, true, unionDraws);
      const eptest::WindowShot separate = Shot(t, false, squareDraws);
      ASSERT_GT(united.width, 0);
      ASSERT_EQ(united.rgb.size(), separate.rgb.size());
      size_t differing = 0, sheet = 0;
      for (size_t i = 0; i + 2 < united.rgb.size(); i += 3) {
        differing += united.rgb[i] != separate.rgb[i] || united.rgb[i + 1] != separate.rgb[i + 1] ||
                     united.rgb[i + 2] != separate.rgb[i + 2];
        sheet += separate.rgb[i] > 200;  // the sheet, not the dark blue background
      }
      ASSERT_EQ(differing, 0u) << "of " << united.rgb.size() / 3 << " pixels";
      if (t.scale() > 0) {
        EXPECT_GT(sheet, 0u) << "some of the sheet shows";
      }
      EXPECT_EQ(unionDraws, t.scale() > 0 ? 1 : 0) << "one draw for all the squares";
      EXPECT_GT(squareDraws, 100);
      ++compared;
      overlapping += t.scale() > 2;
      apart += t.scale() > 0 && t.scale() < 2;
      // One frame of the transition's own time, then the next comparison.
      if (ep::MeshRenderer* u = Union(t)) u->SetEnabled(true);
      t.SetEnabled(true);
      engine_->Step();
      if (!transition.get()) break;  // its time is up: it went, with its squares
    }
    if (transition.get()) ep::Destroy(t.gameObject());
    engine_->Step();
  }
  EXPECT_GT(compared, 3);
  EXPECT_GE(overlapping, 1) << "the frames met squares that overlap";
  EXPECT_GE(apart, 1) << "and squares with gaps between them";
}

TEST_F(SquareUnionWindowTest, SquaresOfAPictureWithDetailAreDrawnOneByOne) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 16; ++i)
    rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 16), 128, 64, 255});
  auto& t = Start(FadeDirection::FADE_IN, std::make_shared<ep::Texture>(4, 4, rgba));
  EXPECT_EQ(Union(t), nullptr) << "each square shows the whole picture: no union";
  ASSERT_EQ(t.squares().size(), 144u);
  engine_->Step();
  for (const ep::ObjectRef& square : t.squares())
    EXPECT_TRUE(square->GetComponent<ep::MeshRenderer>()->isVisible());
  EXPECT_GE(ep::RenderService::Get().stats().drawCalls, 144);
}

}  // namespace
