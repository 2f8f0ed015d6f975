// The drawing is handed to a software rasterizer every few thousand triangles, and once
// more before the canvas when anything is left; never on hardware.
#include "platform/render/flush_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ep {
namespace {

constexpr int kEvery = FlushPoints::kTrianglesPerFlush;

struct FlushCase {
  const char* what;
  bool software;
  std::vector<int> draws;  // triangles of each draw
  std::string dueAfter;    // per draw: 'f' a hand-over is due, '.' not
  bool pendingAtEnd;       // something is left to hand over before the canvas
};

TEST(FlushPoints, HandsOverEveryFewThousandTriangles) {
  const std::vector<FlushCase> cases = {
      {"nothing drawn", true, {}, "", false},
      {"small draws add up", true, {kEvery / 2, kEvery / 2 - 1, 1, 3}, "..f.", true},
      {"one large draw", true, {kEvery * 3}, "f", false},
      {"large then small", true, {kEvery + 10, 10, kEvery - 10}, "f.f", false},
      {"empty draws do not count", true, {0, 0, kEvery - 1, 0}, "....", true},
      {"on hardware never", false, {kEvery * 2, kEvery, 5}, "...", false},
  };
  for (const FlushCase& c : cases) {
    FlushPoints points(c.software);
    std::string due;
    for (int triangles : c.draws) due += points.Drawn(triangles) ? 'f' : '.';
    EXPECT_EQ(due, c.dueAfter) << c.what;
    EXPECT_EQ(points.Pending(), c.pendingAtEnd) << c.what;
    EXPECT_FALSE(points.Pending()) << c.what << ": handed over once only";
  }
}

TEST(FlushPoints, CountingStartsAfreshAfterAHandOver) {
  FlushPoints points(true);
  EXPECT_FALSE(points.Drawn(kEvery - 1));
  EXPECT_TRUE(points.Pending());
  EXPECT_FALSE(points.Drawn(kEvery - 1)) << "the earlier triangles were handed over";
  EXPECT_TRUE(points.Drawn(1));
}

}  // namespace
}  // namespace ep
