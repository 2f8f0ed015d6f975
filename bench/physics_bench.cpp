// Physics costs: ray casts against a small scene, and one simulation step.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace ep {
namespace {

// 50 colliders of the three kinds, spread over a 20 x 10 x 20 box, on layers 0-9.
void BuildFiftyColliders() {
  // The fixed seed repeats the same layout in each run, so timings and hit counts can be compared.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-10, 10), y(-5, 5), angle(0, 360), size(0.3f, 2);
  for (int i = 0; i < 50; ++i) {
    GameObject& o = CreateObject("c" + std::to_string(i));
    o.SetLayer(i % 10);
    o.transform().SetPosition({x(rng), y(rng), x(rng)});
    o.transform().SetEulerAngles({angle(rng), angle(rng), angle(rng)});
    // Gives 17 boxes, 17 spheres and 16 capsules. The divisors keep sphere radii within about 0.15
    // to 1 and capsule radii within about 0.1 to 0.67.
    switch (i % 3) {
      case 0:
        o.AddComponent<BoxCollider>().SetSize({size(rng), size(rng), size(rng)});
        break;
      case 1:
        o.AddComponent<SphereCollider>().SetRadius(size(rng) / 2);
        break;
      default:
        o.AddComponent<CapsuleCollider>().SetRadius(size(rng) / 3);
        break;
    }
  }
}

struct Cast {
  Vec3 origin, direction;
};

std::vector<Cast> ThousandRays() {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> at(-10, 10);
  std::vector<Cast> rays;
  for (int i = 0; i < 1000; ++i) {
    // Rays start at z = -30, well in front of the box whose nearest centres are at z = -10.
    // Halving the target's y matches the box's height of -5 to 5.
    const Vec3 from(at(rng), at(rng), -30);
    const Vec3 to(at(rng), at(rng) / 2, at(rng));
    // The z difference is at least 20, so normalize never gets a zero vector. A target is at most
    // about 47 away, well within the cast's range of 100.
    rays.push_back({from, glm::normalize(to - from)});
  }
  return rays;
}

void BM_ThousandRaycastsFiftyColliders(benchmark::State& state) {
  Engine engine;
  BuildFiftyColliders();
  const std::vector<Cast> rays = ThousandRays();
  // Layer 8 holds objects 8, 18, 28, 38 and 48, so argument 1 leaves 5 of the 50 colliders
  // eligible.
  const LayerMask mask = state.range(0) ? LayerBit(8) : kAllLayers;
  int hits = 0;
  for (auto _ : state) {
    for (const Cast& r : rays)
      hits += static_cast<bool>(physics::Raycast(r.origin, r.direction, 100, mask));
    benchmark::DoNotOptimize(hits);
  }
  // The hits add up over all iterations; kAvgIterations divides them back to one batch of 1000
  // rays.
  state.counters["hits_per_1000"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandRaycastsFiftyColliders)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 100 boxes: falling free (arg 0) or resting on a floor in a 10 x 10 grid (arg 1).
void BM_PhysicsStepHundredBodies(benchmark::State& state) {
  Engine engine;
  const bool resting = state.range(0) != 0;
  // Without the floor nothing lies below the boxes, so they keep falling through settling and
  // timing alike.
  if (resting) {
    GameObject& floor = CreateObject("floor");
    floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
  }
  for (int i = 0; i < 100; ++i) {
    GameObject& o = CreateObject("b" + std::to_string(i));
    // Spaced 2 apart from -9 to 9 on both axes, inside the 40 x 40 floor: box 37 stands at x = 5,
    // z = -3.
    o.transform().SetPosition({(i % 10) * 2.0f - 9, resting ? 1.0f : 100.0f, (i / 10) * 2.0f - 9});
    o.AddComponent<BoxCollider>();
    o.AddComponent<RigidBody>();
  }
  PhysicsWorld& physics = *PhysicsWorld::Get();
  // 50 steps of 0.02 s simulate one second before timing. Stepping the physics world directly,
  // here and below, leaves the rest of the engine's frame out.
  for (int i = 0; i < 50; ++i) physics.Step(0.02f);  // settle
  for (auto _ : state) physics.Step(0.02f);
}
BENCHMARK(BM_PhysicsStepHundredBodies)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ep
