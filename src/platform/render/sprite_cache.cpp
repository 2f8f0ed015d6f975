#include "platform/render/sprite_cache.h"

#include <optional>

#include "platform/core/asset_cache.h"
#include "platform/core/byte_stream.h"
#include "platform/render/sprite_atlas.h"

namespace ep {
namespace {

constexpr int kMaxSide = 8192;

std::vector<std::byte> Encode(const std::vector<std::string>& names) {
  const SpriteAtlas& atlas = SpriteAtlas::Get();
  ByteWriter w;
  w.Put<uint64_t>(names.size());
  for (const std::string& name : names) {
    const Vec2 size = atlas.SpriteSize(name);
    w.PutString(name).Put(static_cast<int32_t>(size.x)).Put(static_cast<int32_t>(size.y));
    const std::vector<uint8_t> pixels = atlas.SpritePixels(name);
    w.PutArray(std::span(pixels));
  }
  return w.Take();
}

struct StoredSprite {
  std::string name;
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Every sprite of the group, or nothing when any part does not check out.
std::optional<std::vector<StoredSprite>> Decode(std::span<const std::byte> bytes) {
  ByteReader r(bytes);
  uint64_t count = 0;
  if (!r.Get(count) || count > 100000) return std::nullopt;
  std::vector<StoredSprite> sprites(count);
  for (StoredSprite& s : sprites) {
    r.GetString(s.name, 1000);
    r.Get(s.width);
    r.Get(s.height);
    r.GetArray(s.rgba, uint64_t(kMaxSide) * kMaxSide * 4);
    if (!r.ok() || s.name.empty() || s.width < 1 || s.height < 1 || s.width > kMaxSide ||
        s.height > kMaxSide || s.rgba.size() != size_t(s.width) * size_t(s.height) * 4)
      return std::nullopt;
  }
  if (!r.done()) return std::nullopt;
  return sprites;
}

}  // namespace

std::vector<std::string> RegisterSpriteGroup(std::string_view cacheName, uint64_t key,
                                             const std::function<void()>& paint) {
  const AssetCache& cache = AssetCache::Shared();
  if (auto bytes = cache.Load(cacheName, key)) {
    if (auto sprites = Decode(*bytes)) {
      std::vector<std::string> names;
      for (StoredSprite& s : *sprites) {
        SpriteAtlas::Get().Register(s.name, s.width, s.height, std::move(s.rgba));
        names.push_back(std::move(s.name));
      }
      return names;
    }
  }
  const uint64_t before = SpriteAtlas::Get().revision();
  paint();
  std::vector<std::string> names = SpriteAtlas::Get().NamesRegisteredAfter(before);
  if (cache.enabled()) cache.Store(cacheName, key, Encode(names));
  return names;
}

}  // namespace ep
