// Start-up cost of the procedural asset kit: making a character's clips, building a
// character on the scene, animating four of them, and synthesizing each sound and the
// rooms' sounds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/objects.h"
#include "scenes/characters/character_clips.h"
#include "scenes/characters/character_model.h"
#include "scenes/characters/species.h"
#include "scenes/rooms/room_scenes.h"
#include "scenes/sounds/sound_bank.h"

namespace {

using namespace echopet::characters;

// Once per character per run: every clip of the dog, from its rig.
void BM_BuildDogClips(benchmark::State& state) {
  const Rig rig = DogRig();
  for (auto _ : state) benchmark::DoNotOptimize(BuildCharacterClips(rig));
}
BENCHMARK(BM_BuildDogClips)->Unit(benchmark::kMicrosecond);

// Every time a character is made: bones, parts, zones, players (clips already made).
void BM_BuildCharacter(benchmark::State& state) {
  ep::Engine engine;
  const int no = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ep::GameObject& root = ep::CreateObject("pet");
    BuildCharacterModel(root, no);
    state.PauseTiming();
    ep::Destroy(root);
    engine.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildCharacter)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A frame of the gallery's four characters, one of them talking.
void BM_FourCharactersFrame(benchmark::State& state) {
  ep::Engine engine;
  for (int no = 0; no < 4; ++no) {
    ep::GameObject& root = ep::CreateObject("pet");
    root.transform().SetPosition({no * 3.0f, 0, 0});
    CharacterModel m = BuildCharacterModel(root, no);
    if (no == 0) m.animator->SetBool("IdleTalk", true);
  }
  engine.StepFrames(5);
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FourCharactersFrame)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeSound(benchmark::State& state, std::string name) {
  for (auto _ : state) benchmark::DoNotOptimize(echopet::sounds::Synthesize(name));
}

// All sounds, one after the other: what making every sound up front costs.
void BM_SynthesizeEverySound(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& name : echopet::sounds::Names())
      benchmark::DoNotOptimize(echopet::sounds::Synthesize(name));
}
BENCHMARK(BM_SynthesizeEverySound)->Unit(benchmark::kMillisecond);

// The rooms' sounds: what the menu's idle worker makes on a start with an empty asset
// cache, and what building the rooms cost the game thread before it did.
void BM_SynthesizeRoomSounds(benchmark::State& state) {
  const std::vector<std::string> names = echopet::RoomSoundNames();
  for (auto _ : state)
    for (const std::string& name : names)
      benchmark::DoNotOptimize(echopet::sounds::Synthesize(name));
}
BENCHMARK(BM_SynthesizeRoomSounds)->Unit(benchmark::kMillisecond);

const bool kRegistered = [] {
  for (const std::string& name : echopet::sounds::Names())
    benchmark::RegisterBenchmark(("BM_Synthesize/" + name).c_str(), BM_SynthesizeSound, name)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
