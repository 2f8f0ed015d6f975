// What the menu's first frame asks of the procedural assets, made afresh and read back from
// the asset cache: the font's distance atlas, the icons and the room art painted into the
// sprite atlas, and the menu tune.
//   build/release/echopet_bench --benchmark_filter=StartAsset
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/core/asset_cache.h"
#include "platform/core/content_hash.h"
#include "platform/render/font.h"
#include "platform/render/sprite_cache.h"
#include "scenes/art/icons.h"
#include "scenes/rooms/room_art.h"
#include "scenes/sounds/sound_bank.h"

namespace {

namespace fs = std::filesystem;

// A cache in a fresh folder for one benchmark; `warm` stores the entry before timing.
class BenchCache {
 public:
  BenchCache() {
    std::random_device rd;
    folder_ = fs::temp_directory_path() / ("echopet-bench-cache-" + std::to_string(rd()));
    ep::AssetCache::UseShared(ep::AssetCache(folder_, "bench"));
  }
  ~BenchCache() {
    ep::AssetCache::UseShared(ep::AssetCache());
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  BenchCache(const BenchCache&) = delete;
  BenchCache& operator=(const BenchCache&) = delete;

 private:
  fs::path folder_;
};

const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

void BM_StartAssetFontAtlas(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  BenchCache cache;
  if (cached) ep::Font::Open(kFont, "font-bench")->Atlas();
  for (auto _ : state) {
    if (!cached) ep::AssetCache::UseShared(ep::AssetCache());
    benchmark::DoNotOptimize(ep::Font::Open(kFont, "font-bench")->Atlas().width);
  }
  state.SetLabel(cached ? "cached" : "baked");
}
// Real time: the bake runs on two threads (pin with taskset to see a small machine).
BENCHMARK(BM_StartAssetFontAtlas)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A sprite group painted by `paint`, or read back from the cache.
void SpriteGroup(benchmark::State& state, const char* name, void (*paint)()) {
  const bool cached = state.range(0) != 0;
  BenchCache cache;
  const uint64_t key = ep::ContentKey().Add(std::string_view(name)).value();
  if (cached) ep::RegisterSpriteGroup(name, key, paint);
  for (auto _ : state) {
    if (!cached) ep::AssetCache::UseShared(ep::AssetCache());
    benchmark::DoNotOptimize(ep::RegisterSpriteGroup(name, key, paint).size());
  }
  state.SetLabel(cached ? "cached" : "painted");
}

void BM_StartAssetIcons(benchmark::State& state) {
  SpriteGroup(state, "icons-bench", echopet::art::PaintIcons);
}
BENCHMARK(BM_StartAssetIcons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StartAssetRoomArt(benchmark::State& state) {
  SpriteGroup(state, "room-art-bench", echopet::rooms::PaintRoomArt);
}
BENCHMARK(BM_StartAssetRoomArt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StartAssetMenuMusic(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  BenchCache cache;
  if (!cached) ep::AssetCache::UseShared(ep::AssetCache());
  echopet::sounds::SynthesizeOrLoad("menuMusic");
  for (auto _ : state) benchmark::DoNotOptimize(echopet::sounds::SynthesizeOrLoad("menuMusic"));
  state.SetLabel(cached ? "cached" : "synthesized");
}
BENCHMARK(BM_StartAssetMenuMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
