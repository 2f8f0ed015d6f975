/*
 * Makes a group of sprites from the cache when its stored bytes decode whole, and otherwise by
 * running the paint callback with a collector in place and storing the result. Encode and Decode
 * mirror each other field by field, so a change to one needs the same change in the other. The
 * background class runs that making through its job and puts the batch in the atlas when Register
 * is called.
 */
#include "platform/render/sprite_cache.h"

#include <optional>
#include <utility>

#include "platform/core/asset_cache.h"
#include "platform/core/byte_stream.h"

namespace ep {
namespace {

constexpr int kMaxSide = 8192;

std::vector<std::byte> Encode(const SpriteBatch& batch) {
  ByteWriter w;
  w.Put<uint64_t>(batch.sprites().size());
  for (const PaintedSprite& s : batch.sprites()) {
    w.PutString(s.name).Put(static_cast<int32_t>(s.width)).Put(static_cast<int32_t>(s.height));
    w.PutArray(std::span(s.rgba));
  }
  return w.Take();
}

// Every sprite of the group, or nothing when any part does not check out.
std::optional<SpriteBatch> Decode(std::span<const std::byte> bytes) {
  ByteReader r(bytes);
  uint64_t count = 0;
  // The count is bounded before the loop, so damaged bytes cannot ask for billions of rounds.
  if (!r.Get(count) || count > 100000) return std::nullopt;
  SpriteBatch batch;
  for (uint64_t i = 0; i < count; ++i) {
    PaintedSprite s;
    int32_t width = 0, height = 0;
    r.GetString(s.name, 1000);
    r.Get(width);
    r.Get(height);
    r.GetArray(s.rgba, uint64_t(kMaxSide) * kMaxSide * 4);
    // The four reads above are checked here together. The sides are tested before they are
    // multiplied, as a negative one would turn into a huge size_t. A 16 x 16 sprite must bring
    // exactly 1024 bytes.
    if (!r.ok() || s.name.empty() || width < 1 || height < 1 || width > kMaxSide ||
        height > kMaxSide || s.rgba.size() != size_t(width) * size_t(height) * 4)
      return std::nullopt;
    batch.Add(std::move(s.name), width, height, std::move(s.rgba));
  }
  if (!r.done()) return std::nullopt;
  return batch;
}

}  // namespace

SpriteBatch MakeSpriteGroup(std::string_view cacheName, uint64_t key,
                            const std::function<void()>& paint) {
  const AssetCache& cache = AssetCache::Shared();
  // Stored bytes that do not decode count as a miss: the group is painted below and stored again
  // under the same name and key.
  if (auto bytes = cache.Load(cacheName, key))
    if (auto batch = Decode(*bytes)) return std::move(*batch);
  SpriteBatch batch;
  {
    // The inner scope ends the collecting before the batch is encoded or returned.
    SpriteBatch::Collect into(batch);
    paint();
  }
  if (cache.enabled()) cache.Store(cacheName, key, Encode(batch));
  return batch;
}

std::vector<std::string> RegisterSpriteGroup(std::string_view cacheName, uint64_t key,
                                             const std::function<void()>& paint) {
  return MakeSpriteGroup(cacheName, key, paint).RegisterAll();
}

// The job gets its name from the member, since the parameter has been moved from by then; that
// needs cacheName_ to be declared before job_.
BackgroundSpriteGroup::BackgroundSpriteGroup(std::string cacheName, uint64_t key,
                                             std::function<void()> paint)
    : cacheName_(std::move(cacheName)), key_(key), paint_(std::move(paint)), job_(cacheName_) {}

SpriteBatch BackgroundSpriteGroup::Make() const {
  return MakeSpriteGroup(cacheName_, key_, paint_);
}

void BackgroundSpriteGroup::Start(WorkerPriority priority) {
  // The task holds a bare pointer to this object, which must therefore stay where it is until the
  // job is finished.
  job_.Start([this] { return Make(); }, priority);
}

std::vector<std::string> BackgroundSpriteGroup::Register() {
  return job_.Take([this] { return Make(); }).RegisterAll();
}

}  // namespace ep
