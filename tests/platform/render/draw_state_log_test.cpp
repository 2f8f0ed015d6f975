// The drawing-state log: what counts as a new state, and in which frame it was first met;
// and which frames under a screen cover show the colour alone.
#include <gtest/gtest.h>

#include "platform/render/draw_state_log.h"
#include "platform/render/state_warmup.h"

namespace {

TEST(DrawStateLogTest, EachFieldMakesAStateOfItsOwn) {
  const ep::DrawState base{3, false, true, false, 7, false};
  struct Case {
    const char* what;
    ep::DrawState state;
  };
  const Case cases[] = {
      {"program", {4, false, true, false, 7, false}},
      {"blending", {3, true, true, false, 7, false}},
      {"depth writes", {3, false, false, false, 7, false}},
      {"stencil", {3, false, true, true, 7, false}},
      {"texture", {3, false, true, false, 8, false}},
      {"target", {3, false, true, false, 7, true}},
  };
  for (const Case& c : cases) {
    ep::DrawStateLog log;
    ASSERT_TRUE(log.Note(base, 1));
    EXPECT_TRUE(log.Note(c.state, 1)) << c.what;
    EXPECT_FALSE(log.Note(c.state, 2)) << c.what;
    EXPECT_FALSE(log.Note(base, 2)) << c.what;
    EXPECT_EQ(log.firstUses().size(), 2u) << c.what;
  }
}

TEST(DrawStateLogTest, CountsTheStatesNewInEachFrameAndKeepsTheirFirstFrame) {
  ep::DrawStateLog log;
  const ep::DrawState a{1, false, true, false, 0, false}, b{2, true, false, false, 5, false},
      c{2, true, false, false, 5, true};
  EXPECT_EQ(log.NewIn(1), 0);
  log.Note(a, 1);
  log.Note(b, 1);
  log.Note(a, 1);
  EXPECT_EQ(log.NewIn(1), 2);
  log.Note(a, 2);
  log.Note(b, 2);
  EXPECT_EQ(log.NewIn(2), 0) << "met before";
  log.Note(c, 3);
  EXPECT_EQ(log.NewIn(3), 1);
  EXPECT_EQ(log.NewIn(1), 2) << "an earlier frame keeps its count";
  EXPECT_EQ(log.firstUses().at(a), 1u);
  EXPECT_EQ(log.firstUses().at(b), 1u);
  EXPECT_EQ(log.firstUses().at(c), 3u);
}

TEST(CoverStepTest, OnlyTheFirstCoveredFrameIsTheColourAlone) {
  struct Case {
    bool covered;
    int before;
    ep::CoverStep step;
  };
  const Case cases[] = {
      {false, 0, ep::CoverStep::None},       {false, 5, ep::CoverStep::None},
      {true, 0, ep::CoverStep::ColourOnly},  {true, 1, ep::CoverStep::SceneUnder},
      {true, 30, ep::CoverStep::SceneUnder},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ep::CoverStepFor(c.covered, c.before), c.step) << c.covered << " " << c.before;
}

}  // namespace
