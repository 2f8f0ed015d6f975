// Frame cost of the nature scene in its busiest state: rain with thunder, the waterfall,
// every butterfly swarm, the bird flocks, grown trees and the dinosaur walking through,
// headless (the game's CPU side: particles, animation, draw list).
#include <benchmark/benchmark.h>

#include "nature/dino_move.h"
#include "nature/virtual_reality_panel.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "scenes/game_scenes.h"

namespace {

void BM_NatureBusiestFrame(benchmark::State& state) {
  ep::logging::SetStderrEnabled(false);
  ep::PrefsStore::OpenInMemory();
  ep::PrefsStore::SetInt("Sound", 1);
  ep::Engine engine;
  echopet::RegisterGame(engine);
  engine.LoadSceneImmediately("VirtualReality");
  engine.StepFrames(1);
  auto& panel = *echopet::VirtualRealityPanel::_instance.get();
  panel.Rain();
  panel.Rain();
  panel.Waterfall();
  panel.Butterflies();
  panel.Trees();
  auto& dino = *echopet::DinoMove::_instance.get();
  dino.Dino();
  engine.StepFrames(120);  // every effect filled up
  for (auto _ : state) {
    engine.StepFrames(1);
    if (!dino.myDino->activeSelf()) dino.Dino();
  }
  ep::logging::SetStderrEnabled(true);
}
BENCHMARK(BM_NatureBusiestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
