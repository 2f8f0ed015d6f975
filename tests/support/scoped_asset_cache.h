// Points the process's asset cache at a fresh folder for one test and turns it off again
// afterwards (every other test runs with the cache off, as headless runs do).
#pragma once

#include "platform/core/asset_cache.h"
#include "support/temp_dir.h"

namespace eptest {

class ScopedAssetCache {
 public:
  ScopedAssetCache() { ep::AssetCache::UseShared(ep::AssetCache(dir_.path() / "cache", "test")); }
  ~ScopedAssetCache() { ep::AssetCache::UseShared(ep::AssetCache()); }
  ScopedAssetCache(const ScopedAssetCache&) = delete;
  ScopedAssetCache& operator=(const ScopedAssetCache&) = delete;
  const ep::AssetCache& cache() const { return ep::AssetCache::Shared(); }

 private:
  TempDir dir_;
};

}  // namespace eptest
