// New nests of the fairy game: spacing, static and moving nests, swing speeds that grow
// with height, camera points, the swing itself.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.h"
#include "support/fairy_fixture.h"

using echopet::Nest;

namespace {

class FairyNests : public eptest::FairyTest {
 protected:
  // Generates one nest above a highest nest standing at `lastY`; returns it.
  Nest& GenerateAbove(float lastY) {
    // The manager places a new nest relative to the last entry of generatedNest, so changing that
    // nest's y alone imitates a long climb. The back of the list is read again afterwards because
    // generating appends to it.
    ep::GameObject& top = *Manager().generatedNest.back().get();
    ep::Vec3 p = top.transform().position();
    p.y = lastY;
    top.transform().SetPosition(p);
    Manager().GenerateNewNest();
    return *Manager().generatedNest.back()->GetComponent<Nest>();
  }
};

TEST_F(FairyNests, NestsStandFiveAndAHalfApartAndAStaticOneIsNeverFollowedByAnother) {
  Manager().isPrevNestStatic = false;
  int statics = 0, moving = 0;
  for (int i = 0; i < 60; ++i) {
    // Height and flag are read before generating, since the call appends a new last nest and
    // overwrites isPrevNestStatic.
    const float below = Manager().generatedNest.back()->transform().position().y;
    const bool previousStatic = Manager().isPrevNestStatic;
    Manager().GenerateNewNest();
    ep::GameObject& made = *Manager().generatedNest.back().get();
    const Nest& nest = *made.GetComponent<Nest>();
    const ep::Vec3 at = made.transform().position();
    EXPECT_FLOAT_EQ(at.y - below, 5.5f);
    EXPECT_EQ(made.transform().parent(), &Manager().gamePlayPanel->transform());
    EXPECT_EQ(made.name(), "nest");
    if (nest.isStaticNest) {
      ++statics;
      EXPECT_FALSE(previousStatic) << "two static nests in a row at " << i;
      EXPECT_GE(at.x, -4);
      EXPECT_LE(at.x, 4);
      EXPECT_FLOAT_EQ(nest.amountOfDisplacement, 2) << "a static nest keeps the template's values";
    } else {
      ++moving;
      // A centre of 0 with a displacement of 4 makes the nest swing between -4 and 4, the same
      // range in which static nests are placed.
      EXPECT_FLOAT_EQ(nest.swingCentre(), 0);
      EXPECT_FLOAT_EQ(nest.amountOfDisplacement, 4);
    }
    EXPECT_EQ(Manager().isPrevNestStatic, nest.isStaticNest);
  }
  // With no two static nests in a row, at most 30 of the 60 can be static, so at least 30 move.
  // The lower bound on statics leaves room for chance.
  EXPECT_GT(statics, 10);
  EXPECT_GT(moving, 25);
}

TEST_F(FairyNests, SwingSpeedsGrowWithTheHeightOfThePreviousNest) {
  struct Band {
    float lastY, low, high;
    float reachAbove;  // some draw over many seeds passes this
  };
  // Only the upper bound rises with height: 0.5 at 30, 2.5 at 250 and 5 at 800. The last value
  // shows that draws come close to that bound, since a constant 0.4 would pass the range checks
  // alone.
  for (Band b :
       {Band{30, 0.4f, 0.5f, 0.49f}, Band{250, 0.4f, 2.5f, 2.3f}, Band{800, 0.4f, 5, 4.7f}}) {
    SCOPED_TRACE(b.lastY);
    float fastest = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
      ep::Random::Seed(seed);
      Manager().isPrevNestStatic = true;  // the next one moves
      const Nest& nest = GenerateAbove(b.lastY);
      ASSERT_FALSE(nest.isStaticNest);
      EXPECT_GE(nest.speed, b.low);
      EXPECT_LE(nest.speed, b.high);
      fastest = std::max(fastest, nest.speed);
    }
    EXPECT_GT(fastest, b.reachAbove);
  }
}

TEST_F(FairyNests, TheSameSeedMakesTheSameNests) {
  // Resets the nests and the static flag before seeding, so that each column starts from the same
  // state and differs only through its seed.
  auto column = [&](uint32_t seed) {
    Manager().InitConfig();
    Manager().isPrevNestStatic = false;
    ep::Random::Seed(seed);
    std::vector<std::tuple<float, float, bool>> made;
    for (int i = 0; i < 12; ++i) {
      Manager().GenerateNewNest();
      ep::GameObject& o = *Manager().generatedNest.back().get();
      const Nest& n = *o.GetComponent<Nest>();
      made.emplace_back(o.transform().position().x, n.speed, n.isMovingRight);
    }
    return made;
  };
  const auto first = column(7);
  EXPECT_EQ(column(7), first);
  EXPECT_NE(column(8), first);
}

TEST_F(FairyNests, EverySecondGeneratedNestIsACameraPoint) {
  for (int i = 0; i < 6; ++i) Manager().GenerateNewNest();
  // Three default nests plus the six generated ones, which is why the generated ones start at
  // index 3 below.
  ASSERT_EQ(Manager().generatedNest.size(), 9u);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(NestAt(3 + i).isCameraPoint, i % 2 == 1) << "generated nest " << i + 1;
  // A new run starts again from the three default nests.
  Manager().InitConfig();
  Step();
  EXPECT_EQ(Manager().generatedNest.size(), 3u);
  // The three nests are still in generatedNest, but the search does not return them while their
  // panel is hidden.
  EXPECT_EQ(ep::FindComponentsOfType<Nest>().size(), 0u) << "the play field is hidden on the menu";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(NestAt(i).isNestGenerated);
}

TEST_F(FairyNests, MirroredNestsSwingAsMirrorImagesAndMovingNestsSwingBetweenMinusAndPlusFour) {
  StartRun();
  // A static nest is never followed by another, so setting the flag forces a moving one.
  // Generating clears it again, hence the second assignment before the right nest.
  Manager().isPrevNestStatic = true;
  Manager().GenerateNewNest();
  Nest& left = *Manager().generatedNest.back()->GetComponent<Nest>();
  Manager().isPrevNestStatic = true;
  Manager().GenerateNewNest();
  Nest& right = *Manager().generatedNest.back()->GetComponent<Nest>();
  left.speed = right.speed = 2.5f;
  left.isMovingRight = false;
  right.isMovingRight = true;
  float widest = 0;
  for (int frame = 0; frame < 200; ++frame) {
    Step();
    // Subtracting the swing centre leaves the pure displacement, which has to be equal and
    // opposite for two nests with the same speed and opposite directions.
    const float a = left.transform().localPosition().x - left.swingCentre();
    const float b = right.transform().localPosition().x - right.swingCentre();
    EXPECT_NEAR(a, -b, 1e-4f) << "frame " << frame;
    EXPECT_LE(std::fabs(a), 4 + 1e-4f);
    widest = std::max(widest, std::fabs(a));
  }
  // Two nests standing still at their centres would also count as mirror images, so the swing must
  // come close to its full 4.
  EXPECT_GT(widest, 3.9f);
  // The swing follows the game's time: paused, the nests stand still.
  Click("OnPause");
  Click("OnContinue");
  const float x = left.transform().localPosition().x;
  // At scale 0 frames still run but game time stands still, so 20 steps must leave the nest where
  // it was.
  ep::Time::SetTimeScale(0);
  Step(20);
  EXPECT_FLOAT_EQ(left.transform().localPosition().x, x);
  // The scale is set globally rather than on an object, so it is put back before the test ends.
  ep::Time::SetTimeScale(1);
}

}  // namespace
