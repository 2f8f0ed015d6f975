// The letterbox fit and the window-to-game pointer mapping, over window shapes the game
// was not laid out for.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/letterbox.h"

namespace ep {
namespace {

// The expected box is x, y, width, height in window pixels. For the 1000 x 1000 window the height
// limits the scale to 1000 / 960, the width becomes 562.5, rounded to 563, and the bars share the
// remaining 437 pixels, with x rounded down to 218.
struct FitCase {
  const char* what;
  int windowW, windowH, gameW, gameH;
  Letterbox expected;
};

TEST(Letterbox, FitsTheGamesAspectCentred) {
  const std::vector<FitCase> cases = {
      {"same size", 540, 960, 540, 960, {0, 0, 540, 960}},
      {"twice the size", 1080, 1920, 540, 960, {0, 0, 1080, 1920}},
      {"square window, portrait game", 1000, 1000, 540, 960, {218, 0, 563, 1000}},
      {"landscape window, portrait game", 1920, 1080, 540, 960, {656, 0, 608, 1080}},
      {"tall window, portrait game", 540, 1500, 540, 960, {0, 270, 540, 960}},
      {"portrait window, landscape game", 600, 1000, 960, 540, {0, 331, 600, 338}},
      {"tiny window", 120, 120, 540, 960, {26, 0, 68, 120}},
      {"one pixel", 1, 1, 540, 960, {0, 0, 1, 1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitLetterbox(c.windowW, c.windowH, c.gameW, c.gameH), c.expected) << c.what;
}

// Window points count y down from the top, game points count y up from the bottom: in the native
// window y = 660 becomes 960 - 660 = 300.
struct MapCase {
  const char* what;
  int windowW, windowH;
  Vec2 windowPoint, game;
};

// Points over the bars are not clamped to the picture. In the tall window the picture ends at 270
// + 960 = 1230, so y = 1400 maps to 1230 - 1400 = -170.
TEST(Letterbox, WindowPointsMapThroughTheBars) {
  const int gameW = 540, gameH = 960;
  const std::vector<MapCase> cases = {
      {"native: top-left", 540, 960, {0, 0}, {0, 960}},
      {"native: a button", 540, 960, {270, 660}, {270, 300}},
      {"square: picture's bottom-left", 1000, 1000, {218, 1000}, {0, 0}},
      {"square: picture's top-right", 1000, 1000, {781, 0}, {540, 960}},
      {"square: centre", 1000, 1000, {499.5f, 500}, {270, 480}},
      {"square: left bar", 1000, 1000, {100, 500}, {-113.0f, 480}},
      {"landscape: centre", 1920, 1080, {960, 540}, {270, 480}},
      {"landscape: right bar", 1920, 1080, {1800, 540}, {1016.05f, 480}},
      {"tall: below the picture", 540, 1500, {270, 1400}, {270, -170}},
      {"tall: a button", 540, 1500, {270, 930}, {270, 300}},
      {"tiny: centre", 120, 120, {60, 60}, {270, 480}},
  };
  for (const auto& c : cases) {
    const Letterbox box = FitLetterbox(c.windowW, c.windowH, gameW, gameH);
    const Vec2 got = WindowToGame(box, c.windowH, c.windowPoint, gameW, gameH);
    // One game unit of slack absorbs the rounding of the box to whole pixels, such as 563 for
    // 562.5.
    EXPECT_NEAR(got.x, c.game.x, 1.0f) << c.what;
    EXPECT_NEAR(got.y, c.game.y, 1.0f) << c.what;
  }
}

}  // namespace
}  // namespace ep
