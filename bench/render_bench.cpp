// Frame cost of a room-sized scene: 200 meshes, 500 particles and 40 canvas widgets at
// 540 x 960. The window case draws through GL (run it under Xvfb for Mesa's software
// rasterizer); the headless case is the CPU side alone (particles and the draw list).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/backend/window_backend.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/render_service.h"
#include "platform/render/text_mesh.h"
#include "scenes/art/icons.h"
#include "scenes/art/particle_presets.h"

namespace {

// Queues the 40 canvas items again in each late update, 30 sprites and 10 texts, so submitting
// them is part of the measured frame.
class Widgets : public ep::Component {
 public:
  void OnLateUpdate() override {
    const auto& names = echopet::art::IconNames();
    // Eight to a row, 64 apart: i = 29 falls in column 5 of row 3, at x = 330, y = 202. The modulo
    // repeats icons when there are fewer than 30 names, and needs at least one name.
    for (int i = 0; i < 30; ++i)
      ep::canvas::DrawSprite(names[i % names.size()],
                             {10.0f + (i % 8) * 64, 10.0f + (i / 8) * 64, 56, 56});
    // Two columns, at x = 100 and 400, each item 40 below the one before: i = 9 sits at y = 760.
    for (int i = 0; i < 10; ++i)
      ep::canvas::DrawText("Coins " + std::to_string(100 + i),
                           {100.0f + (i % 2) * 300, 400.0f + i * 40}, 22, {1, 1, 1, 1});
  }
};

void BuildRoom() {
  echopet::art::RegisterIcons();
  echopet::art::RegisterParticleArt();
  ep::GameObject& cam = ep::CreateObject("Main Camera");
  cam.SetTag(ep::Camera::kMainTag);
  cam.AddComponent<ep::Camera>();
  cam.transform().SetPosition({0, 6, -14});
  cam.transform().SetEulerAngles({20, 0, 0});
  ep::CreateObject("Light").AddComponent<ep::Light>().intensity = 0.5f;
  ep::CreatePrimitive(ep::PrimitiveType::Plane, "Floor").transform().SetLocalScale({1.5f, 1, 1.5f});
  const ep::PrimitiveType kinds[] = {ep::PrimitiveType::Sphere, ep::PrimitiveType::Capsule,
                                     ep::PrimitiveType::Cube, ep::PrimitiveType::Cylinder,
                                     ep::PrimitiveType::Cone};
  // These 199 shapes and the floor make the 200 meshes; the five kinds take turns, which gives 40
  // of each but 39 cones.
  for (int i = 0; i < 199; ++i) {
    ep::GameObject& o = ep::CreatePrimitive(kinds[i % 5]);
    o.transform().SetPosition(
        {-6.0f + (i % 20) * 0.65f, 0.5f + (i / 20) * 0.7f, 2.0f + (i % 7) * 0.3f});
    o.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    // Three reds and four blues cycle separately, giving 12 different colours before the pattern
    // repeats.
    o.GetComponent<ep::MeshRenderer>()->material().color = {0.3f + (i % 3) * 0.3f, 0.5f,
                                                            0.9f - (i % 4) * 0.2f, 1};
  }
  for (int i = 0; i < 5; ++i) {
    ep::GameObject& o = ep::CreateObject("fx");
    o.transform().SetPosition({-4.0f + i * 2, 2, 0});
    auto& ps = o.AddComponent<ep::ParticleSystem>();
    // The preset comes first so that the values set below it win.
    echopet::art::Bubbles(ps);
    ps.rateOverTime = 50;
    ps.startLifetime = 2;  // 100 alive each once running
    ps.prewarm = true;
    ps.duration = 2;
  }
  ep::CreateObject("UI").AddComponent<Widgets>();
}

void RunFrames(benchmark::State& state, ep::Engine& engine) {
  ep::Time::SetTargetFrameRate(0);
  BuildRoom();
  // Ten frames run outside the timed loop, which keeps first-frame work out of the result.
  engine.StepFrames(10);
  for (auto _ : state) engine.Step();
  const auto& stats = ep::RenderService::Get().stats();
  // A rate counter divides by the measured time: wall time in the window case, CPU time in the
  // headless one.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["particles"] = stats.particles;
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["canvasItems"] = stats.canvasItems;
  state.counters["drawn"] = static_cast<double>(ep::RenderService::Get().drawList().size());
}

void BM_RoomFrameWindow(benchmark::State& state) {
  std::string error;
  auto window = ep::WindowBackend::Open(540, 960, error);
  if (!window) {
    // Without a window the case is reported as an error, and it returns before the timed loop.
    state.SkipWithError(error.c_str());
    return;
  }
  ep::EngineOptions options;
  options.headless = false;
  ep::Engine engine(options, std::move(window));
  ep::RenderService::Get();
  RunFrames(state, engine);
}
// Wall time, because waiting for GL or its worker threads does not show in this thread's CPU time.
BENCHMARK(BM_RoomFrameWindow)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

void BM_RoomFrameHeadless(benchmark::State& state) {
  ep::Engine engine;
  ep::RenderService::Get();
  RunFrames(state, engine);
}
BENCHMARK(BM_RoomFrameHeadless)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
