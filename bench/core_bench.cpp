// Frame-loop overhead and template instantiation cost.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/world.h"

namespace {

// The empty override leaves only the cost of reaching it: the frame benchmark has 3000 of these to
// update per step.
struct Idle : ep::Component {
  void OnUpdate() override {}
};

void FrameWithIdleObjects(benchmark::State& state) {
  ep::Engine engine;
  for (int i = 0; i < 1000; ++i) {
    auto& o = ep::CreateObject("o" + std::to_string(i));
    for (int c = 0; c < 3; ++c) o.AddComponent<Idle>();
  }
  // One untimed frame first, so work done only on the objects' first frame stays out of the
  // result.
  engine.Step();
  for (auto _ : state) engine.Step();
  state.SetLabel("1000 objects x 3 components");
}
BENCHMARK(FrameWithIdleObjects)->Unit(benchmark::kMicrosecond);

void InstantiateAndDestroyTemplate(benchmark::State& state) {
  ep::Engine engine;
  ep::RegisterTemplate("Fifty", [](ep::GameObject& root) {
    ep::Transform* parent = &root.transform();
    for (int i = 0; i < 49; ++i) {
      // Parts 0, 7, ... 42 hang on the root and the others on the part before them: seven chains
      // of seven, which with the root make 50 objects.
      auto& child = ep::CreateObject("part", i % 7 == 0 ? &root.transform() : parent);
      child.AddComponent<Idle>();
      parent = &child.transform();
    }
  });
  for (auto _ : state) {
    ep::GameObject* o = ep::Instantiate("Fifty");
    ep::Destroy(*o);
    // Flushing directly clears the destroyed copy in the same iteration without paying for a whole
    // frame, so copies don't pile up.
    engine.world().FlushDestroys();
  }
  state.SetLabel("50-object template");
}
BENCHMARK(InstantiateAndDestroyTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
