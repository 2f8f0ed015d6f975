/*
 * Packs registered sprites into one premultiplied image, with placing and painting kept apart.
 * Register only stores pixels and raises the revision; a later query that needs places goes
 * through PlaceIfChanged, which fits new sprites into the space left or packs everything again.
 * Painting waits for Packed(), which fills in the sprites not yet painted, while PixelsOf paints
 * one area into a buffer of its own. The placed and painted flags on each sprite carry this state
 * between calls.
 */
#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"
#include "stb_rect_pack.h"

namespace ep {

// The skyline packer of the last full pack, kept so later sprites can be placed into the
// space it left. Held by pointer: the packer's context points into itself and its nodes.
struct SpriteAtlas::Packer {
  stbrp_context context{};
  std::vector<stbrp_node> nodes;
};

namespace {
// Half the padding: two neighbours 4 pixels apart each extend 2 into the gap and meet without
// overwriting each other.
constexpr int kEdge = SpriteAtlas::kPadding / 2;  // how far a sprite's edge is extended

// Premultiplies the part of a sprite (at `region`, edges extended) that falls inside
// `area` of the packed image into `dst`, which holds that area's pixels.
void PaintSprite(const std::vector<uint8_t>& rgba, const SpriteRegion& region, uint8_t* dst,
                 const PixelRect& area) {
  const int w = region.width, h = region.height;
  // x and y count from the sprite's own corner and start at -kEdge; the limits clip them to
  // `area`, so no write leaves `dst`.
  const int yFrom = std::max(-kEdge, area.y - region.y);
  const int yTo = std::min(h + kEdge, area.y + area.height - region.y);
  const int xFrom = std::max(-kEdge, area.x - region.x);
  const int xTo = std::min(w + kEdge, area.x + area.width - region.x);
  for (int y = yFrom; y < yTo; ++y) {
    // Clamping repeats the outermost row into the extended edge: y = -2 and y = -1 both read row
    // 0.
    const int sy = std::clamp(y, 0, h - 1);
    uint8_t* row = dst + (static_cast<size_t>(region.y + y - area.y) * area.width) * 4;
    for (int x = xFrom; x < xTo; ++x) {
      const int sx = std::clamp(x, 0, w - 1);
      const uint8_t* src = &rgba[(static_cast<size_t>(sy) * w + sx) * 4];
      uint8_t* out = row + static_cast<size_t>(region.x + x - area.x) * 4;
      const unsigned a = src[3];
      // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127) / 255
      // = 100.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((src[c] * a + 127) / 255);
      out[3] = static_cast<uint8_t>(a);
    }
  }
}

// Strict comparisons: rectangles that merely touch do not overlap.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

SpriteRegion RegionAt(const stbrp_rect& r, int width, int height, int atlasWidth, int atlasHeight) {
  // The packer's rectangle holds its padding at the left and top, so the sprite itself starts
  // kPadding further in. v grows downwards with the rows, which is why uvMin, the bottom-left
  // corner, takes the larger v.
  const int x0 = r.x + SpriteAtlas::kPadding, y0 = r.y + SpriteAtlas::kPadding;
  const float w = static_cast<float>(atlasWidth), h = static_cast<float>(atlasHeight);
  return {x0,
          y0,
          width,
          height,
          {float(x0) / w, float(y0 + height) / h},
          {float(x0 + width) / w, float(y0) / h}};
}

// The packer's rectangle for each sprite, padded, with the sprite's index as its id.
template <class Sprite>
std::vector<stbrp_rect> PaddedRects(const std::vector<Sprite*>& sprites) {
  std::vector<stbrp_rect> rects(sprites.size());
  for (size_t i = 0; i < sprites.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    rects[i].w = sprites[i]->width + SpriteAtlas::kPadding;
    rects[i].h = sprites[i]->height + SpriteAtlas::kPadding;
  }
  return rects;
}
}  // namespace

SpriteAtlas::SpriteAtlas() = default;
SpriteAtlas::~SpriteAtlas() = default;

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
  // A buffer that is too short is filled up with transparent pixels and one that is too long is
  // cut, so painting can index width * height texels.
  rgba.resize(static_cast<size_t>(width) * height * 4, 0);
  Sprite& s = sprites_[name];
  // The same size keeps its place; another size needs a place of its own.
  if (s.width != width || s.height != height) {
    // Only a sprite that already had a place forces a full pack; a new one can still go into the
    // free space.
    if (s.placed) sizeChanged_ = true;
    s.placed = false;
  }
  s.width = width;
  s.height = height;
  s.rgba = std::move(rgba);
  s.painted = false;
  // Raising the revision is what makes the next PlaceIfChanged do its work.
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
  // A known sprite can still lack a place, when it did not fit into the largest atlas.
  if (it == sprites_.end() || !it->second.placed) return std::nullopt;
  return it->second.region;
}

void SpriteAtlas::PlaceIfChanged() {
  // packed_.revision starts at 0 and revision_ at 1, so the first call packs even with no sprites,
  // which gives the atlas a size and a packer.
  if (packed_.revision == revision_) return;
  if (sizeChanged_ || !packer_ || !PlaceNewSprites()) Pack();
  packed_.revision = revision_;
}

const PackedAtlas& SpriteAtlas::Packed() {
  // Placing comes first, as a full pack may change the image's size and empties its pixels.
  PlaceIfChanged();
  if (packed_.pixels.empty() && !sprites_.empty()) {
    packed_.pixels.assign(static_cast<size_t>(packed_.width) * packed_.height * 4, 0);
    // The image was freed or never made, so sprites painted into an earlier one must be painted
    // again.
    for (auto& [name, s] : sprites_) s.painted = false;
  }
  PaintUnpainted();
  return packed_;
}

void SpriteAtlas::ReleasePackedPixels() {
  packed_.pixels = {};
}

uint64_t SpriteAtlas::LayoutRevision() {
  PlaceIfChanged();
  return packed_.layoutRevision;
}

PixelRect SpriteAtlas::PaintedArea(const SpriteRegion& region, int block) const {
  // With block 8, a sprite at x = 6 and 10 wide paints 4 to 18, which grows to 0 to 24.
  const auto down = [block](int v) { return v / block * block; };
  const int x0 = std::max(0, down(region.x - kEdge)), y0 = std::max(0, down(region.y - kEdge));
  const int x1 = std::min(packed_.width, down(region.x + region.width + kEdge + block - 1));
  const int y1 = std::min(packed_.height, down(region.y + region.height + kEdge + block - 1));
  return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<uint8_t> SpriteAtlas::PixelsOf(const PixelRect& area) {
  PlaceIfChanged();
  std::vector<uint8_t> pixels(static_cast<size_t>(area.width) * area.height * 4, 0);
  // Every placed sprite is checked, because an area grown to whole blocks can take in parts of
  // neighbours.
  for (const auto& [name, s] : sprites_) {
    if (!s.placed) continue;
    const PixelRect painted{s.region.x - kEdge, s.region.y - kEdge, s.width + 2 * kEdge,
                            s.height + 2 * kEdge};
    if (Overlap(painted, area)) PaintSprite(s.rgba, s.region, pixels.data(), area);
  }
  return pixels;
}

void SpriteAtlas::PaintUnpainted() {
  const PixelRect whole{0, 0, packed_.width, packed_.height};
  for (auto& [name, s] : sprites_) {
    if (!s.placed || s.painted) continue;
    PaintSprite(s.rgba, s.region, packed_.pixels.data(), whole);
    s.painted = true;
  }
}

std::vector<SpriteAtlas::Sprite*> SpriteAtlas::Unplaced() {
  std::vector<Sprite*> unplaced;
  // The pointers stay valid while the sprites are placed: map entries do not move, and placing
  // neither adds nor removes any.
  for (auto& [name, s] : sprites_)
    if (!s.placed) unplaced.push_back(&s);
  return unplaced;
}

bool SpriteAtlas::PlaceNewSprites() {
  const std::vector<Sprite*> order = Unplaced();
  if (order.empty()) return true;
  std::vector<stbrp_rect> rects = PaddedRects(order);
  // No sprite has been changed yet at this point, so giving up leaves only the packer's context
  // used up, and Pack() replaces that.
  if (!stbrp_pack_rects(&packer_->context, rects.data(), static_cast<int>(rects.size())))
    return false;  // the free space is spoilt for these; the full pack starts afresh
  for (const stbrp_rect& r : rects) {
    // The id leads back to the sprite whatever order the rectangles are in.
    Sprite& s = *order[r.id];
    s.region = RegionAt(r, s.width, s.height, packed_.width, packed_.height);
    s.placed = true;
    s.painted = false;
  }
  return true;
}

void SpriteAtlas::Pack() {
  for (auto& [name, s] : sprites_) s.placed = s.painted = false;
  const std::vector<Sprite*> order = Unplaced();
  std::vector<stbrp_rect> rects = PaddedRects(order);
  packer_ = std::make_unique<Packer>();
  // Grow width and height in turn (256x256, 512x256, 512x512 ...) until all fit.
  int w = 256, h = 256;
  // The width doubles when both sides are equal, otherwise the height, so a height of 8192 means
  // the width is there too.
  for (;; (w == h ? w : h) *= 2) {
    // The context keeps pointers into this vector, so it must not be resized after the init below.
    // One node per pixel of width spares the packer from rounding widths up.
    packer_->nodes.assign(static_cast<size_t>(w), stbrp_node{});
    // The outer border also gets padding: pack into a box shrunk by it.
    stbrp_init_target(&packer_->context, w - kPadding, h - kPadding, packer_->nodes.data(), w);
    if (rects.empty()) break;
    for (auto& r : rects) r.was_packed = 0;
    // At the largest size the loop ends even if some do not fit; was_packed then tells which.
    if (stbrp_pack_rects(&packer_->context, rects.data(), static_cast<int>(rects.size())) ||
        h >= 8192)
      break;
  }
  packed_.width = w;
  packed_.height = h;
  packed_.pixels = {};  // painted when next asked for
  // Tells holders of a copy made at an earlier revision that sprites may have moved, so updating
  // single areas is not enough.
  packed_.layoutRevision = revision_;
  sizeChanged_ = false;
  int dropped = 0;
  for (const stbrp_rect& r : rects) {
    Sprite& s = *order[r.id];
    if (!r.was_packed) {
      // Left unplaced, so Region() gives none for it and the next placing after a registration
      // tries it again.
      ++dropped;
      continue;
    }
    s.region = RegionAt(r, s.width, s.height, w, h);
    s.placed = true;
  }
  if (dropped) Log("sprite atlas: " + std::to_string(dropped) + " sprites do not fit in 8192x8192");
}

}  // namespace ep
