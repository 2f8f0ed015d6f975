// What an entry transition adds to a frame of the real main room in the window (run it
// under Xvfb for Mesa's software rasterizer): the room alone, then the room under each
// transition held at its start (its clock stopped, so it covers every measured frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/backend/window_backend.h"
#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/render/render_service.h"
#include "platform/render/renderer.h"
#include "scenes/effects/entry_transitions.h"
#include "scenes/game_scenes.h"

namespace {

using echopet::entry_transitions::Kind;

void RoomFrame(benchmark::State& state, int kind) {
  std::string error;
  auto window = ep::WindowBackend::Open(540, 960, error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  ep::EngineOptions options;
  options.headless = false;
  ep::Engine engine(options, std::move(window));
  echopet::RegisterGame(engine);
  ep::Time::SetTargetFrameRate(0);
  if (!engine.LoadSceneImmediately("MainRoom")) {
    state.SkipWithError("no MainRoom");
    return;
  }
  engine.StepFrames(90);  // the room's own transition is over
  if (kind >= 0) {
    echopet::entry_transitions::Place(static_cast<Kind>(kind));
    // Keep it at its start: its clock never starts (its renderers go on drawing).
    if (ep::GameObject* t = ep::FindObject("Transition"))
      for (const auto& c : t->components())
        if (!dynamic_cast<ep::Renderer*>(c.get())) c->SetEnabled(false);
  }
  engine.StepFrames(5);
  for (auto _ : state) engine.Step();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawn"] = static_cast<double>(ep::RenderService::Get().drawList().size());
}

void BM_MainRoomFrame(benchmark::State& state) {
  RoomFrame(state, static_cast<int>(state.range(0)));
}
// -1: no transition; then Fade, Iris, Squares, Slide.
BENCHMARK(BM_MainRoomFrame)
    ->Arg(-1)
    ->Arg(static_cast<int>(Kind::Fade))
    ->Arg(static_cast<int>(Kind::Iris))
    ->Arg(static_cast<int>(Kind::Squares))
    ->Arg(static_cast<int>(Kind::Slide))
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseRealTime();

}  // namespace
