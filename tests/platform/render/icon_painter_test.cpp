/*
 * Paints simple shapes on a small canvas and checks single pixels of the finished picture. Shapes
 * are painted first, then Rgba gives the rows from the top, four bytes a pixel, which the tests
 * index by hand or through Alpha. Gradients are checked without a canvas, by asking a paint for
 * its colour at a point.
 */
#include <gtest/gtest.h>

#include "platform/render/icon_painter.h"

namespace {

uint8_t Alpha(const std::vector<uint8_t>& px, int w, int x, int y) {
  return px[(static_cast<size_t>(y) * w + x) * 4 + 3];
}

TEST(IconPainter, CirclesAreSolidInsideClearOutsideAndSoftAtTheEdge) {
  ep::IconPainter p(100, 100);
  p.FillCircle({50, 50}, 30, ep::Color{1, 0, 0, 1});
  const auto px = p.Rgba();
  EXPECT_EQ(Alpha(px, 100, 50, 50), 255);
  EXPECT_EQ(px[(50 * 100 + 50) * 4], 255);
  EXPECT_EQ(Alpha(px, 100, 5, 5), 0);
  // Pixels crossed by the rim are partly covered.
  int partial = 0;
  // This row crosses the rim near x 20 and x 80, hence at least two soft pixels.
  for (int x = 0; x < 100; ++x) {
    const uint8_t a = Alpha(px, 100, x, 50);
    if (a > 0 && a < 255) ++partial;
  }
  EXPECT_GE(partial, 2);
}

TEST(IconPainter, PolygonsFillByWindingAndStrokesFollowTheLine) {
  ep::IconPainter p(100, 100);
  p.FillPolygon(ep::IconPainter::Star({50, 50}, 40, 18), ep::Color{1, 1, 0, 1});
  p.StrokeLine({10, 95}, {90, 95}, 4, ep::Color{0, 0, 1, 1});
  const auto px = p.Rgba();
  EXPECT_EQ(Alpha(px, 100, 50, 50), 255);  // centre
  EXPECT_EQ(Alpha(px, 100, 50, 14), 255);  // the top point
  EXPECT_EQ(Alpha(px, 100, 20, 20), 0);    // between two points
  EXPECT_EQ(Alpha(px, 100, 50, 95), 255);
  EXPECT_EQ(px[(95 * 100 + 50) * 4 + 2], 255);
  // The stroke, 4 wide, covers y 93 to 97 only.
  EXPECT_EQ(Alpha(px, 100, 50, 88), 0);
}

TEST(IconPainter, GradientsRunBetweenTheirEnds) {
  const ep::Paint linear = ep::Paint::Linear({0, 0}, {1, 0, 0, 1}, {0, 100}, {0, 0, 1, 1});
  EXPECT_FLOAT_EQ(linear.At({30, 0}).r, 1);
  EXPECT_FLOAT_EQ(linear.At({0, 50}).r, 0.5f);
  // Past its end the gradient keeps the end colour.
  EXPECT_FLOAT_EQ(linear.At({0, 200}).b, 1);
  const ep::Paint radial = ep::Paint::Radial({0, 0}, 10, {1, 1, 1, 1}, {1, 1, 1, 0});
  EXPECT_FLOAT_EQ(radial.At({5, 0}).a, 0.5f);
}

TEST(IconPainter, CoversPaintOverWithStraightAlphaOut) {
  ep::IconPainter p(10, 10, 10);
  p.Clear({0, 0, 1, 0.5f});
  p.FillRoundedRect({0, 0}, {10, 10}, 0, ep::Color{1, 0, 0, 0.5f});
  const auto px = p.Rgba();
  // 50 % red over 50 % blue: alpha 0.75, colour two thirds red.
  EXPECT_NEAR(px[3], 191, 1);
  // Colour is divided by alpha: red 0.5 / 0.75 gives 170, blue 0.25 / 0.75 gives 85.
  EXPECT_NEAR(px[0], 170, 1);
  EXPECT_NEAR(px[2], 85, 1);
}

}  // namespace
