// The nature scene's background life: cloud drift and conveyor, bird flocks and the birds'
// animation draws.
#include <gtest/gtest.h>

#include <set>

#include "nature/cloud_motion.h"
#include "nature/swarm.h"
#include "platform/anim/animator.h"
#include "platform/core/objects.h"
#include "support/nature_fixture.h"

using echopet::VirtualRealityPanel;

namespace {

class NatureCreatures : public eptest::NatureTest {};

TEST_F(NatureCreatures, ADriftingCloudWithCentreZeroTurnsJustPastFiveEitherWay) {
  Enter();
  ep::GameObject& cloud = ep::CreateObject("Test Cloud");
  auto& drift = cloud.AddComponent<echopet::CloudMotion>();
  drift.right = true;
  StepSeconds(1);
  EXPECT_EQ(cloud.transform().localPosition().x, 0) << "no drift while the weather forbids it";
  VirtualRealityPanel::allowCloudMotion = true;
  // The cloud moves 2 units a second, about 0.033 a frame at 60 frames a second. The turn comes on
  // the first frame beyond 5, so the cloud may be at most one such step past it; 1e-4 allows for
  // rounding.
  const float step = 2.0f / 60;
  float turnedAt = 0;
  // Five units take about 150 frames; the limit of 400 ends the loop if the cloud never turns.
  for (int i = 0; i < 400 && drift.right; ++i) Step();
  turnedAt = cloud.transform().localPosition().x;
  EXPECT_GT(turnedAt, 5);
  EXPECT_LE(turnedAt, 5 + step + 1e-4f);
  // The way back covers some ten units, about 300 frames, so 800 is again only a limit.
  for (int i = 0; i < 800 && !drift.right; ++i) Step();
  turnedAt = cloud.transform().localPosition().x;
  EXPECT_LT(turnedAt, -5);
  EXPECT_GE(turnedAt, -5 - step - 1e-4f);
}

TEST_F(NatureCreatures, AConveyorCloudTravelsToItsTargetAndComesBackBehindTheOneItFollows) {
  Enter();
  ep::GameObject& leader = ep::CreateObject("Leader");
  leader.transform().SetLocalPosition({-3, 8, 0});
  ep::GameObject& cloud = ep::CreateObject("Conveyor Cloud");
  cloud.transform().SetLocalPosition({8, 8, 0});
  auto& conveyor = cloud.AddComponent<echopet::CloudAnimation>();
  // The leader gets no motion of its own, so the landing place is fixed: -3 - 20 = -23.
  conveyor.targetCloud = leader;
  // Half a second at 2 units a second takes the cloud from 8 to 9.
  Step(30);
  EXPECT_NEAR(cloud.transform().localPosition().x, 9, 0.05f) << "2 units a second";
  // Within half a unit of its target it jumps back 20 units behind the leader.
  for (int i = 0; i < 30 && cloud.transform().localPosition().x > 0; ++i) Step();
  // The loop stops on the frame of the jump, when x turns negative, so the tolerance of 0.05 has
  // to cover no more than about one frame's travel.
  const ep::Vec3 p = cloud.transform().localPosition();
  EXPECT_NEAR(p.x, -23, 0.05f);
  EXPECT_EQ(p.y, 8);
}

TEST_F(NatureCreatures, EverySwarmFillsItsCubeWithItsBirds) {
  Enter();
  auto swarms = ep::FindComponentsOfType<echopet::Swarm>();
  ASSERT_FALSE(swarms.empty());
  for (auto* swarm : swarms) {
    auto birds = swarm->gameObject().GetComponentsInChildren<echopet::BirdSwarm>();
    EXPECT_EQ(static_cast<int>(birds.size()), swarm->birdsCount);
    // The cube's corner is the swarm's place; its far corner lies a diagonal away.
    const float reach = swarm->swarmRadius * std::sqrt(3.0f) + 1;  // and the wobble
    // With a swarmRadius of 10 the limit is 10 * 1.732 + 1, about 18.3.
    for (auto* bird : birds) EXPECT_LE(glm::length(bird->transform().localPosition()), reach);
  }
}

TEST_F(NatureCreatures, ABirdDrawsOneAnimationNumberEachTimeItEntersANewAnimState) {
  Enter();
  auto* bird = ep::FindComponentOfType<echopet::BirdSwarm>();
  ASSERT_NE(bird, nullptr);
  ep::Animator& animator = *bird->gameObject().GetComponent<ep::Animator>();
  std::set<int> drawn;
  int entries = 0, matched = 0;
  bool inChoose = false;
  int chosen = -1;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Step();
    const ep::AnimatorStateInfo state = animator.GetCurrentStateInfo(0);
    const bool choosing = state.IsTag("NewAnim");
    // Only the first frame in the tagged state counts as an entry; the number read here must then
    // hold until the bird leaves that state.
    if (choosing && !inChoose) {
      ++entries;
      chosen = animator.GetInteger("AnimNum");
      drawn.insert(chosen);
    }
    if (choosing) {
      EXPECT_EQ(animator.GetInteger("AnimNum"), chosen) << "one draw per entry";
    }
    // On the first frame after the choice the drawn state may be the current one or still the
    // target of a transition, so both are tried. The number is the index into the names: 1 means
    // Glide.
    if (!choosing && inChoose) {
      const char* states[] = {"Flap", "Glide", "FastFlap"};
      matched += animator.GetCurrentStateInfo(0).IsName(states[chosen]) ||
                 animator.GetNextStateInfo(0).IsName(states[chosen]);
    }
    inChoose = choosing;
  }
  EXPECT_GE(entries, 10);
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
  // One entry may go unmatched, as the run can end while the bird is still choosing.
  EXPECT_GE(matched, entries - 1) << "the bird plays what it drew";
}

TEST_F(NatureCreatures, TheSwarmCentreTurnsTheFlockAroundIt) {
  Enter();
  auto* centre = ep::FindComponentOfType<echopet::SwarmCenter>();
  ASSERT_NE(centre, nullptr);
  const ep::Quat before = centre->transform().rotation();
  StepSeconds(1);
  const float turned =
      glm::degrees(glm::angle(centre->transform().rotation() * glm::inverse(before)));
  // Multiplying by the inverse of the earlier rotation leaves only the turn made in this one
  // second, so its angle compares directly with a speed in degrees a second. The angle carries no
  // sign, hence the absolute value.
  EXPECT_NEAR(turned, std::abs(centre->speed), 1);
}

}  // namespace
