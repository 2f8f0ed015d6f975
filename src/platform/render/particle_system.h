// CPU particle systems: emission over time and in bursts, start values picked at
// random between two limits, size and colour over each particle's life, gravity,
// drag and wander, drawn as camera-facing pictures from the sprite atlas.
// Playing and stopping reach the systems on child objects too. A stopped system emits
// nothing more; its living particles run out.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace ep {

struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant is a range
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// Piecewise-linear keys over a particle's life (t from 0 to 1).
struct Curve {
  std::vector<Vec2> keys;  // (t, value), t ascending; empty means 1 throughout
  float At(float t) const;
};

struct Gradient {
  std::vector<std::pair<float, Color>> keys;  // empty means white throughout
  Color At(float t) const;
};

enum class EmitShape { Point, Sphere, Hemisphere, Cone, Box };
enum class SimulationSpace { Local, World };

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
};

struct Particle {
  Vec3 position;  // in the system's space
  Vec3 velocity;
  float age = 0, lifetime = 1;
  float size = 1, rotation = 0, rotationSpeed = 0;
  Color color;
  float phase = 0;  // per particle offset for wander and flapping
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  // Main settings.
  float duration = 5;  // one cycle, seconds
  bool looping = true;
  bool playOnAwake = true;  // starts at the first step after the object is enabled
  bool prewarm = false;     // a looping system starts as if it had run one cycle
  float startDelay = 0;
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};
  FloatRange startSize{1};
  FloatRange startRotation{0};  // degrees
  FloatRange rotationSpeed{0};  // degrees per second
  Color startColor{1, 1, 1, 1};
  Color startColorB{1, 1, 1, 1};  // each particle picks a colour between the two
  float gravityModifier = 0;      // times 9.81 down
  float drag = 0;                 // share of velocity lost per second
  float wander = 0;               // random acceleration, units per second squared
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;

  // Emission.
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;

  // Shape. Cones and boxes emit along the object's local +y.
  EmitShape shape = EmitShape::Cone;
  float radius = 1;
  float angle = 25;  // cone half angle, degrees
  Vec3 boxSize{1, 1, 1};
  bool emitFromShell = false;

  // Over life.
  Curve sizeOverLifetime;
  Gradient colorOverLifetime;

  // Look.
  std::string texture;      // atlas sprite; empty: a soft round dot
  bool additive = false;    // glows: adds light instead of covering
  float lengthScale = 0;    // > 0: stretched along the velocity (rain, streams)
  float flapFrequency = 0;  // > 0: width beats like wings, times per second
  uint32_t seed = 0;        // 0: a fresh seed per system

  // Control.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);   // stop emitting; living particles run out
  void Clear(bool withChildren = true);  // remove living particles
  void Emit(int count);
  bool isPlaying() const { return playing_ || awakePending_; }  // emitting (or about to)
  bool isEmitting() const { return playing_ && !finished_; }
  bool IsAlive() const { return isPlaying() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }  // seconds into the current cycle

  // Advances by dt seconds (the renderer calls it once a frame with scaled time).
  void Simulate(float dt);
  // A particle's position in the world.
  Vec3 WorldPosition(const Particle& p) const;

  Bounds bounds() const override;
  bool transparent() const override { return true; }

  void OnEnable() override;

 private:
  void StepEmission(float dt);
  void Spawn(int count);
  float Pick(const FloatRange& r);

  std::vector<Particle> particles_;
  std::mt19937 rng_;
  bool playing_ = false;
  bool awakePending_ = false;  // play on awake waits for the first step, after set-up
  bool finished_ = false;      // a non-looping system past its duration
  float time_ = 0;
  float delayLeft_ = 0;
  float emitDebt_ = 0;
  int cycle_ = 0;
  size_t nextBurst_ = 0;
};

}  // namespace ep
