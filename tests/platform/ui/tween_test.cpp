/*
 * Checks tweens by counting frames at 60 steps a second. A tween's first step only shows its
 * start, which is why many waits are written as 1 + n. The shared Rig moves an object from x 0 to
 * 60 in one second, so x equals the number of frames played. The remaining tests build their own
 * tweens to cover automatic start, the Begin helpers and playing by group.
 */
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/ui/play_tween_on_click.h"
#include "platform/ui/tweens.h"
#include "ui_test_rig.h"

namespace ep {
namespace {

using testing::MakeButton;
using testing::MakeRoot;
using testing::MakeSprite;
using testing::Tap;

struct Rig {
  GameObject& cloud = CreateObject("cloud");
  TweenPosition& tween = cloud.AddComponent<TweenPosition>();
  int finished = 0;
  Rig() {
    tween.from = {0, 0, 0};
    tween.to = {60, 0, 0};
    tween.duration = 1;
    // Keeps the tween from starting by itself; PlayForward enables it when a test is ready.
    tween.SetEnabled(false);
    // The callback holds this Rig's address, so a Rig must stay where it was built.
    tween.onFinished.Add([this] { ++finished; });
  }
  float x() const { return cloud.transform().localPosition().x; }
};

TEST(Tween, PlayForwardRunsToTheEndThenStopsAndRunsOnFinishedOnce) {
  Engine engine;
  Rig rig;
  rig.tween.PlayForward();
  engine.Step();  // the starting step shows the start
  EXPECT_FLOAT_EQ(rig.x(), 0);
  engine.StepFrames(30);
  EXPECT_NEAR(rig.x(), 30, 1e-3);
  EXPECT_TRUE(rig.tween.enabled());
  engine.StepFrames(30);
  EXPECT_FLOAT_EQ(rig.x(), 60);
  EXPECT_FALSE(rig.tween.enabled());
  EXPECT_EQ(rig.finished, 1);
  engine.StepFrames(10);
  EXPECT_EQ(rig.finished, 1);
}

TEST(Tween, PlayReverseRunsBackFromWhereItIs) {
  Engine engine;
  Rig rig;
  rig.tween.PlayForward();
  engine.StepFrames(1 + 45);
  rig.tween.PlayReverse();
  // Turning round costs no starting step: 45 frames forward and 15 back give 30. The forward run
  // never reached its end, so onFinished runs only for the reverse one.
  engine.StepFrames(15);
  EXPECT_NEAR(rig.x(), 30, 1e-3);
  EXPECT_FALSE(rig.tween.playingForward());
  engine.StepFrames(30);
  EXPECT_FLOAT_EQ(rig.x(), 0);
  EXPECT_FALSE(rig.tween.enabled());
  EXPECT_EQ(rig.finished, 1);
}

TEST(Tween, ResetToBeginningJumpsBackAndWaitsTheDelayAgain) {
  Engine engine;
  Rig rig;
  rig.tween.delay = 0.5f;
  rig.tween.PlayForward();
  engine.StepFrames(1 + 30);  // the delay
  EXPECT_NEAR(rig.x(), 0, 1e-4);
  engine.StepFrames(30);
  EXPECT_NEAR(rig.x(), 30, 1e-3);
  // The reset comes halfway, before the first run could finish, so the single finish counted below
  // belongs to the second run.
  rig.tween.ResetToBeginning();
  EXPECT_FLOAT_EQ(rig.x(), 0);  // sampled at once
  // The starting step and the 30 frames of delay are both due again.
  engine.StepFrames(1 + 30);
  EXPECT_NEAR(rig.x(), 0, 1e-4);
  engine.StepFrames(60);
  EXPECT_FLOAT_EQ(rig.x(), 60);
  EXPECT_EQ(rig.finished, 1);
}

struct StyleCase {
  Tween::Style style;
  int frames;  // after the starting step
  float x;
  bool running;
};

TEST(Tween, StylesWrapOrBounceAndOnlyOnceEnds) {
  // After 90 frames, one and a half durations, Once rests at 60, Loop is halfway through its
  // second pass and PingPong halfway back, both at 30. The 75-frame case tells those two apart:
  // PingPong is at 45 where Loop would be at 15.
  for (const StyleCase& c : std::vector<StyleCase>{{Tween::Style::Once, 90, 60, false},
                                                   {Tween::Style::Loop, 90, 30, true},
                                                   {Tween::Style::PingPong, 90, 30, true},
                                                   {Tween::Style::PingPong, 75, 45, true}}) {
    Engine engine;
    Rig rig;
    rig.tween.style = c.style;
    rig.tween.PlayForward();
    engine.StepFrames(1 + c.frames);
    EXPECT_NEAR(rig.x(), c.x, 1e-3) << static_cast<int>(c.style) << " after " << c.frames;
    EXPECT_EQ(rig.tween.enabled(), c.running);
  }
}

TEST(Tween, ATweenEnabledWhenItsObjectComesUpStartsByItself) {
  Engine engine;
  GameObject& tree = CreateObject("tree");
  tree.SetActive(false);
  auto& grow = tree.AddComponent<TweenScale>();
  grow.from = Vec3(0.1f);
  grow.to = Vec3(1);
  grow.duration = 0.5f;
  engine.StepFrames(10);
  EXPECT_FLOAT_EQ(tree.transform().localScale().x, 1);  // untouched while inactive
  tree.SetActive(true);
  engine.StepFrames(1 + 30);
  EXPECT_FLOAT_EQ(tree.transform().localScale().x, 1);
  // A scale of 1 is also the untouched value, so this is the check that shows the tween ran to its
  // end.
  EXPECT_FALSE(grow.enabled());
}

TEST(Tween, TweensFollowRealTimeUnlessToldOtherwise) {
  Engine engine;
  Rig rig;
  Time::SetTimeScale(0);
  rig.tween.PlayForward();
  engine.StepFrames(1 + 30);
  EXPECT_NEAR(rig.x(), 30, 1e-3);
  // On scaled time, which stands still at scale 0, the tween freezes at 30.
  rig.tween.ignoreTimeScale = false;
  engine.StepFrames(10);
  EXPECT_NEAR(rig.x(), 30, 1e-3);
  // The scale is set by a static call, not on this engine, so it is put back for whatever runs
  // next.
  Time::SetTimeScale(1);
}

TEST(Tween, BeginMovesFromWhereTheObjectIsAndRotationAndAlphaTweensApply) {
  Engine engine;
  GameObject& root = MakeRoot();
  GameObject& treadmill = CreateObject("treadmill");
  treadmill.transform().SetLocalPosition({7, 2, 3});
  // The start is taken from the current position, so x runs from 7 to 0 and is 3.5 after half a
  // second.
  TweenPosition& in = TweenPosition::Begin(treadmill, 1, {0, 2, 3});
  engine.StepFrames(1 + 30);
  EXPECT_NEAR(treadmill.transform().localPosition().x, 3.5f, 1e-3);
  EXPECT_FLOAT_EQ(treadmill.transform().localPosition().y, 2);
  // Called again before the first move has ended, it starts from x 3.5 and needs 18 frames for its
  // 0.3 s.
  TweenPosition& out = TweenPosition::Begin(treadmill, 0.3f, {7, 2, 3});
  EXPECT_EQ(&in, &out);  // the same tween, redirected
  engine.StepFrames(1 + 18);
  EXPECT_FLOAT_EQ(treadmill.transform().localPosition().x, 7);

  GameObject& tv = CreateObject("tv");
  // Angles are interpolated as plain numbers: three quarters of 360 is 270. Along the shortest
  // arc, 360 would equal 0 and nothing would turn.
  TweenRotation::Begin(tv, 1, {0, 360, 0});
  engine.StepFrames(1 + 45);
  EXPECT_NEAR(tv.transform().localEulerAngles().y, 270, 1e-2);  // the long way round

  SpriteWidget& fade = MakeSprite("fadeInOutSprite", root, {270, 480}, {540, 960});
  TweenAlpha::Begin(fade.gameObject(), 0.5f, 0);
  engine.StepFrames(1 + 15);
  EXPECT_NEAR(fade.color.a, 0.5f, 1e-3);
}

TEST(Tween, ATriggerPlaysOnlyItsGroup) {
  Engine engine;
  GameObject& root = MakeRoot();
  GameObject& panel = CreateObject("panel", &root.transform());
  // Both tweens get the same settings and start disabled, so only the group can decide which one
  // plays.
  auto add = [&](int group) -> TweenScale& {
    auto& t = panel.AddComponent<TweenScale>();
    t.group = group;
    t.from = Vec3(1);
    t.to = Vec3(2);
    t.duration = 0.1f;
    t.SetEnabled(false);
    return t;
  };
  TweenScale& open = add(1);
  TweenScale& other = add(2);
  Button& b = MakeButton("Open", root, {100, 100}, {50, 50});
  auto& trigger = b.gameObject().AddComponent<PlayTweenOnClick>();
  trigger.target = ObjectRef(panel);
  trigger.group = 1;
  Tap(engine, {100, 100});
  // The tween lasts just 6 frames and disables itself at its end, so this must be checked right
  // after the tap.
  EXPECT_TRUE(open.enabled());
  EXPECT_FALSE(other.enabled());
  // The search starts at root and finds the tween on its child panel. The result counts the tweens
  // played, and false plays them in reverse.
  EXPECT_EQ(ui::PlayTweens(root, 2, false), 1);
  EXPECT_TRUE(other.enabled());
  EXPECT_FALSE(other.playingForward());
}

}  // namespace
}  // namespace ep
