/*
 * Checks text measuring, glyph layout, UTF-8 decoding and the canvas draw list without opening a
 * window. The measuring tests mostly compare one result with another, so they hold no exact glyph
 * widths. The last test records draws into the canvas's shared list and reads them back in call
 * order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/canvas.h"
#include "platform/render/font.h"

namespace {

TEST(TextMeasure, GrowsWithTextAndSize) {
  const ep::Vec2 one = ep::canvas::MeasureText("Coins", 20);
  const ep::Vec2 longer = ep::canvas::MeasureText("Coins: 1250", 20);
  const ep::Vec2 bigger = ep::canvas::MeasureText("Coins", 40);
  EXPECT_GT(one.x, 0);
  EXPECT_GT(longer.x, one.x);
  EXPECT_NEAR(bigger.x, one.x * 2, 0.5f);
  EXPECT_NEAR(bigger.y, one.y * 2, 0.01f);
  EXPECT_FLOAT_EQ(longer.y, one.y);
}

TEST(TextMeasure, UsesRealGlyphWidths) {
  ep::Font* font = ep::Font::Get(ep::FontStyle::Bold);
  ASSERT_NE(font, nullptr) << "DejaVu Sans Bold is installed with the game";
  // If each character had the same width, the two strings would measure alike and the factor of
  // two would fail.
  EXPECT_GT(ep::canvas::MeasureText("WWWW", 20).x, ep::canvas::MeasureText("iiii", 20).x * 2);
  EXPECT_FLOAT_EQ(ep::canvas::MeasureText("", 20).x, 0);
}

TEST(TextMeasure, LinesStackAndTheWidestCounts) {
  const ep::Vec2 one = ep::canvas::MeasureText("Play", 24);
  const ep::Vec2 two = ep::canvas::MeasureText("Play\nagain later", 24);
  // Exactly twice the height: a line break adds one line height and no extra gap.
  EXPECT_FLOAT_EQ(two.y, one.y * 2);
  EXPECT_FLOAT_EQ(two.x, ep::canvas::MeasureText("again later", 24).x);
}

TEST(TextLayout, PlacesOneQuadPerVisibleGlyphInsideTheBox) {
  ep::Font* font = ep::Font::Get(ep::FontStyle::Regular);
  ASSERT_NE(font, nullptr);
  std::vector<ep::GlyphQuad> quads;
  const ep::Vec2 box = font->Layout("Hi there\nok", 30, ep::TextAlign::Right, quads);
  EXPECT_EQ(quads.size(), 9u);  // spaces draw nothing
  // Glyph boxes carry a margin for the soft edge (6 of 48 atlas pixels).
  const float margin = 30.0f * 6 / 48 + 1;
  // The box runs from y = 0 down to -box.y, and the margin comes to 30 * 6 / 48 + 1 = 4.75.
  for (const auto& q : quads) {
    EXPECT_GE(q.min.x, -margin);
    EXPECT_LE(q.max.x, box.x + margin);
    EXPECT_LE(q.max.y, margin);
    EXPECT_GE(q.min.y, -box.y - margin);
  }
  // Right-aligned: the short second line ends where the first does.
  EXPECT_NEAR(quads.back().max.x, quads[6].max.x, 4);
  // Quads follow the text: 0 to 6 are "Hithere", 7 and 8 are "ok". Left-aligned, the "o" would
  // start near the "H".
  EXPECT_GT(quads[7].min.x, quads[0].min.x + 30);
}

TEST(Utf8, DecodesAndReplacesBrokenBytes) {
  EXPECT_EQ(ep::DecodeUtf8("a\xc3\xa9"), (std::vector<uint32_t>{'a', 0xe9}));
  // The literal is split because "\xffb" would read the b as another hex digit.
  EXPECT_EQ(ep::DecodeUtf8("\xff"
                           "b"),
            (std::vector<uint32_t>{'?', 'b'}));
  // A three-byte sequence cut short gives one '?' for each byte present, not one for the whole.
  EXPECT_EQ(ep::DecodeUtf8("\xe2\x82"), (std::vector<uint32_t>{'?', '?'}));
}

TEST(CanvasList, KeepsFillClipAndAlignment) {
  // Starts the list afresh, so the count of three below covers only this test's draws.
  ep::canvas::BeginFrame();
  ep::canvas::DrawSprite("gauge", {0, 0, 100, 10}, {}, 0, 0.4f, ep::FillMethod::Radial360);
  ep::canvas::PushClip({0, 0, 50, 50});
  ep::canvas::PushClip({25, 25, 100, 100});
  ep::canvas::DrawText("clipped", {10, 10}, 12, {}, ep::TextAlign::Right);
  ep::canvas::PopClip();
  ep::canvas::PopClip();
  ep::canvas::DrawSprite("free", {0, 0, 1, 1});
  const auto& list = ep::canvas::DrawList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].fillMethod, ep::FillMethod::Radial360);
  EXPECT_FLOAT_EQ(list[0].fill, 0.4f);
  EXPECT_FALSE(list[0].clipped);
  EXPECT_TRUE(list[1].clipped);
  // Spans 0 to 50 and 25 to 125 overlap from 25 to 50. The text ends at x = 10, outside that clip,
  // yet stays in the list.
  EXPECT_FLOAT_EQ(list[1].clip.x, 25);
  EXPECT_FLOAT_EQ(list[1].clip.width, 25);  // the nested clip is cut to its parent
  EXPECT_EQ(list[1].align, ep::TextAlign::Right);
  EXPECT_FLOAT_EQ(list[1].rect.x + list[1].rect.width, 10);
  EXPECT_FALSE(list[2].clipped);
}

}  // namespace
