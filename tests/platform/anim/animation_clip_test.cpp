/*
 * Builds animation clips through chained key calls, then samples them at chosen times and compares
 * the resulting poses. Keys go into one track per bone; FindTrack hands that track back to Sample,
 * which fills position, rotation and scale separately and leaves a channel without keys empty. The
 * last two tests need no bones: they set the length directly and check how playback time maps to
 * clip time and to events.
 */
#include "platform/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace ep {
namespace {

// Reads just the y angle, so it is used on rotations that turn about y alone; with x or z turned
// as well, the Euler split would mix the angles.
float YawDegrees(const Quat& q) {
  return EulerFromQuat(q).y;
}

struct LinearCase {
  float time;
  float x;
};

TEST(AnimationClip, PositionKeysInterpolateLinearlyAndHoldOutsideTheKeys) {
  AnimationClip clip("Move");
  // The keys are added out of time order on purpose. Sampling at 0.25 must still find the pair 0
  // and 0.5 and give 5, halfway to 10.
  clip.Position("Bone", 0.5f, {10, 0, 0})
      .Position("Bone", 0.0f, {0, 0, 0})
      .Position("Bone", 1.5f, {30, 0, 0});
  const BoneTrack& track = *clip.FindTrack("Bone");
  for (const LinearCase& c : std::vector<LinearCase>{
           {-1, 0}, {0, 0}, {0.25f, 5}, {0.5f, 10}, {1.0f, 20}, {1.5f, 30}, {9, 30}}) {
    const BonePose pose = clip.Sample(track, c.time);
    ASSERT_TRUE(pose.position);
    EXPECT_NEAR(pose.position->x, c.x, 1e-4) << "at " << c.time;
    EXPECT_FALSE(pose.rotation);
    EXPECT_FALSE(pose.scale);
  }
  EXPECT_FLOAT_EQ(clip.length(), 1.5f);
}

TEST(AnimationClip, EaseStartsAndEndsEachSegmentAtRest) {
  AnimationClip clip("Ease");
  clip.SetInterpolation(Interpolation::Ease).Scale("Bone", 0, 1.0f).Scale("Bone", 1, 3.0f);
  const BoneTrack& track = *clip.FindTrack("Bone");
  EXPECT_NEAR(clip.Sample(track, 0.5f).scale->y, 2.0f, 1e-5);               // symmetric
  // The values fit the curve 3t² - 2t³: t = 0.25 gives 0.1875 - 0.03125 = 0.15625 of the way from
  // 1 to 3.
  EXPECT_NEAR(clip.Sample(track, 0.25f).scale->y, 1 + 2 * 0.15625f, 1e-5);  // slow start
  EXPECT_NEAR(clip.Sample(track, 0.75f).scale->y, 1 + 2 * 0.84375f, 1e-5);  // slow end
}

TEST(AnimationClip, RotationKeysSlerpAndEulerKeysMeanTheEngineAngles) {
  AnimationClip clip("Turn");
  clip.Rotation("Head", 0, Vec3(0, 0, 0)).Rotation("Head", 1, Vec3(0, 90, 0));
  clip.Key("Head", 2, {.rotation = QuatFromEuler({0, 170, 0})});
  const BoneTrack& track = *clip.FindTrack("Head");
  EXPECT_NEAR(YawDegrees(*clip.Sample(track, 0.5f).rotation), 45, 1e-3);
  // Halfway between the Euler key at 90 and the quaternion key at 170: both kinds of key share one
  // track.
  EXPECT_NEAR(YawDegrees(*clip.Sample(track, 1.5f).rotation), 130, 1e-3);
  // An Euler key with x and z as well means the same rotation as the transform's.
  clip.Rotation("Arm", 0, Vec3(20, 30, 40));
  const Quat q = *clip.Sample(*clip.FindTrack("Arm"), 0).rotation;
  // A dot product near 1 demands the same sign too; the negated quaternion is the same rotation
  // but would give -1.
  EXPECT_NEAR(glm::dot(q, QuatFromEuler({20, 30, 40})), 1, 1e-5);
}

TEST(AnimationClip, APoseKeysEveryBoneItNamesAtOneTime) {
  AnimationClip clip("Wave");
  clip.Pose(0.4f, {{"Head", {.euler = Vec3(0, 30, 0)}},
                   {"Arm", {.position = Vec3(1, 2, 3), .scale = Vec3(2)}}});
  ASSERT_EQ(clip.tracks().size(), 2u);
  const BonePose arm = clip.Sample(*clip.FindTrack("Arm"), 0.4f);
  EXPECT_EQ(*arm.position, Vec3(1, 2, 3));
  EXPECT_EQ(*arm.scale, Vec3(2));
  EXPECT_FALSE(arm.rotation);
  EXPECT_NEAR(YawDegrees(*clip.Sample(*clip.FindTrack("Head"), 0.4f).rotation), 30, 1e-3);
  EXPECT_FLOAT_EQ(clip.length(), 0.4f);
}

TEST(AnimationClip, AKeyAtTheTimeOfAnotherReplacesIt) {
  AnimationClip clip("Fix");
  clip.Position("B", 1, {1, 0, 0}).Position("B", 1, {5, 0, 0}).Position("B", 0, {0, 0, 0});
  // Three calls leave two keys: the second key at time 1 took the place of the first, and the
  // later key at 0 did not disturb it.
  EXPECT_EQ(clip.FindTrack("B")->position.size(), 2u);
  EXPECT_NEAR(clip.Sample(*clip.FindTrack("B"), 1).position->x, 5, 1e-6);
}

struct WrapCase {
  WrapMode wrap;
  double playback;
  float local;
};

TEST(AnimationClip, LocalTimeFollowsTheWrapMode) {
  for (const WrapCase& c : std::vector<WrapCase>{{WrapMode::Once, 0.5, 0.5f},
                                                 {WrapMode::Once, 3.5, 2.0f},
                                                 {WrapMode::Loop, 2.5, 0.5f},
                                                 {WrapMode::Loop, 4.25, 0.25f},
                                                 {WrapMode::PingPong, 1.5, 1.5f},
                                                 {WrapMode::PingPong, 2.5, 1.5f},
                                                 {WrapMode::PingPong, 4.5, 0.5f}}) {
    AnimationClip clip("W", c.wrap);
    // With no keys the length must be set by hand. Ping-pong then repeats every 4 s: 2.5 is 0.5
    // past the turn, so 2 - 0.5 = 1.5, and 4.5 is 0.5 into the next round.
    clip.SetLength(2);
    EXPECT_NEAR(clip.LocalTime(c.playback), c.local, 1e-6)
        << static_cast<int>(c.wrap) << " at " << c.playback;
  }
}

TEST(AnimationClip, EventsAreFoundOncePerPassIncludingLoops) {
  AnimationClip clip("E", WrapMode::Loop);
  clip.SetLength(1).Event(0, nullptr).Event(0.5f, nullptr);
  EXPECT_EQ(clip.EventsBetween(-1, 0.1).size(), 1u);   // the start counts the event at 0
  EXPECT_EQ(clip.EventsBetween(0.1, 0.5).size(), 1u);  // end inclusive
  EXPECT_EQ(clip.EventsBetween(0.5, 0.9).size(), 0u);  // start exclusive
  EXPECT_EQ(clip.EventsBetween(0.9, 2.6).size(), 4u);  // 1.0, 1.5, 2.0, 2.5
  // Without looping, the events exist just at 0 and 0.5, both before the window opens at 0.9.
  clip.SetWrap(WrapMode::Once);
  EXPECT_EQ(clip.EventsBetween(0.9, 2.6).size(), 0u);
}

}  // namespace
}  // namespace ep
