// Every sound of the game, synthesized in code the first time it is asked for and kept
// for the rest of the run. Names follow the fields that play them ("punch", "snoring",
// "dance", "menuMusic", "rain" ...); Catalogue() lists them all with their length and
// whether the game loops them.
//
//   source.SetClip(echopet::sounds::Clip("punch"));
//   source.SetLoop(echopet::sounds::Loops("dance"));
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/worker_priority.h"

namespace echopet::sounds {

struct SoundInfo {
  std::string name;
  float seconds = 0;   // the clip's length (a looping sound's loop)
  bool loops = false;  // made to repeat seamlessly; the game plays it with loop on
  std::string what;    // what it sounds like, in a few words
};

const std::vector<SoundInfo>& Catalogue();
std::vector<std::string> Names();
const SoundInfo* Find(std::string_view name);

// The sound of that name (the same clip on every call). An unknown name logs one line
// and gives an empty clip.
ep::AudioClip Clip(std::string_view name);
bool Loops(std::string_view name);
// Makes the sound afresh, outside the cache (for benchmarks and determinism checks).
ep::AudioClip Synthesize(std::string_view name);
// The sound from the asset cache when it holds it, else synthesized and stored there;
// outside the run's own store of made sounds (Clip uses this the first time).
ep::AudioClip SynthesizeOrLoad(std::string_view name);

// The sound when it can be had without waiting for a worker: made already, its
// background job done, or no job started (then it is made here); nothing while a worker
// is still making it.
std::optional<ep::AudioClip> ClipIfReady(std::string_view name);

// Starts making these sounds (read back or synthesized) one after another on one worker
// thread; Clip takes each over as soon as it is done, waiting for it if need be. Unknown
// names and sounds made or started already are skipped.
void PrepareInBackground(const std::vector<std::string>& names,
                         ep::WorkerPriority priority = ep::WorkerPriority::BeforeFirstFrame);

// Synthesizes every sound not made yet (a loading step can call it to pay up front).
void PrepareAll();

}  // namespace echopet::sounds
