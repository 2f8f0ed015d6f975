// The sprite atlas: every named sprite of the game (icons, particle images, world
// sprites), packed into one texture. Process-wide, so art registered once serves every
// engine. Sprites added later (or replaced at the same size) go into the free space with
// every other sprite left where it is, so the renderer can upload only their areas; a
// sprite that changes size, or one that does not fit, packs everything again.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace ep {

struct SpriteRegion {
  int x = 0, y = 0, width = 0, height = 0;  // in the packed image, rows top-down
  Vec2 uvMin{0, 0}, uvMax{1, 1};            // texture coordinates of bottom-left and top-right
};

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct PackedAtlas {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // premultiplied RGBA, rows top-down
  uint64_t revision = 0;
  // The atlas's revision when the sprites last moved (everything packed again). A copy
  // made at a revision at or after it needs only the areas of sprites registered since.
  uint64_t layoutRevision = 0;
};

class SpriteAtlas {
 public:
  static constexpr int kPadding = 4;  // between sprites; edges are extended into it

  static SpriteAtlas& Get();
  SpriteAtlas();
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Adds or replaces a sprite. `rgba` is straight-alpha RGBA8, rows top-down.
  void Register(const std::string& name, int width, int height, std::vector<uint8_t> rgba);
  bool HasSprite(const std::string& name) const { return sprites_.contains(name); }
  // Size in pixels; zero when unknown.
  Vec2 SpriteSize(const std::string& name) const;
  // The pixels as registered.
  std::vector<uint8_t> SpritePixels(const std::string& name) const;
  std::vector<std::string> Names() const;
  // The sprites registered (or replaced) since the atlas had revision `revision`, in the
  // order of their latest registration.
  std::vector<std::string> NamesRegisteredAfter(uint64_t revision) const;
  size_t size() const { return sprites_.size(); }

  // Where a sprite sits in the packed image (packs first if needed).
  std::optional<SpriteRegion> Region(const std::string& name);
  const PackedAtlas& Packed();
  // Frees the packed image once it has been uploaded (the renderer holds it as a texture);
  // the places stay, and Packed() packs the image again when it is next asked for.
  void ReleasePackedPixels();
  uint64_t revision() const { return revision_; }
  // PackedAtlas::layoutRevision, with the sprites registered since placed first.
  uint64_t LayoutRevision();

  // The part of the packed image a placed sprite paints (its edges extended into the
  // padding), grown to whole `block` x `block` squares of the image and kept inside it, so
  // mip levels of that part can be made from it alone (`block` = 2 per level).
  PixelRect PaintedArea(const SpriteRegion& region, int block) const;
  // The packed image's pixels inside `area` (rows top-down), painted from the sprites
  // alone: needs neither the packed pixels nor a full pack.
  std::vector<uint8_t> PixelsOf(const PixelRect& area);

 private:
  struct Sprite {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    SpriteRegion region;
    bool placed = false;
    bool painted = false;       // its pixels are in packed_.pixels
    uint64_t registeredAt = 0;  // the atlas's revision after this sprite's registration
  };
  struct Packer;
  void Pack();
  std::vector<Sprite*> Unplaced();  // in name order, as the packer gets them
  bool PlaceNewSprites();
  void PlaceIfChanged();
  void PaintUnpainted();

  std::map<std::string, Sprite, std::less<>> sprites_;
  PackedAtlas packed_;
  uint64_t revision_ = 1;
  bool sizeChanged_ = false;        // a sprite was replaced at another size: pack again
  std::unique_ptr<Packer> packer_;  // the free space left by the last pack
};

}  // namespace ep
