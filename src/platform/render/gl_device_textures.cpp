// Pictures on the device: mesh textures (premultiplied, with mip levels made on the CPU),
// the sprite atlas (sent again only where sprites were added), fonts, and the checks of
// what a sprite samples.
#include "platform/render/gl_device_impl.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/render/mip_levels.h"
#include "platform/render/renderer.h"

namespace ep {

namespace {
// Uploads premultiplied RGBA8 to the bound texture with its mip levels down to `maxLevel`
// (or 1 x 1), halved here rather than by glGenerateMipmap (see mip_levels.h).
void UploadWithMipLevels(int width, int height, const std::vector<uint8_t>& rgba, int maxLevel) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rgba.data());
  // `above` points at the pixels to halve next. It starts at the caller's, which saves copying
  // level 0, and from then on at level.rgba, which is read in full before the result replaces it.
  MipLevel level{width, height, {}};
  const std::vector<uint8_t>* above = &rgba;
  int index = 0;
  while (index < maxLevel && (level.width > 1 || level.height > 1)) {
    level = HalveRgba(level.width, level.height, *above);
    above = &level.rgba;
    glTexImage2D(GL_TEXTURE_2D, ++index, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, level.rgba.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  // Tells GL where the chain ends. With a mipmap filter, a texture short of levels it is expected
  // to have is incomplete and cannot be sampled, and the atlas stops at level 2.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, index);
}

// Sends one area of level 0 (premultiplied RGBA8) and the matching areas of levels 1 to
// `maxLevel` to the bound texture. The area spans whole 2^maxLevel squares, so its halves
// are those of the whole picture.
void UploadAreaWithMipLevels(const PixelRect& area, std::vector<uint8_t> rgba, int maxLevel) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  MipLevel level{area.width, area.height, std::move(rgba)};
  for (int index = 0; index <= maxLevel && level.width > 0 && level.height > 0; ++index) {
    if (index > 0) level = HalveRgba(level.width, level.height, level.rgba);
    // Position and size halve together: an 8 x 4 area at (16, 4) goes to level 1 as 4 x 2 at (8,
    // 2) and to level 2 as 2 x 1 at (4, 1).
    glTexSubImage2D(GL_TEXTURE_2D, index, area.x >> index, area.y >> index, level.width,
                    level.height, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
  }
}
}  // namespace

// Returns the device texture, uploading it on first use or after a change, under the same id. An
// upload leaves it bound, so callers bind what they draw with afterwards.
GLuint GlDevice::Impl::TextureId(const std::shared_ptr<Texture>& tex) {
  if (!tex) return white;
  GpuTexture& g = textures[tex.get()];
  // The map is keyed by address, which a new texture may get after an old one is freed. The weak
  // owner tells the two apart, and the revision catches changed pixels.
  if (g.id && g.owner.lock() == tex && g.revision == tex->revision()) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  g.owner = tex;
  g.revision = tex->revision();
  std::vector<uint8_t> premultiplied = tex->pixels();
  // Found once per upload, from each fourth byte, so that TextureOpaque is a plain lookup.
  g.opaque = true;
  for (size_t i = 3; i < premultiplied.size(); i += 4)
    g.opaque = g.opaque && premultiplied[i] == 255;
  // Done before the levels are made, so that averaging does not draw in the colour of transparent
  // texels. Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255 = 101.
  for (size_t i = 0; i < premultiplied.size(); i += 4)
    for (int c = 0; c < 3; ++c)
      premultiplied[i + c] =
          static_cast<uint8_t>((premultiplied[i + c] * premultiplied[i + 3] + 127) / 255);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  UploadWithMipLevels(tex->width(), tex->height(), premultiplied, std::numeric_limits<int>::max());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const GLint wrap = tex->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  textureShapes[g.id] = ShapeOf(tex->width(), tex->height(), tex->repeat, true);
  return g.id;
}

// Only looks up what TextureId recorded: a texture not uploaded yet counts as not opaque, which is
// why callers go through TextureId first. No texture at all counts as opaque.
bool GlDevice::Impl::TextureOpaque(const std::shared_ptr<Texture>& tex) const {
  if (!tex) return true;
  const auto it = textures.find(tex.get());
  return it != textures.end() && it->second.opaque;
}

// Makes one texture per style on first use and keeps it, an id of 0 meaning not made yet. If the
// font is missing nothing is stored, so the next call tries again.
GLuint GlDevice::Impl::FontTexture(FontStyle style) {
  const int i = static_cast<int>(style);
  if (fontTex[i]) return fontTex[i];
  Font* font = Font::Get(style);
  if (!font) return white;
  const FontAtlasImage& img = font->Atlas();
  glGenTextures(1, &fontTex[i]);
  glBindTexture(GL_TEXTURE_2D, fontTex[i]);
  // With one byte per texel, GL's default alignment of 4 would expect padding after rows whose
  // width is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, img.width, img.height, 0, GL_RED, GL_UNSIGNED_BYTE,
               img.distance.data());
  // There is only level 0 here, so the default filter, which wants mip levels, has to be replaced.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return fontTex[i];
}

// Brings the atlas texture up to date: nothing to do at the same revision, single areas if sprites
// were only added, the whole picture otherwise.
void GlDevice::Impl::SyncAtlas() {
  SpriteAtlas& a = SpriteAtlas::Get();
  if (atlas && atlasRevision == a.revision()) return;
  // Two mip levels at most: the padding between sprites covers that much shrinking.
  constexpr int kMipLevels = 2;
  // With revision 12 uploaded and 14 current, a layout last changed at 9 means that only later
  // sprites are sent; one changed at 13 means sending everything.
  if (atlas && a.LayoutRevision() <= atlasRevision) {
    // Nothing moved: only the sprites registered since need their areas sent again.
    glBindTexture(GL_TEXTURE_2D, atlas);
    for (const std::string& name : a.NamesRegisteredAfter(atlasRevision)) {
      const auto region = a.Region(name);
      if (!region) continue;
      // Areas are asked for in squares of 1 << 2 = 4 texels, which UploadAreaWithMipLevels needs
      // for its halves to match the whole picture's.
      const PixelRect area = a.PaintedArea(*region, 1 << kMipLevels);
      UploadAreaWithMipLevels(area, a.PixelsOf(area), kMipLevels);
    }
    atlasRevision = a.revision();
    return;
  }
  const PackedAtlas& img = a.Packed();
  if (!atlas) glGenTextures(1, &atlas);
  glBindTexture(GL_TEXTURE_2D, atlas);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  UploadWithMipLevels(img.width, img.height, img.pixels, kMipLevels);
  a.ReleasePackedPixels();  // the texture has them now
  // `img` is read after its pixels were released, but only for its size.
  LogDebug("sprite atlas: " + std::to_string(a.size()) + " sprites in " +
           std::to_string(img.width) + " x " + std::to_string(img.height));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  atlasRevision = a.revision();
}

// Reads one mip level back as RGBA8, after a sync so that newly added sprites are in it. Without
// an atlas it returns nothing.
std::vector<uint8_t> GlDevice::AtlasTexels(int level) {
  impl_->SyncAtlas();
  std::vector<uint8_t> texels;
  if (!impl_->atlas) return texels;
  glBindTexture(GL_TEXTURE_2D, impl_->atlas);
  GLint width = 0, height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
  // Level 1 of a 1024 x 512 atlas takes 512 x 256 x 4 = 524288 bytes. A level that was never made
  // has size 0 and gives an empty result.
  texels.resize(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return texels;
}

// Looks a sprite up, logging an unknown name only the first time, since the insertion succeeds
// once. The Append methods skip a sprite without a region.
std::optional<SpriteRegion> GlDevice::Impl::Sprite(const std::string& name) {
  auto region = SpriteAtlas::Get().Region(name);
  if (!region && missingSprites.insert(name).second)
    Log("renderer: no sprite named \"" + name + "\"");
  return region;
}

bool GlDevice::Impl::SamplesWhite(const std::string& name, const SpriteRegion& region,
                                  Vec2 screenSize) {
  // Below half size, sampling goes past mip level 1, where a texel averages a wider patch of the
  // atlas. A sprite 64 wide passes at 32 pixels but not at 31.
  if (screenSize.x * 2 < static_cast<float>(region.width) ||
      screenSize.y * 2 < static_cast<float>(region.height))
    return false;
  SpriteAtlas& a = SpriteAtlas::Get();
  // Any atlas change may have given a name new pixels, so the remembered answers are dropped
  // together.
  if (solidRevision != a.revision()) {
    solidWhite.clear();
    solidRevision = a.revision();
  }
  auto it = solidWhite.find(name);
  if (it == solidWhite.end()) {
    const std::vector<uint8_t> px = a.SpritePixels(name);
    // All four channels must be 255, that is, opaque white. The empty check is needed because
    // all_of is true for no pixels.
    const bool white =
        !px.empty() && std::all_of(px.begin(), px.end(), [](uint8_t v) { return v == 255; });
    it = solidWhite.emplace(name, white).first;
  }
  return it->second;
}

}  // namespace ep
