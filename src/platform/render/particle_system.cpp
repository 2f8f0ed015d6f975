/*
 * Runs particles on the CPU from birth to expiry. Play resets the clock, burst index and emission
 * debt; each Simulate then moves and ages the living particles, removes the expired ones, and lets
 * StepEmission turn elapsed time into calls of Spawn. Emission comes last, so a new particle stays
 * at its birth place with age 0 until the next step. Random choices draw from one generator per
 * system, so a fixed seed repeats a run given the same settings and steps.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace ep {
namespace {

constexpr float kPi = 3.14159265358979f;

// The counter starts from a constant and wraps around, so the seeds differ from call to call but
// come in the same order in each run.
uint32_t NextSeed() {
  static uint32_t counter = 0x9e3779b9u;
  counter = counter * 1664525u + 1013904223u;
  return counter;
}

}  // namespace

// Values are held flat outside the keys. Between (0, 1) and (0.5, 3), t = 0.25 gives 2. Two keys
// at one t make a jump: the earlier value holds at that t, the later one just past it.
float Curve::At(float t) const {
  if (keys.empty()) return 1;
  if (t <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].x) {
      const Vec2 a = keys[i - 1], b = keys[i];
      return b.x > a.x ? Lerp(a.y, b.y, (t - a.x) / (b.x - a.x)) : b.y;
    }
  return keys.back().y;
}

Color Gradient::At(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].first) {
      const auto& [ta, a] = keys[i - 1];
      const auto& [tb, b] = keys[i];
      const float k = tb > ta ? (t - ta) / (tb - ta) : 1;
      return {Lerp(a.r, b.r, k), Lerp(a.g, b.g, k), Lerp(a.b, b.b, k), Lerp(a.a, b.a, k)};
    }
  return keys.back().second;
}

ParticleSystem::ParticleSystem() {
  SetSharedMaterial(std::make_shared<Material>("Sprites/Default"));
}

// A constant range uses up no random number, so turning a constant into a real range shifts all
// later picks under the same seed.
float ParticleSystem::Pick(const FloatRange& r) {
  if (r.max <= r.min) return r.min;
  return std::uniform_real_distribution<float>(r.min, r.max)(rng_);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake && !playing_) awakePending_ = true;
}

void ParticleSystem::Play(bool withChildren) {
  if (withChildren) {
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>())
      ps->Play(false);
    // An inactive object is started directly, whatever the search found; if it is already playing,
    // the call changes nothing.
    if (!gameObject().activeInHierarchy()) Play(false);
    return;
  }
  awakePending_ = false;
  if (playing_) return;
  rng_.seed(seed ? seed : NextSeed());
  // StepEmission walks the bursts with a single index, so they must be in time order; bursts added
  // during play are not sorted until a later start.
  std::stable_sort(bursts.begin(), bursts.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  playing_ = true;
  finished_ = false;
  time_ = 0;
  cycle_ = 0;
  nextBurst_ = 0;
  emitDebt_ = 0;
  delayLeft_ = startDelay;
  // This has to follow the resets above, as Simulate emits only while playing_ is set. A duration
  // of 5 takes about 150 steps, and the start delay counts down in them too.
  if (prewarm && looping) {
    const float step = 1.0f / 30;
    for (float t = 0; t < duration; t += step) Simulate(step);
  }
}

void ParticleSystem::Stop(bool withChildren) {
  if (withChildren) {
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
      ps->Stop(false);
    return;
  }
  // Clearing awakePending_ as well cancels a start that was still waiting for its first step.
  playing_ = false;
  awakePending_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
  if (withChildren) {
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
      ps->Clear(false);
    return;
  }
  particles_.clear();
}

// Works on a stopped system too, within maxParticles.
void ParticleSystem::Emit(int count) {
  Spawn(count);
}

void ParticleSystem::Spawn(int count) {
  std::uniform_real_distribution<float> unit(0, 1);
  auto randomDirection = [&] {
    // A height picked evenly from -1 to 1 with an even angle around the axis covers the sphere
    // evenly; two even angles would crowd the poles.
    const float z = unit(rng_) * 2 - 1, a = unit(rng_) * 2 * kPi, r = std::sqrt(1 - z * z);
    return Vec3(r * std::cos(a), z, r * std::sin(a));
  };
  // In world space the object's transform is applied once, at birth, so particles do not follow it
  // afterwards. Velocity takes only the rotation, which keeps the object's scale out of the speed.
  const bool world = simulationSpace == SimulationSpace::World;
  const Mat4 toWorld = world ? transform().localToWorld() : Mat4(1);
  const Quat rot = world ? transform().rotation() : Quat(1, 0, 0, 0);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Vec3 pos(0), dir(0, 1, 0);
    switch (shape) {
      case EmitShape::Point:
        dir = randomDirection();
        break;
      case EmitShape::Sphere:
      case EmitShape::Hemisphere: {
        dir = randomDirection();
        if (shape == EmitShape::Hemisphere) dir.y = std::abs(dir.y);
        // The cube root spreads particles evenly through the volume: the inner half of the radius
        // holds an eighth of it, and cbrt(0.125) = 0.5.
        pos = dir * radius * (emitFromShell ? 1.0f : std::cbrt(unit(rng_)));
        break;
      }
      case EmitShape::Cone: {
        const float a = unit(rng_) * 2 * kPi;
        const float rho = emitFromShell ? 1.0f : std::sqrt(unit(rng_));
        const Vec3 radial(std::cos(a), 0, std::sin(a));
        pos = radial * (rho * radius);
        // Tilt grows from the axis to the rim: with angle 25, a particle born halfway out leans
        // 12.5 degrees.
        const float tilt = angle * kPi / 180 * rho;
        dir = radial * std::sin(tilt) + Vec3(0, std::cos(tilt), 0);
        break;
      }
      case EmitShape::Box:
        pos = (Vec3(unit(rng_), unit(rng_), unit(rng_)) - 0.5f) * boxSize;
        break;
    }
    Particle p;
    p.position = world ? Vec3(toWorld * Vec4(pos, 1)) : pos;
    p.velocity = (rot * dir) * Pick(startSpeed);
    // The floor keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(0.01f, Pick(startLifetime));
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.rotationSpeed = Pick(rotationSpeed);
    const float k = unit(rng_);
    p.color = {Lerp(startColor.r, startColorB.r, k), Lerp(startColor.g, startColorB.g, k),
               Lerp(startColor.b, startColorB.b, k), Lerp(startColor.a, startColorB.a, k)};
    p.phase = unit(rng_);
    particles_.push_back(p);
  }
}

void ParticleSystem::StepEmission(float dt) {
  // Time left over from the delay still emits: a delay of 0.1 in a step of 0.25 leaves 0.15.
  if (delayLeft_ > 0) {
    const float used = std::min(delayLeft_, dt);
    delayLeft_ -= used;
    dt -= used;
    if (dt <= 0) return;
  }
  // A zero duration would give spans of zero and a loop that never ends.
  const float cycle = std::max(duration, 0.01f);
  while (dt > 0 && !finished_) {
    const float span = std::min(dt, cycle - time_);
    const float end = time_ + span;
    for (; nextBurst_ < bursts.size(); ++nextBurst_) {
      const ParticleBurst& b = bursts[nextBurst_];
      const bool last = end >= cycle;
      // A burst exactly at the end of a span waits for the next one, except at the cycle's end,
      // where the index is about to restart.
      if (b.time > end || (b.time == end && !last)) break;
      Spawn(b.count);
    }
    emitDebt_ += rateOverTime * span;
    // The fraction is carried over: at 10 per second and 60 steps per second, the sixth step
    // completes one particle. The small allowance keeps rounding from delaying it a step.
    const int n = static_cast<int>(std::floor(emitDebt_ + 1e-4f));
    emitDebt_ -= n;
    Spawn(n);
    time_ = end;
    dt -= span;
    if (time_ >= cycle - 1e-6f) {
      if (looping) {
        time_ = 0;
        ++cycle_;
        nextBurst_ = 0;
      } else {
        finished_ = true;
      }
    }
  }
}

void ParticleSystem::Simulate(float dt) {
  if (awakePending_) Play(false);
  if (dt > 0) {
    const bool world = simulationSpace == SimulationSpace::World;
    Vec3 gravity(0, -9.81f * gravityModifier, 0);
    // Local particles turn with the object, so gravity is turned the opposite way to keep pointing
    // down in the world.
    if (!world) gravity = glm::inverse(transform().rotation()) * gravity;
    // Drag 0.5 over 0.1 s keeps 0.95 of the velocity; the clamp stops a long step from reversing
    // it.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
      p.age += dt;
      p.velocity += gravity * dt;
      if (wander != 0) {
        const float t = p.age + p.phase * 10;
        p.velocity +=
            wander * dt *
            Vec3(std::sin(t * 1.7f + p.phase * 6.3f), 0.6f * std::sin(t * 2.3f + p.phase * 3.1f),
                 std::cos(t * 1.9f + p.phase * 4.7f));
      }
      p.velocity *= keep;
      p.position += p.velocity * dt;
      p.rotation += p.rotationSpeed * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  }
  if (playing_) StepEmission(dt);
  // A system that does not loop counts as playing until its last particle has expired.
  if (playing_ && finished_ && particles_.empty()) playing_ = false;
}

Vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (simulationSpace == SimulationSpace::World) return p.position;
  return transform().TransformPoint(p.position);
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {transform().position(), Vec3(0)};
  const Mat4 m = simulationSpace == SimulationSpace::World ? Mat4(1) : transform().localToWorld();
  Vec3 lo(1e30f), hi(-1e30f);
  for (const Particle& p : particles_) {
    const Vec3 w(m * Vec4(p.position, 1));
    // Half the current size pads each centre on all axes; the object's scale does not enter into
    // it.
    const float h = p.size * sizeOverLifetime.At(p.age / p.lifetime) * 0.5f;
    lo = glm::min(lo, w - Vec3(h));
    hi = glm::max(hi, w + Vec3(h));
  }
  return Bounds::FromMinMax(lo, hi);
}

}  // namespace ep
