/*
 * Checks the arithmetic that places widgets: canvas to screen and back, a widget's rectangle from
 * its parents, scale, pivot and rotation, its inherited alpha, and its centre as the probes report
 * it. Widgets are queried directly after being set up, without stepping the engine. Where a test
 * leaves the screen at 540 by 960, canvas and screen pixels coincide, so hit points can be read as
 * canvas positions.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/probes.h"
#include "platform/ui/ui_panel.h"
#include "ui_test_rig.h"

namespace ep {
namespace {

using testing::MakeRoot;
using testing::MakeSprite;

// One screen setup with a canvas point and the screen point it must map to; the test runs the pair
// in both directions.
struct ScreenCase {
  int width, height;
  ScreenOrientation orientation;
  Vec2 canvas;
  Vec2 screen;
};

TEST(UiCanvas, TheReferenceCanvasScalesUniformlyAndCentresOnTheScreen) {
  testing::ScreenGuard guard;
  // The scale is the smaller of the two ratios and the spare room is split evenly. At 1280x960 it
  // is min(2.37, 1) = 1, leaving 740 pixels, so canvas x 0 lands at 370. At 540x1200 the spare 240
  // puts 120 below, and 960 becomes 1080.
  for (const ScreenCase& c : std::vector<ScreenCase>{
           {540, 960, ScreenOrientation::Portrait, {270, 480}, {270, 480}},
           {1080, 1920, ScreenOrientation::Portrait, {100, 50}, {200, 100}},
           {1280, 960, ScreenOrientation::Portrait, {0, 0}, {370, 0}},  // pillar-boxed
           {540, 1200, ScreenOrientation::Portrait, {0, 960}, {0, 1080}},
           {1920, 1080, ScreenOrientation::Landscape, {960, 540}, {1920, 1080}}}) {
    Screen::SetOrientation(c.orientation);  // turns the current size, so before the size
    Screen::SetSize(c.width, c.height);
    EXPECT_NEAR(ui::CanvasToScreen(c.canvas).x, c.screen.x, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(ui::CanvasToScreen(c.canvas).y, c.screen.y, 1e-3) << c.width << "x" << c.height;
    const Vec2 back = ui::ScreenToCanvas(c.screen);
    EXPECT_NEAR(back.x, c.canvas.x, 1e-3);
    EXPECT_NEAR(back.y, c.canvas.y, 1e-3);
  }
  Screen::SetOrientation(ScreenOrientation::Landscape);
  EXPECT_EQ(ui::ReferenceSize(), Vec2(960, 540));
}

TEST(Widget, ItsRectangleFollowsParentPositionScalePivotAndSize) {
  Engine engine;
  GameObject& root = MakeRoot();
  root.transform().SetLocalPosition({1000, 1000, 0});  // the root's own place is not used
  GameObject& panel = CreateObject("panel", &root.transform());
  panel.transform().SetLocalPosition({100, 200, 0});
  panel.transform().SetLocalScale({2, 2, 1});
  SpriteWidget& icon = MakeSprite("icon", panel, {10, 20}, {40, 30});
  icon.pivot = {0, 1};  // top-left corner at the position
  // The position is 100 + 2 * 10 = 120 and 200 + 2 * 20 = 240, the size 80 by 60. With the pivot
  // at the top left the rectangle hangs down from 240 to 180.
  const Rect r = icon.CanvasBounds();
  EXPECT_FLOAT_EQ(r.x, 120);
  EXPECT_FLOAT_EQ(r.y, 180);
  EXPECT_FLOAT_EQ(r.width, 80);
  EXPECT_FLOAT_EQ(r.height, 60);
  EXPECT_TRUE(icon.ContainsScreenPoint({121, 239}));
  EXPECT_FALSE(icon.ContainsScreenPoint({119, 239}));
  EXPECT_FALSE(icon.ContainsScreenPoint({121, 241}));
}

TEST(Widget, ARotatedWidgetIsHitOnlyInsideItsTurnedRectangle) {
  Engine engine;
  GameObject& root = MakeRoot();
  SpriteWidget& bar = MakeSprite("bar", root, {200, 200}, {200, 20});
  bar.transform().SetLocalEulerAngles({0, 0, 90});  // now tall and thin
  // Turned about its centre, the bar covers x 190 to 210 and y 100 to 300.
  EXPECT_TRUE(bar.ContainsScreenPoint({200, 290}));
  EXPECT_FALSE(bar.ContainsScreenPoint({290, 200}));
  EXPECT_NEAR(bar.CanvasBounds().height, 200, 1e-3);
}

TEST(Widget, AlphaMultipliesDownTheHierarchy) {
  Engine engine;
  GameObject& root = MakeRoot();
  SpriteWidget& frame = MakeSprite("frame", root, {0, 0}, {10, 10});
  frame.SetAlpha(0.5f);
  SpriteWidget& icon = MakeSprite("icon", frame.gameObject(), {0, 0}, {10, 10});
  icon.SetAlpha(0.5f);
  auto& panel = root.AddComponent<UiPanel>();
  panel.alpha = 0.8f;
  // Own alpha, parent widget and panel multiply: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_FLOAT_EQ(icon.FinalAlpha(), 0.2f);
}

TEST(Widget, ScreenPointProbeGivesTheWidgetCentreInScreenPixels) {
  testing::ScreenGuard guard;
  Screen::SetSize(1080, 1920);
  Engine engine;
  GameObject& root = MakeRoot();
  SpriteWidget& play = MakeSprite("Play", root, {270, 100}, {200, 80});
  play.pivot = {0.5f, 0};  // bottom-centre at the position: centre 40 higher
  std::optional<Vec2> at;
  // A provider that has no answer for the object returns an empty optional, and the first real
  // answer ends the search.
  for (auto& provider : engine.probes().screenPoint)
    if ((at = provider(play.gameObject()))) break;
  ASSERT_TRUE(at);
  EXPECT_FLOAT_EQ(at->x, 540);
  // The centre is at canvas height 100 + 40 = 140, doubled by the screen to 280.
  EXPECT_FLOAT_EQ(at->y, 280);
}

}  // namespace
}  // namespace ep
