// The look warmer's draws: every look once in a program of its own, before any look is
// drawn a second time, then again in the kept program of its variant, after that
// program's one settling draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/look_warm_plan.h"

namespace {

ep::MeshLook Look(int variant, bool offscreen) {
  return {variant, false, true, false, offscreen, {}};
}

std::string Describe(const std::vector<ep::WarmDraw>& draws) {
  std::string text;
  for (const ep::WarmDraw& d : draws)
    text += std::to_string(d.look.variant) + (d.look.offscreen ? "p" : "w") +
            (d.freshProgram ? "F"
             : d.settling   ? "S"
                            : "K") +
            " ";
  return text;
}

TEST(LookWarmPlanTest, EachLookIsDrawnFreshThenInTheKeptProgramAfterItSettles) {
  struct Case {
    const char* name;
    std::vector<ep::MeshLook> looks;
    const char* draws;  // variant, window or picture, Fresh / Settling / Kept
  };
  const Case cases[] = {
      {"none", {}, ""},
      {"one look", {Look(13, false)}, "13wF 13wS 13wK "},
      {"one variant", {Look(13, false), Look(13, true)}, "13wF 13pF 13wS 13wK 13pK "},
      {"variants interleaved, kept in order of their first look",
       {Look(5, false), Look(13, true), Look(5, true), Look(0, false)},
       "5wF 13pF 5pF 0wF 5wS 5wK 5pK 13pS 13pK 0wS 0wK "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(ep::WarmDraws(c.looks)), c.draws);
  }
}

TEST(LookWarmPlanTest, ASettlingDrawIsTheKeptProgramsFirstAndOnlyOneAVariantHas) {
  const std::vector<ep::MeshLook> looks = {Look(13, false), Look(4, false), Look(13, true),
                                           Look(4, true),   Look(0, true),  Look(13, false)};
  const std::vector<ep::WarmDraw> draws = ep::WarmDraws(looks);
  for (const int variant : {0, 4, 13}) {
    SCOPED_TRACE(variant);
    std::vector<ep::WarmDraw> kept;
    std::copy_if(draws.begin(), draws.end(), std::back_inserter(kept), [&](const ep::WarmDraw& d) {
      return !d.freshProgram && d.look.variant == variant;
    });
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(kept.front().settling);
    EXPECT_EQ(
        std::count_if(kept.begin(), kept.end(), [](const ep::WarmDraw& d) { return d.settling; }),
        1);
  }
  // No fresh draw comes after a kept one: the untouched programs' code is met first.
  const auto firstKept = std::find_if(draws.begin(), draws.end(),
                                      [](const ep::WarmDraw& d) { return !d.freshProgram; });
  EXPECT_TRUE(
      std::none_of(firstKept, draws.end(), [](const ep::WarmDraw& d) { return d.freshProgram; }));
  EXPECT_EQ(std::count_if(draws.begin(), draws.end(),
                          [](const ep::WarmDraw& d) { return d.freshProgram; }),
            static_cast<long>(looks.size()));
}

}  // namespace
