#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"
#include "stb_rect_pack.h"

namespace ep {

SpriteAtlas& SpriteAtlas::Get() {
  static SpriteAtlas atlas;
  return atlas;
}

void SpriteAtlas::Register(const std::string& name, int width, int height,
                           std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0) {
    Log("sprite atlas: sprite \"" + name + "\" has no pixels; skipped");
    return;
  }
  rgba.resize(static_cast<size_t>(width) * height * 4, 0);
  Sprite& s = sprites_[name];
  s.width = width;
  s.height = height;
  s.rgba = std::move(rgba);
  s.placed = false;
  packed_.revision = 0;  // pack again on next use
  s.registeredAt = ++revision_;
}

Vec2 SpriteAtlas::SpriteSize(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? Vec2(0) : Vec2(it->second.width, it->second.height);
}

std::vector<uint8_t> SpriteAtlas::SpritePixels(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? std::vector<uint8_t>{} : it->second.rgba;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, s] : sprites_) names.push_back(name);
  return names;
}

std::vector<std::string> SpriteAtlas::NamesRegisteredAfter(uint64_t revision) const {
  std::vector<std::pair<uint64_t, std::string>> recent;
  for (const auto& [name, s] : sprites_)
    if (s.registeredAt > revision) recent.emplace_back(s.registeredAt, name);
  std::sort(recent.begin(), recent.end());
  std::vector<std::string> names;
  for (auto& [at, name] : recent) names.push_back(std::move(name));
  return names;
}

std::optional<SpriteRegion> SpriteAtlas::Region(const std::string& name) {
  PlaceIfChanged();
  auto it = sprites_.find(name);
  if (it == sprites_.end() || !it->second.placed) return std::nullopt;
  return it->second.region;
}

void SpriteAtlas::PlaceIfChanged() {
  if (packed_.revision != revision_) Pack();
}

const PackedAtlas& SpriteAtlas::Packed() {
  if (packed_.revision != revision_ || (packed_.pixels.empty() && !sprites_.empty())) Pack();
  return packed_;
}

void SpriteAtlas::ReleasePackedPixels() {
  packed_.pixels = {};
}

void SpriteAtlas::Pack() {
  std::vector<Sprite*> order;
  std::vector<stbrp_rect> rects;
  for (auto& [name, s] : sprites_) {
    s.placed = false;
    stbrp_rect r{};
    r.id = static_cast<int>(order.size());
    r.w = s.width + kPadding;
    r.h = s.height + kPadding;
    rects.push_back(r);
    order.push_back(&s);
  }
  // Grow width and height in turn (256x256, 512x256, 512x512 ...) until all fit.
  int w = 256, h = 256;
  for (; !rects.empty(); (w == h ? w : h) *= 2) {
    std::vector<stbrp_node> nodes(w);
    stbrp_context ctx;
    // The outer border also gets padding: pack into a box shrunk by it.
    stbrp_init_target(&ctx, w - kPadding, h - kPadding, nodes.data(), w);
    for (auto& r : rects) r.was_packed = 0;
    if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) || h >= 8192) break;
  }
  packed_.width = w;
  packed_.height = h;
  packed_.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  int dropped = 0;
  for (const stbrp_rect& r : rects) {
    Sprite& s = *order[r.id];
    if (!r.was_packed) {
      ++dropped;
      continue;
    }
    const int x0 = r.x + kPadding, y0 = r.y + kPadding;
    s.region = {x0,
                y0,
                s.width,
                s.height,
                {float(x0) / w, float(y0 + s.height) / h},
                {float(x0 + s.width) / w, float(y0) / h}};
    s.placed = true;
    // Premultiply, and extend the edge pixels half the padding out so filtering at the
    // border samples the sprite's own edge.
    const int ext = kPadding / 2;
    for (int y = -ext; y < s.height + ext; ++y) {
      const int sy = std::clamp(y, 0, s.height - 1);
      for (int x = -ext; x < s.width + ext; ++x) {
        const int sx = std::clamp(x, 0, s.width - 1);
        const uint8_t* src = &s.rgba[(static_cast<size_t>(sy) * s.width + sx) * 4];
        uint8_t* dst = &packed_.pixels[(static_cast<size_t>(y0 + y) * w + x0 + x) * 4];
        const unsigned a = src[3];
        for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>((src[c] * a + 127) / 255);
        dst[3] = static_cast<uint8_t>(a);
      }
    }
  }
  if (dropped) Log("sprite atlas: " + std::to_string(dropped) + " sprites do not fit in 8192x8192");
  packed_.revision = revision_;
}

}  // namespace ep
