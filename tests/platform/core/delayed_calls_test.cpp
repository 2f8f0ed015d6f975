/*
 * Steps an engine frame by frame to check when named delayed calls fire, what cancels them and how
 * the time scale holds them back. Each test builds the engine first, then a component that
 * schedules lambdas, and reads the locals those lambdas change between steps. A frame is 1/60 s,
 * so delays in seconds turn into frame counts.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"

namespace {
struct Host : ep::Component {};
}  // namespace

TEST(DelayedCalls, RunWhenDueInOrderOfDueTime) {
  ep::Engine engine;
  auto& h = ep::CreateObject("h").AddComponent<Host>();
  std::vector<std::string> ran;
  // B is scheduled first but due later, so running in order of scheduling would give B, A.
  h.Invoke("B", 0.2f, [&] { ran.push_back("B"); });
  h.Invoke("A", 0.1f, [&] { ran.push_back("A"); });
  engine.StepFrames(5);  // 0.083 s
  EXPECT_TRUE(ran.empty());
  engine.StepFrames(2);  // 0.117 s
  EXPECT_EQ(ran, (std::vector<std::string>{"A"}));
  // Thirteen frames in all, about 0.217 s, which passes B's 0.2 s.
  engine.StepFrames(6);
  EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));
}

TEST(DelayedCalls, CancelByNameCancelsEveryPendingCallOfThatNameOnly) {
  ep::Engine engine;
  auto& h = ep::CreateObject("h").AddComponent<Host>();
  auto& other = ep::CreateObject("o").AddComponent<Host>();
  int revert = 0, record = 0, otherRevert = 0;
  h.Invoke("RevertToIdle", 0.5f, [&] { ++revert; });
  h.Invoke("RevertToIdle", 1.0f, [&] { ++revert; });
  h.Invoke("Record", 0.5f, [&] { ++record; });
  other.Invoke("RevertToIdle", 0.5f, [&] { ++otherRevert; });
  EXPECT_TRUE(h.IsInvoking("RevertToIdle"));
  h.CancelInvoke("RevertToIdle");
  EXPECT_FALSE(h.IsInvoking("RevertToIdle"));
  // 90 frames are 1.5 s, past the longest delay of 1.0 s, so a call that escaped the cancel would
  // have been counted.
  engine.StepFrames(90);
  EXPECT_EQ(revert, 0);
  EXPECT_EQ(record, 1);
  EXPECT_EQ(otherRevert, 1);
}

TEST(DelayedCalls, ACallMayRescheduleItself) {
  ep::Engine engine;
  auto& h = ep::CreateObject("h").AddComponent<Host>();
  int n = 0;
  // The lambda passes itself on by reference, so this variable has to outlive the calls. It stops
  // rescheduling once n reaches 3.
  std::function<void()> again = [&] {
    if (++n < 3) h.Invoke("Again", 0.0f, again);
  };
  h.Invoke("Again", 0.0f, again);
  engine.Step();
  EXPECT_EQ(n, 1) << "a call added while calls run waits for the next frame";
  engine.StepFrames(5);
  EXPECT_EQ(n, 3);
}

TEST(DelayedCalls, RepeatingCallsKeepTheirRate) {
  ep::Engine engine;
  auto& h = ep::CreateObject("h").AddComponent<Host>();
  int n = 0;
  h.InvokeRepeating("Tick", 0.5f, 0.5f, [&] { ++n; });
  // Calls fall due at 0.5, 1.0 and so on up to 3.0 s, which makes six; the frame beyond 180 keeps
  // rounding from leaving the last one short.
  engine.StepFrames(181);  // just past 3 s
  EXPECT_EQ(n, 6);
}

TEST(DelayedCalls, SurviveDeactivationOfTheirObject) {
  ep::Engine engine;
  auto& o = ep::CreateObject("h");
  auto& h = o.AddComponent<Host>();
  int n = 0;
  h.Invoke("Later", 0.1f, [&] { ++n; });
  o.SetActive(false);
  engine.StepFrames(10);
  EXPECT_EQ(n, 1);
}

TEST(Time, ScaleZeroFreezesScaledTimeAndPhysicsStepsButNotRealTime) {
  ep::Engine engine;
  struct Counter : ep::Component {
    int fixed = 0;
    void OnFixedStep() override { ++fixed; }
  };
  auto& c = ep::CreateObject("c").AddComponent<Counter>();
  engine.StepFrames(60);
  EXPECT_EQ(c.fixed, 50);  // 1 s / 0.02
  const float scaled = ep::Time::time(), real = ep::Time::unscaledTime();
  ep::Time::SetTimeScale(0);
  int invoked = 0;
  // The delay is shorter than one frame of about 0.017 s, so the first step would run it if scaled
  // time moved.
  c.Invoke("Frozen", 0.01f, [&] { ++invoked; });
  engine.StepFrames(60);
  EXPECT_FLOAT_EQ(ep::Time::time(), scaled);
  EXPECT_FLOAT_EQ(ep::Time::deltaTime(), 0);
  EXPECT_NEAR(ep::Time::unscaledTime(), real + 1.0f, 1e-4);
  EXPECT_EQ(c.fixed, 50);
  EXPECT_EQ(invoked, 0);
  ep::Time::SetTimeScale(1);
  EXPECT_EQ(ep::Time::frameCount(), 120);
}
