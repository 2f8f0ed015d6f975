// Generated assets kept between runs, so a start need not make them again: the font's
// distance atlas, the painted icons, the synthesized music. One file per entry in the
// user's cache folder ($XDG_CACHE_HOME/echopet, else ~/.cache/echopet).
//
// An entry is used only when everything about it checks out: its header, the build that
// wrote it, the key of the inputs it was made from, its length and the checksum of its
// payload. Anything else (a missing, cut, garbled, stale or foreign file) is a miss, and
// the caller makes the asset afresh and stores it again. Entries are replaced atomically.
//
//   auto& cache = ep::AssetCache::Shared();
//   if (auto bytes = cache.Load("font-regular", key)) ... else cache.Store("font-regular", key,
//   made);
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ep {

class AssetCache {
 public:
  static constexpr uint64_t kMaxEntryBytes = 64ull << 20;

  // Off: every Load misses and Store keeps nothing.
  AssetCache() = default;
  // Entries under `folder`, valid for the build named `build` (entries another build wrote
  // are stale). An empty folder or build leaves the cache off.
  AssetCache(std::filesystem::path folder, std::string build);

  // The process's cache, off until the program turns it on with `UseShared`.
  static AssetCache& Shared();
  static void UseShared(AssetCache cache);
  // $XDG_CACHE_HOME/echopet, or ~/.cache/echopet; empty when neither is an absolute path.
  static std::filesystem::path DefaultFolder();

  bool enabled() const { return !folder_.empty(); }
  const std::filesystem::path& folder() const { return folder_; }

  // The payload stored under `name` for `key`, or nullopt (a miss: off, absent, damaged,
  // stale). Names are letters, digits, '-', '_' and '.'; any other name misses.
  std::optional<std::vector<std::byte>> Load(std::string_view name, uint64_t key) const;
  // Stores the payload under `name` for `key`. False when off, the name is not allowed,
  // the payload is too large or the folder cannot be written (the game carries on).
  bool Store(std::string_view name, uint64_t key, std::span<const std::byte> payload) const;

  std::filesystem::path PathOf(std::string_view name) const;

 private:
  std::filesystem::path folder_;
  uint64_t buildKey_ = 0;
};

}  // namespace ep
