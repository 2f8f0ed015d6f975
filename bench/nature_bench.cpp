// Frame cost of the nature scene in its busiest state: rain with thunder, the waterfall,
// every butterfly swarm, the bird flocks, grown trees and the dinosaur walking through.
// The window case draws through GL at 960 x 540 (run it under Xvfb for Mesa's software
// rasterizer); the headless case is the game's CPU side (particles, animation, draw list).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "nature/dino_move.h"
#include "nature/virtual_reality_panel.h"
#include "platform/backend/window_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/core/time.h"
#include "platform/render/render_service.h"
#include "scenes/game_scenes.h"

namespace {

void RunBusiest(benchmark::State& state, ep::Engine& engine) {
  ep::logging::SetStderrEnabled(false);
  ep::PrefsStore::OpenInMemory();
  ep::PrefsStore::SetInt("Sound", 1);
  ep::Time::SetTargetFrameRate(0);
  echopet::RegisterGame(engine);
  engine.LoadSceneImmediately("VirtualReality");
  engine.StepFrames(1);
  auto& panel = *echopet::VirtualRealityPanel::_instance.get();
  auto& dino = *echopet::DinoMove::_instance.get();
  const bool busy = state.range(0) != 0;  // 0: the clear meadow
  if (busy) {
    panel.Rain();
    panel.Rain();
    panel.Waterfall();
    panel.Butterflies();
    panel.Trees();
    dino.Dino();
  }
  engine.StepFrames(120);  // every effect filled up
  for (auto _ : state) {
    engine.Step();
    if (busy && !dino.myDino->activeSelf()) dino.Dino();
  }
  const auto& stats = ep::RenderService::Get().stats();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["particles"] = stats.particles;
  state.counters["drawCalls"] = stats.drawCalls;
  ep::logging::SetStderrEnabled(true);
}

void BM_NatureBusiestFrameHeadless(benchmark::State& state) {
  ep::Engine engine;
  RunBusiest(state, engine);
}
BENCHMARK(BM_NatureBusiestFrameHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_NatureBusiestFrameWindow(benchmark::State& state) {
  std::string error;
  auto window = ep::WindowBackend::Open(960, 540, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  ep::EngineOptions options;
  options.headless = false;
  ep::Engine engine(options, std::move(window));
  RunBusiest(state, engine);
}
BENCHMARK(BM_NatureBusiestFrameWindow)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3)
    ->UseRealTime();

}  // namespace
