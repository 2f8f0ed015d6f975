// A budget per scene: every scene of the scene table, headless, 600 frames after 60 of
// warm-up, in a busy state: the microphone hears a spoken phrase every few seconds, so a
// room's pet listens and repeats it while the scene runs. New scenes of the table join by
// themselves.
//   build/release/echopet_bench --benchmark_filter=SceneFrame
#include <benchmark/benchmark.h>

#include <time.h>
#include <string>

#include "platform/audio/microphone_service.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_table.h"

namespace {

constexpr int kWarmUpFrames = 60;
constexpr int kFrames = 600;
constexpr int kPhraseEveryFrames = 300;
const std::string kPhrase = std::string(ECHOPET_SOURCE_DIR) + "/tests/data/hello_pet.wav";

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

void SceneFrames(benchmark::State& state, const std::string& scene) {
  ep::logging::SetStderrEnabled(false);
  double cpu = 0;
  long long frames = 0;
  for (auto _ : state) {
    ep::PrefsStore::OpenInMemory();
    ep::Engine engine;
    echopet::RegisterGame(engine);
    engine.LoadSceneImmediately(scene);
    std::string error;
    auto hear = [&] { ep::MicrophoneService::Get().HearFile(kPhrase, error); };
    hear();
    engine.StepFrames(kWarmUpFrames);
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < kFrames; ++i) {
      if (i % kPhraseEveryFrames == 0) hear();
      engine.Step();
    }
    cpu += ThreadCpuSeconds() - start;
    frames += kFrames;
  }
  ep::logging::SetStderrEnabled(true);
  state.counters["ms_per_frame"] = 1000.0 * cpu / double(frames);
}

// Registered from the table when the program starts.
const bool kRegistered = [] {
  for (const echopet::SceneEntry& entry : echopet::SceneTable()) {
    const std::string name = entry.name;
    benchmark::RegisterBenchmark(("BM_SceneFrame/" + name).c_str(),
                                 [name](benchmark::State& s) { SceneFrames(s, name); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
