/*
 * Checks components that move or turn objects by themselves, stepping the game at 60 frames a
 * second. The pagers shift a strip by one cell every three seconds, reverse at a limit and reverse
 * again near zero. Strip() builds the UI tree and stores the strip in stripObject, which X() and
 * Pages() read, so it has to be called before them. SmallEffectTest supplies the orthographic main
 * camera for the effects outside the UI.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/auto_scroll.h"
#include "effects/small_effects.h"
#include "platform/core/objects.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_grid.h"
#include "platform/ui/ui_root.h"
#include "support/game_fixture.h"

using echopet::AutoScroll;
using echopet::AutoScrollVertical;

class StripTest : public eptest::GameTest {
 protected:
  // A strip of `cells` cells in a scroll view, with the pager T on it.
  template <typename T>
  T& Strip(int cells) {
    ep::GameObject& root = ep::CreateObject("UI Root");
    root.AddComponent<ep::UiRoot>();
    ep::GameObject& strip = ep::CreateObject("strip", &root.transform());
    strip.AddComponent<ep::ScrollView>();
    ep::GameObject& grid = ep::CreateObject("grid", &strip.transform());
    grid.AddComponent<ep::UiGrid>();
    for (int i = 0; i < cells; ++i) ep::CreateObject("cell", &grid.transform());
    stripObject = &strip;
    return strip.AddComponent<T>();
  }
  float X() { return stripObject->transform().localPosition().x; }
  // The strip's x after each 3-s step (the spring has settled by then).
  std::vector<float> Pages(int steps) {
    std::vector<float> xs;
    Step(90);  // sample half-way between steps
    for (int i = 0; i < steps; ++i) {
      // With the 90 frames above, the first sample falls at frame 270, midway between the steps
      // due near frames 180 and 360.
      Step(180);
      // Rounding drops what is left of the spring's motion, so pages compare as whole numbers.
      xs.push_back(std::round(X()));
    }
    return xs;
  }
  ep::GameObject* stripObject = nullptr;
};

TEST_F(StripTest, TwoCellsTurnRoundAtOnceAndNeverMove) {
  auto& pager = Strip<AutoScroll>(2);
  EXPECT_EQ(pager.cells(), 2);
  // Two cells leave no room to page forward, so the first step, due after 180 frames, changes only
  // the direction.
  Step(181);
  EXPECT_FALSE(pager.pagingForward()) << "turned on the first step";
  EXPECT_EQ(X(), 0);
  Step(180);
  EXPECT_TRUE(pager.pagingForward()) << "0 is not below -400: turned again";
  Step(540);
  EXPECT_EQ(X(), 0);
}

TEST_F(StripTest, StepsStopAtTheLimitAndAtZero) {
  struct Case {
    bool vertical;
    int cells;
    std::vector<float> xs;
  };
  // A repeated value is a step spent on turning: five cells reach -1242, stay there for one step,
  // walk back to 0, stay again, then leave for -414.
  const Case cases[] = {
      // 414-wide cells, limit -414 x 3; the walk back stops turning once x is not below -400.
      {false, 5, {-414, -828, -1242, -1242, -828, -414, 0, 0, -414}},
      // 360-wide cells, limit -360 x 3 with four cells; back while below -300.
      {true, 4, {-360, -720, -1080, -1080, -720, -360, 0, 0, -360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
    if (c.vertical)
      Strip<AutoScrollVertical>(c.cells);
    else
      Strip<AutoScroll>(c.cells);
    EXPECT_EQ(Pages(static_cast<int>(c.xs.size())), c.xs);
    // The parent is the UI root, so the whole tree goes; the step after it lets the removal finish
    // before the next case builds its own.
    ep::Destroy(*stripObject->parent());
    Step();
  }
}

TEST_F(StripTest, TheLastForwardStepMayBeShorterThanACell) {
  auto& pager = Strip<AutoScroll>(3);
  // From -100 a full cell would end at -514, past the limit of -414, so the step covers only 314.
  stripObject->transform().SetLocalPosition({-100, 0, 0});
  (void)pager;
  EXPECT_EQ(Pages(2), (std::vector<float>{-414, -414}))
      << "limit -414: one short step, then a turn";
}

TEST_F(StripTest, DisablingStopsPagingAndEnablingWaitsAFreshThreeSeconds) {
  auto& pager = Strip<AutoScroll>(4);
  Step(240);
  EXPECT_EQ(std::round(X()), -414);
  stripObject->SetActive(false);
  Step(400);
  stripObject->SetActive(true);
  // The wait starts over on enabling: 170 frames fall short of 180, and the 70 that follow pass it
  // with 60 left for the spring to settle.
  Step(170);
  EXPECT_EQ(std::round(X()), -414) << "nothing before the fresh wait ends";
  Step(70);
  EXPECT_EQ(std::round(X()), -828);
  EXPECT_EQ(pager.cells(), 4);
}

class SmallEffectTest : public eptest::GameTest {
 protected:
  SmallEffectTest() {
    ep::GameObject& cam = ep::CreateObject("Main Camera");
    cam.SetTag(ep::Camera::kMainTag);
    auto& camera = cam.AddComponent<ep::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 4;
  }
};

TEST_F(SmallEffectTest, SetPositionParksJustPastAnEdgeAtHeightZero) {
  for (float side : {-1.0f, 1.0f}) {
    ep::GameObject& o = ep::CreateObject("parked");
    // The position is checked straight after activation, without a step, so side has to be set
    // while the object is still inactive.
    o.SetActive(false);
    o.transform().SetPosition({3, 2.5f, 7});
    o.AddComponent<echopet::SetPosition>().side = side;
    o.SetActive(true);
    // Half the view's width is orthographicSize times the aspect, and the object stands 0.5 beyond
    // it. Its old x and y are replaced, while z stays 7.
    const float edge = 4 * ep::Camera::main()->aspect() + 0.5f;
    EXPECT_FLOAT_EQ(o.transform().position().x, side * edge);
    EXPECT_EQ(o.transform().position().y, 0);
    EXPECT_FLOAT_EQ(o.transform().position().z, 7);
  }
}

TEST_F(SmallEffectTest, SortingBringsTheRendererToTheFront) {
  ep::GameObject& o = ep::CreateObject("front");
  o.SetActive(false);
  auto& sprite = o.AddComponent<ep::SpriteRenderer>();
  o.AddComponent<echopet::Sorting>();
  o.SetActive(true);
  EXPECT_EQ(sprite.sortingOrder, 10);
}

TEST_F(SmallEffectTest, RotateStarsSpinsSeventyDegreesASecondAtAHundredDegreeTilt) {
  ep::GameObject& star = ep::CreateObject("star");
  star.AddComponent<echopet::RotateStars>();
  Step(60);
  // After one second: the rotation (100, 70, 0), whatever Euler angles read back.
  const ep::Quat want = ep::QuatFromEuler({100, 70, 0});
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_GT(std::fabs(glm::dot(star.transform().rotation(), want)), 0.9999f);
  Step(60);
  EXPECT_GT(std::fabs(glm::dot(star.transform().rotation(), ep::QuatFromEuler({100, 140, 0}))),
            0.9999f);
}

// The instructions panel of the real menu pages itself, two cards at a time.
TEST_F(StripTest, TheMenusInstructionsPageThemselvesEveryThreeSeconds) {
  Load("MainScene");
  Step();
  ASSERT_TRUE(Click("InstructionsOFAugmented"));
  ep::GameObject* strip = Find("instructionsStrip");
  ASSERT_NE(strip, nullptr);
  auto* pager = strip->GetComponent<AutoScroll>();
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->cells(), 4);
  Step(240);
  EXPECT_EQ(std::round(strip->transform().localPosition().x), -414);
  Step(180);
  EXPECT_EQ(std::round(strip->transform().localPosition().x), -828) << "the last two cards show";
  Step(180);
  // Four cells shown two at a time end at -414 x 2 = -828, so the third step has nowhere to go and
  // only reverses.
  EXPECT_FALSE(pager->pagingForward());
}
