// Canvas items that cannot change a pixel are left out of the frame; everything that may
// show, however little, stays.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/canvas_cull.h"

namespace {

// The slack widens the clip but not the screen: a sprite that only touches the left edge is
// expected to be dropped, while one 0.5 outside its clip is kept.
constexpr float kW = 540, kH = 960, kSlack = 1;

ep::CanvasItem SpriteAt(ep::Rect rect) {
  ep::CanvasItem item;
  item.kind = ep::CanvasItem::Kind::Sprite;
  item.name = "button";
  item.rect = rect;
  item.color = {1, 1, 1, 1};
  return item;
}

struct CullCase {
  std::string name;
  ep::CanvasItem item;
  bool shows;
};

// Takes the item by value, so the change is made to a copy and kButton stays as it is for the
// other cases.
ep::CanvasItem With(ep::CanvasItem item, auto change) {
  change(item);
  return item;
}

// Covers 100 to 180 on both axes, well on screen; most cases alter one property of it, so that
// property alone decides the answer.
const ep::CanvasItem kButton = SpriteAt({100, 100, 80, 80});

class CanvasItemShows : public ::testing::TestWithParam<CullCase> {};

TEST_P(CanvasItemShows, OnlyWhenItCanChangeAPixel) {
  // The ep:: is needed: inside the test the bare name means the fixture class, not the function.
  EXPECT_EQ(ep::CanvasItemShows(GetParam().item, kW, kH, kSlack), GetParam().shows);
}

// A rect is x, y, width, height with y growing upwards from the bottom edge. A negative width
// extends to the left, so the mirrored case covers the same area as kButton. Rotation is about the
// centre: an 80 square turned by 45 degrees reaches 56.6 to each side, so with its centre at -55
// it enters the screen by 1.6, and with its centre at -80 it stays 23.4 away.
INSTANTIATE_TEST_SUITE_P(
    Items, CanvasItemShows,
    ::testing::Values(
        CullCase{"OnScreen", kButton, true},
        CullCase{"AlphaZero", With(kButton, [](auto& i) { i.color.a = 0; }), false},
        CullCase{"TinyAlpha", With(kButton, [](auto& i) { i.color.a = 0.002f; }), true},
        CullCase{"BlackButOpaque",
                 With(kButton,
                      [](auto& i) {
                        // Black still paints over what lies behind it; alpha decides, not the
                        // colour.
                        i.color = {0, 0, 0, 1};
                      }),
                 true},
        CullCase{"NothingFilled", With(kButton, [](auto& i) { i.fill = 0; }), false},
        CullCase{"LittleFilled", With(kButton, [](auto& i) { i.fill = 0.01f; }), true},
        CullCase{"LeftOfTheScreen", SpriteAt({-100, 100, 80, 80}), false},
        CullCase{"TouchingTheLeftEdge", SpriteAt({-80, 100, 80, 80}), false},
        CullCase{"PartlyOffTheLeft", SpriteAt({-79, 100, 80, 80}), true},
        CullCase{"AboveTheScreen", SpriteAt({100, 960, 80, 80}), false},
        CullCase{"PartlyOffTheTop", SpriteAt({100, 900, 80, 80}), true},
        CullCase{"CoversTheWholeScreen", SpriteAt({-430, -220, 1400, 1400}), true},
        CullCase{"MirroredOnScreen", SpriteAt({180, 100, -80, 80}), true},
        // Off the left edge, but turned 45 degrees a corner reaches in.
        CullCase{"TurnedIntoTheScreen",
                 With(SpriteAt({-95, 100, 80, 80}), [](auto& i) { i.rotation = 45; }), true},
        CullCase{"TurnedStillOff",
                 With(SpriteAt({-120, 100, 80, 80}), [](auto& i) { i.rotation = 45; }), false},
        CullCase{"InsideItsClip",
                 With(kButton,
                      [](auto& i) {
                        i.clipped = true;
                        i.clip = {0, 0, 300, 300};
                      }),
                 true},
        CullCase{"PartlyClipped",
                 With(kButton,
                      [](auto& i) {
                        i.clipped = true;
                        // Leaves the part from 150 to 180 on both axes, which is enough to keep
                        // the whole item.
                        i.clip = {150, 150, 300, 300};
                      }),
                 true},
        CullCase{"WhollyOutsideItsClip",
                 With(kButton,
                      [](auto& i) {
                        i.clipped = true;
                        // The gap from 180 to 300 is far beyond the slack of 1.
                        i.clip = {300, 0, 200, 960};
                      }),
                 false},
        // Within a window pixel of the clip: the drawn clip is rounded out, so it may show.
        CullCase{"JustOutsideItsClip",
                 With(kButton,
                      [](auto& i) {
                        i.clipped = true;
                        // The gap of 0.5 is less than the slack of 1; a strict comparison would
                        // drop an item that may still colour the edge pixels.
                        i.clip = {180.5f, 0, 200, 960};
                      }),
                 true},
        CullCase{"EmptyClip",
                 With(kButton,
                      [](auto& i) {
                        i.clipped = true;
                        // No area to draw in, and also 220 away from the button's right edge.
                        i.clip = {400, 400, 0, 0};
                      }),
                 false},
        CullCase{"EmptyText",
                 With(kButton,
                      [](auto& i) {
                        i.kind = ep::CanvasItem::Kind::Text;
                        i.name.clear();
                        // The size and the place are those of a visible text, so the missing
                        // characters alone make the answer false.
                        i.textSize = 30;
                      }),
                 false},
        // Glyphs may reach past the measured box: a text just off screen by less than its
        // size is kept, one further off is not.
        CullCase{"TextJustBelowTheScreen",
                 With(SpriteAt({100, -40, 200, 36}),
                      [](auto& i) {
                        i.kind = ep::CanvasItem::Kind::Text;
                        i.name = "Hello";
                        // The box ends at -40 + 36 = -4, and a gap of 4 is less than the text size
                        // of 30.
                        i.textSize = 30;
                      }),
                 true},
        CullCase{"TextFarBelowTheScreen",
                 With(SpriteAt({100, -80, 200, 36}),
                      [](auto& i) {
                        i.kind = ep::CanvasItem::Kind::Text;
                        i.name = "Hello";
                        // The box ends at -44, further from the screen than the text size of 30.
                        i.textSize = 30;
                      }),
                 false}),
    [](const ::testing::TestParamInfo<CullCase>& info) { return info.param.name; });

}  // namespace
