/*
 * Turns the table of recipes into audio clips and keeps the finished ones for the run. A request
 * goes first to the made clips, then to a worker's pending result, and last to the asset cache or
 * the recipe itself. Background batches run the same load-or-make step on a worker, but their
 * results enter the store only when Clip takes them. The made, pending and worker tables have no
 * lock, so the functions that use them belong on the main thread.
 */
#include "scenes/sounds/sound_bank.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/core/asset_cache.h"
#include "platform/core/background_series.h"
#include "platform/core/byte_stream.h"
#include "platform/core/content_hash.h"
#include "platform/core/log.h"
#include "scenes/sounds/recipes.h"

namespace echopet::sounds {
namespace {

// Built on the first call and not changed afterwards, so pointers into it stay valid and workers
// can read it without a lock.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = [] {
    std::vector<Recipe> r;
    AddCharacterSounds(r);
    AddMusic(r);
    AddNatureSounds(r);
    AddPropSounds(r);
    return r;
  }();
  return recipes;
}

// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, ep::AudioClip, std::less<>>& Made() {
  static std::map<std::string, ep::AudioClip, std::less<>> made;
  return made;
}

using SoundSeries = ep::BackgroundSeries<ep::AudioClip>;

// The workers started so far, each making its batch of sounds in order. Kept to the end of
// the run: destroying one waits for its worker.
std::vector<std::unique_ptr<SoundSeries>>& Workers() {
  // Held by pointer so that a series keeps its address when the vector grows; pending entries
  // point at it.
  static std::vector<std::unique_ptr<SoundSeries>> workers;
  return workers;
}

// Sounds being made on a worker, by name: which worker, and where in its batch (started and
// taken on the main thread).
struct PendingSound {
  SoundSeries* series;
  size_t index;
};
std::map<std::string, PendingSound, std::less<>>& Pending() {
  static std::map<std::string, PendingSound, std::less<>> pending;
  return pending;
}

// A linear search that gives null for an unknown name.
const Recipe* FindRecipe(std::string_view name) {
  const auto& all = Recipes();
  auto it =
      std::find_if(all.begin(), all.end(), [&](const Recipe& r) { return r.info.name == name; });
  return it == all.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<SoundInfo>& Catalogue() {
  static const std::vector<SoundInfo> infos = [] {
    std::vector<SoundInfo> v;
    for (const Recipe& r : Recipes()) v.push_back(r.info);
    return v;
  }();
  return infos;
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const SoundInfo& i : Catalogue()) names.push_back(i.name);
  return names;
}

const SoundInfo* Find(std::string_view name) {
  const Recipe* r = FindRecipe(name);
  return r ? &r->info : nullptr;
}

ep::AudioClip Synthesize(std::string_view name) {
  const Recipe* recipe = FindRecipe(name);
  if (!recipe) {
    // Remembers the names already reported, so a sound requested every frame logs once.
    static std::vector<std::string> warned;
    if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
      warned.emplace_back(name);
      ep::Log("no sound named \"" + std::string(name) + "\"");
    }
    return {};
  }
  synth::Track track = recipe->make();
  return ep::AudioClip::FromSamples(recipe->info.name, std::move(track.samples()), 1, synth::kRate);
}

// The tunes take a while to make: the asset cache keeps them between runs.
ep::AudioClip SynthesizeOrLoad(std::string_view name) {
  const Recipe* recipe = FindRecipe(name);
  // Synthesize handles the unknown name, with its log line and empty clip.
  if (!recipe) return Synthesize(name);
  const ep::AssetCache& cache = ep::AssetCache::Shared();
  const std::string entry = "sound-" + recipe->info.name;
  // The rate is part of the key because the stored samples carry no rate of their own.
  const uint64_t key = ep::ContentKey().Add(name).Add(synth::kRate).value();
  if (auto bytes = cache.Load(entry, key)) {
    ep::ByteReader r(*bytes);
    std::vector<float> samples;
    // An entry counts only if it reads fully, has nothing left over and isn't empty. Otherwise the
    // sound is made again and stored anew.
    if (r.GetArray(samples, ep::AssetCache::kMaxEntryBytes / sizeof(float)) && r.done() &&
        !samples.empty())
      return ep::AudioClip::FromSamples(recipe->info.name, std::move(samples), 1, synth::kRate);
  }
  synth::Track track = recipe->make();
  // Has to come before the return, which moves the samples out of the track.
  if (cache.enabled()) cache.Store(entry, key, ep::ByteWriter().PutArray(track.samples()).Take());
  return ep::AudioClip::FromSamples(recipe->info.name, std::move(track.samples()), 1, synth::kRate);
}

ep::AudioClip Clip(std::string_view name) {
  auto& made = Made();
  if (auto it = made.find(name); it != made.end()) return it->second;
  const auto make = [name] { return SynthesizeOrLoad(name); };
  ep::AudioClip clip;
  if (auto it = Pending().find(name); it != Pending().end()) {
    // Take may wait for the worker. If it yields nothing, the sound is made here instead.
    std::optional<ep::AudioClip> taken = it->second.series->Take(it->second.index);
    Pending().erase(it);
    clip = taken ? std::move(*taken) : make();
  } else {
    clip = make();
  }
  // Empty clips are not kept, so a failed name is tried again on the next call.
  if (clip) made.emplace(std::string(name), clip);
  return clip;
}

bool Loops(std::string_view name) {
  const SoundInfo* info = Find(name);
  return info && info->loops;
}

std::optional<ep::AudioClip> ClipIfReady(std::string_view name) {
  if (auto it = Pending().find(name); it != Pending().end() && it->second.series->started() &&
                                      !it->second.series->ready(it->second.index))
    return std::nullopt;
  return Clip(name);
}

void PrepareInBackground(const std::vector<std::string>& names, ep::WorkerPriority priority) {
  // The recipes and the cache are made here first, so that they outlive the worker at exit.
  ep::AssetCache::Shared();
  std::vector<std::string> batch;
  for (const std::string& name : names) {
    // The search of the batch catches a name listed twice in this call, since Pending is filled
    // only after the loop.
    if (!FindRecipe(name) || Made().contains(name) || Pending().contains(name) ||
        std::find(batch.begin(), batch.end(), name) != batch.end())
      continue;
    batch.push_back(name);
  }
  if (batch.empty()) return;
  auto& series =
      *Workers().emplace_back(std::make_unique<SoundSeries>("sounds from " + batch.front()));
  // The index must match the job number passed to the worker's function below, or Clip would take
  // the wrong sound.
  for (size_t i = 0; i < batch.size(); ++i)
    Pending().try_emplace(batch[i], PendingSound{&series, i});
  // The batch is captured by copy because the worker may still run after this call returns.
  series.Start(
      batch.size(), [batch](size_t i) { return SynthesizeOrLoad(batch[i]); }, priority);
}

void PrepareAll() {
  for (const Recipe& r : Recipes()) Clip(r.info.name);
}

}  // namespace echopet::sounds
