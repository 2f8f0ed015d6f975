// When a see-through mesh may sit in the still picture: what moves must lie in front of
// it or beside it on screen, and see-through things drawn before it must not overlap it.
#include "platform/render/still_order.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace ep {
namespace {

Bounds Box(Vec3 lo, Vec3 hi) {
  return Bounds::FromMinMax(lo, hi);
}

// A camera above and in front of a floor, looking down at it (left-handed: +z into the
// picture).
struct View {
  Vec3 eye{0, 5, -10};
  Mat4 viewProj = glm::perspectiveLH_NO(glm::radians(60.0f), 0.5625f, 0.3f, 100.0f) *
                  glm::lookAtLH(Vec3(0, 5, -10), Vec3(0, 0, 0), Vec3(0, 1, 0));
};

const Bounds kRug = Box({-2, 0, -1}, {2, 0.01f, 1});   // flat on the floor
const Bounds kPoster = Box({-1, 2, 4.9f}, {1, 4, 5});  // on the back wall
const Bounds kPetOnRug = Box({-0.5f, 0.02f, -0.3f}, {0.5f, 2, 0.3f});
const Bounds kUnderTheRug = Box({-0.5f, -0.5f, -0.3f}, {0.5f, -0.1f, 0.3f});
const Bounds kBehindThePoster = Box({-0.5f, 2.5f, 5.2f}, {0.5f, 3.5f, 5.6f});
const Bounds kFarAside = Box({30, 0, 20}, {31, 1, 21});  // off to the side of the picture

TEST(NearerAllOver, NeedsAFacePlaneWithTheEyeAndTheBoxOutside) {
  const View v;
  EXPECT_TRUE(NearerAllOver(kPetOnRug, kRug, v.eye));
  EXPECT_FALSE(NearerAllOver(kUnderTheRug, kRug, v.eye));
  EXPECT_TRUE(NearerAllOver(kPetOnRug, kPoster, v.eye));
  EXPECT_FALSE(NearerAllOver(kBehindThePoster, kPoster, v.eye));
  // Just above the rug counts as in front; reaching into it does not.
  EXPECT_TRUE(NearerAllOver(Box({0, 0.011f, 0}, {1, 1, 1}), kRug, v.eye));
  EXPECT_FALSE(NearerAllOver(Box({0, 0.005f, 0}, {1, 1, 1}), kRug, v.eye));
  // The eye below the floor sees the rug from beneath: the pet is then behind it.
  EXPECT_FALSE(NearerAllOver(kPetOnRug, kRug, {0, -3, -10}));
}

TEST(MayOverlapOnScreen, SeparateOutlinesAndBoxesBehindTheCamera) {
  const View v;
  EXPECT_TRUE(MayOverlapOnScreen(kPetOnRug, kRug, v.viewProj));
  EXPECT_FALSE(MayOverlapOnScreen(kFarAside, kRug, v.viewProj));
  EXPECT_FALSE(MayOverlapOnScreen(Box({-2, 0, -1}, {-1.5f, 0.5f, -0.8f}),
                                  Box({1.5f, 0, -1}, {2, 0.5f, -0.8f}), v.viewProj));
  // Reaching behind the camera: its outline cannot be told, so it may overlap.
  EXPECT_TRUE(MayOverlapOnScreen(Box({30, 0, -20}, {31, 1, 21}), kRug, v.viewProj));
}

// The pixels a box may cover hold every corner's pixel, and no more than a small margin
// around them; boxes reaching behind the camera take the whole picture.
TEST(PixelsOnScreen, HoldsTheCornersWithinAMargin) {
  const View v;
  constexpr int kW = 540, kH = 960;
  for (const Bounds& b : {kRug, kPoster, kPetOnRug}) {
    const PixelArea area = PixelsOnScreen(b, v.viewProj, kW, kH);
    ASSERT_FALSE(area.empty());
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p = b.center + b.extents * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1,
                                                 corner & 4 ? 1 : -1);
      const Vec4 clip = v.viewProj * Vec4(p, 1);
      const float px[2] = {(clip.x / clip.w + 1) * 0.5f * kW, (clip.y / clip.w + 1) * 0.5f * kH};
      for (int k = 0; k < 2; ++k) {
        lo[k] = std::min(lo[k], px[k]);
        hi[k] = std::max(hi[k], px[k]);
      }
    }
    EXPECT_LE(area.x0, std::max(0.0f, lo[0] - 1));
    EXPECT_LE(area.y0, std::max(0.0f, lo[1] - 1));
    EXPECT_GE(area.x1, std::min(float(kW), hi[0] + 1));
    EXPECT_GE(area.y1, std::min(float(kH), hi[1] + 1));
    EXPECT_GE(area.x0, lo[0] - 4);
    EXPECT_LE(area.x1, hi[0] + 5);
  }
  const PixelArea behind = PixelsOnScreen(Box({30, 0, -20}, {31, 1, 21}), v.viewProj, kW, kH);
  EXPECT_EQ(behind.pixels(), kW * kH);
  EXPECT_TRUE(PixelsOnScreen(kFarAside, v.viewProj, kW, kH).empty()) << "beside the picture";
}

TEST(PixelArea, JoinedHoldsBothAndIgnoresEmpty) {
  const PixelArea a{10, 20, 30, 40}, b{25, 5, 60, 35}, none{};
  const PixelArea both = a.Joined(b);
  EXPECT_EQ(both.x0, 10);
  EXPECT_EQ(both.y0, 5);
  EXPECT_EQ(both.x1, 60);
  EXPECT_EQ(both.y1, 40);
  EXPECT_EQ(none.Joined(a).pixels(), a.pixels());
  EXPECT_EQ(a.Joined(none).pixels(), 400);
}

struct StillCase {
  const char* name;
  Bounds seeThrough;
  size_t order;
  std::vector<MovingDraw> moving;
  bool mayBeStill;
};

void PrintTo(const StillCase& c, std::ostream* os) {
  *os << c.name;
}

class SeeThroughStill : public ::testing::TestWithParam<StillCase> {};

TEST_P(SeeThroughStill, LooksTheSameInThePicture) {
  const View v;
  const StillCase& c = GetParam();
  EXPECT_EQ(SeeThroughMayBeStill(c.seeThrough, c.order, c.moving, v.eye, v.viewProj), c.mayBeStill);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeeThroughStill,
    ::testing::Values(
        StillCase{"nothing_moves", kRug, 3, {}, true},
        StillCase{"pet_standing_on_the_rug", kRug, 3, {{kPetOnRug, false, 1}}, true},
        StillCase{"something_under_the_rug", kRug, 3, {{kUnderTheRug, false, 1}}, false},
        StillCase{"something_behind_the_poster", kPoster, 3, {{kBehindThePoster, false, 1}}, false},
        StillCase{"behind_but_elsewhere_on_screen",
                  kRug,
                  3,
                  {{Box({30, -2, 20}, {31, -1, 21}), false, 1}},
                  true},
        // See-through things: those drawn before it must not overlap it, even in front.
        StillCase{"shadow_drawn_before_on_it", kRug, 3, {{kPetOnRug, true, 2}}, false},
        StillCase{"sparkles_drawn_after_on_it", kRug, 3, {{kPetOnRug, true, 4}}, true},
        StillCase{"see_through_before_but_aside", kRug, 3, {{kFarAside, true, 2}}, true},
        StillCase{"one_bad_among_good",
                  kRug,
                  3,
                  {{kPetOnRug, false, 1}, {kFarAside, true, 2}, {kUnderTheRug, false, 0}},
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ep
