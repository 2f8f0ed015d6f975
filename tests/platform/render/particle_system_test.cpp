/*
 * Runs particle systems through engine frames and compares their particle counts, play state,
 * positions and velocities with values worked out by hand. The fixture owns the engine and hands
 * out systems that emit nothing over time, so each test switches on just what it measures.
 * Settings are written after the component is added and are picked up by the frames that follow;
 * time moves only through Step and Seconds. The last test needs no engine and reads curves and
 * gradients directly.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_service.h"

namespace {

// Systems step with the engine's fixed 1/60 s frames.
class ParticleTest : public ::testing::Test {
 protected:
  ep::ParticleSystem& System(const std::string& name = "fx", ep::Transform* parent = nullptr) {
    auto& ps = ep::CreateObject(name, parent).AddComponent<ep::ParticleSystem>();
    ps.startLifetime = 100;  // nothing dies unless a test says so
    // With no starting speed, movement comes only from what a test adds, such as gravity or a
    // moved transform.
    ps.startSpeed = 0;
    ps.rateOverTime = 0;
    return ps;
  }
  // Rounds to the nearest whole frame, so 0.25 s is 15 frames. A plain cast would lose a frame
  // whenever the product fell just below a whole number.
  void Seconds(float s) { engine.StepFrames(static_cast<int>(std::lround(s * 60))); }
  // GoogleTest builds a new fixture for each test, so no objects or elapsed time carry over from
  // one test to the next.
  ep::Engine engine;
};

TEST_F(ParticleTest, EmitsRateTimesTime) {
  struct Case {
    float rate, seconds;
    int expected;
  };
  for (const Case c : {Case{10, 1, 10}, Case{10, 2.5f, 25}, Case{3, 2, 6}, Case{60, 0.5f, 30}}) {
    ep::ParticleSystem& ps = System();
    ps.rateOverTime = c.rate;
    Seconds(c.seconds);
    EXPECT_EQ(ps.particleCount(), c.expected) << c.rate << "/s for " << c.seconds << " s";
    // The cases share one engine, so the finished system is destroyed and a frame run before the
    // next one is made.
    ep::Destroy(ps.gameObject());
    engine.Step();
  }
}

TEST_F(ParticleTest, BurstsFireOncePerCycle) {
  ep::ParticleSystem& ps = System();
  ps.duration = 1;
  // The later burst is listed first, so the counts also show that list order does not matter: 7 at
  // 0.25 s, 7 + 3 at 0.75 s, then 7 more once the cycle restarts at 1 s.
  ps.bursts = {{0.5f, 3}, {0, 7}};
  Seconds(0.25f);
  EXPECT_EQ(ps.particleCount(), 7);
  Seconds(0.5f);
  EXPECT_EQ(ps.particleCount(), 10);
  Seconds(0.5f);  // 1.25 s: the second cycle's first burst
  EXPECT_EQ(ps.particleCount(), 17);
}

TEST_F(ParticleTest, StopLetsLivingParticlesRunOut) {
  ep::ParticleSystem& ps = System();
  ps.rateOverTime = 30;
  ps.startLifetime = 1;
  Seconds(0.5f);
  const int alive = ps.particleCount();
  ASSERT_EQ(alive, 15);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  Seconds(0.25f);
  EXPECT_EQ(ps.particleCount(), alive);  // none born, none old enough to die yet
  EXPECT_TRUE(ps.IsAlive());
  // At 1.25 s the particles born before about 0.25 s have outlived their 1 s while younger ones
  // remain. By 1.75 s even one born just before the stop at 0.5 s is gone.
  Seconds(0.5f);
  EXPECT_GT(ps.particleCount(), 0);
  EXPECT_LT(ps.particleCount(), alive);
  Seconds(0.5f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, PlayAndStopReachChildSystems) {
  ep::ParticleSystem& parent = System("rain");
  ep::ParticleSystem& child = System("splash", &parent.transform());
  ep::ParticleSystem& grandchild = System("drops", &child.transform());
  for (auto* ps : {&parent, &child, &grandchild}) {
    ps->playOnAwake = false;
    // A new system already reports that it is playing, so clearing playOnAwake is not relied on
    // alone. Passing false limits the call to this one system.
    ps->Stop(false);
    ps->rateOverTime = 20;
  }
  engine.Step();
  parent.Play();
  EXPECT_TRUE(child.isPlaying());
  EXPECT_TRUE(grandchild.isPlaying());
  Seconds(0.5f);
  EXPECT_EQ(grandchild.particleCount(), 10);
  parent.Stop();
  EXPECT_FALSE(child.isPlaying());
  EXPECT_FALSE(grandchild.isPlaying());
  // With false the call stays with the child, so the grandchild remains stopped as the parent's
  // Stop left it.
  child.Play(false);
  EXPECT_TRUE(child.isPlaying());
  EXPECT_FALSE(grandchild.isPlaying());
}

TEST_F(ParticleTest, AOneShotSystemEndsWhenItsParticlesDie) {
  ep::ParticleSystem& ps = System("poof");
  ps.looping = false;
  ps.duration = 0.5f;
  ps.bursts = {{0, 12}};
  ps.startLifetime = 0.3f;
  engine.Step();
  EXPECT_EQ(ps.particleCount(), 12);
  EXPECT_TRUE(ps.isPlaying());
  // By now both the 0.5 s duration and the 0.3 s lifetimes are over, so the system has stopped
  // playing without a call to Stop.
  Seconds(1);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, PlayOnAwakeUsesTheSettingsMadeAfterCreation) {
  auto& ps = ep::CreateObject("fx").AddComponent<ep::ParticleSystem>();
  // It counts as playing before any frame has run, yet the burst at time 0 waits for the first
  // step and so uses the settings below.
  EXPECT_TRUE(ps.isPlaying());
  ps.rateOverTime = 0;
  ps.bursts = {{0, 4}};
  ps.prewarm = false;
  engine.Step();
  EXPECT_EQ(ps.particleCount(), 4);
}

TEST_F(ParticleTest, LocalParticlesFollowTheSystemWorldOnesStay) {
  ep::ParticleSystem& local = System("local");
  ep::ParticleSystem& world = System("world");
  world.simulationSpace = ep::SimulationSpace::World;
  for (auto* ps : {&local, &world}) {
    ps->shape = ep::EmitShape::Point;
    ps->bursts = {{0, 1}};
  }
  engine.Step();
  // Both particles were born at the origin before this move. The local one is carried along to x =
  // 5, while the world one keeps x = 0.
  for (auto* ps : {&local, &world}) ps->transform().SetPosition({5, 0, 0});
  engine.Step();
  EXPECT_NEAR(local.WorldPosition(local.particles()[0]).x, 5, 1e-4f);
  EXPECT_NEAR(world.WorldPosition(world.particles()[0]).x, 0, 1e-4f);
}

TEST_F(ParticleTest, GravityPullsDownAndTheCapHolds) {
  ep::ParticleSystem& ps = System();
  ps.shape = ep::EmitShape::Point;
  ps.gravityModifier = 1;
  ps.maxParticles = 5;
  // Asks for ten times the cap, so just 5 of the 50 may exist.
  ps.bursts = {{0, 50}};
  Seconds(1);
  ASSERT_EQ(ps.particleCount(), 5);
  for (const auto& p : ps.particles()) EXPECT_LT(p.velocity.y, -9.0f);
}

TEST_F(ParticleTest, ConeEmitsWithinItsAngleAroundUp) {
  ep::ParticleSystem& ps = System();
  ps.shape = ep::EmitShape::Cone;
  ps.angle = 20;
  ps.radius = 0;
  // The direction is read from the velocity, and normalising a zero velocity would give no usable
  // value.
  ps.startSpeed = 1;
  ps.bursts = {{0, 200}};
  engine.Step();
  // Half a degree of slack covers rounding. The cosine falls as the angle widens, so staying
  // inside the cone means a y of at least this limit, about 0.937.
  const float cosLimit = std::cos(20.5f * 3.14159265f / 180);
  for (const auto& p : ps.particles()) EXPECT_GE(glm::normalize(p.velocity).y, cosLimit);
}

TEST_F(ParticleTest, InactiveSystemsDoNotAdvance) {
  ep::ParticleSystem& ps = System();
  ps.rateOverTime = 10;
  ps.gameObject().SetActive(false);
  Seconds(1);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleCurves, InterpolateBetweenKeys) {
  ep::Curve c;
  c.keys = {{0, 0}, {0.5f, 2}, {1, 1}};
  // A quarter is halfway between the keys at 0 and 0.5, giving (0 + 2) / 2 = 1. Three quarters
  // gives (2 + 1) / 2 = 1.5, and a time past the last key holds that key's value.
  EXPECT_FLOAT_EQ(c.At(0.25f), 1);
  EXPECT_FLOAT_EQ(c.At(0.75f), 1.5f);
  EXPECT_FLOAT_EQ(c.At(2), 1);
  ep::Gradient g;
  g.keys = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
  EXPECT_FLOAT_EQ(g.At(0.5f).r, 0.5f);
  EXPECT_FLOAT_EQ(g.At(0.5f).a, 0.5f);
  EXPECT_FLOAT_EQ(ep::Curve{}.At(0.3f), 1);
}

}  // namespace
