/*
 * Text is measured straight from the font file's metrics, while drawing at any size goes through
 * one distance atlas, baked at 48 pixels to the em and scaled by Layout. The atlas comes from the
 * asset cache when an entry fits the key, else it is baked afresh and stored. A bake may run ahead
 * on a worker through StartBake; Atlas and Layout call EnsureBaked, which waits for it or bakes on
 * the spot. Code points the font lacks become '?' both when measuring and when placing, so that
 * the two agree.
 */
#include "platform/render/font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "platform/core/asset_cache.h"
#include "platform/core/byte_stream.h"
#include "platform/core/content_hash.h"
#include "platform/core/log.h"
#include "platform/core/worker_priority.h"
#include "stb_rect_pack.h"
#include "stb_truetype.h"

#ifndef ECHOPET_FONT_DIR
#define ECHOPET_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace ep {
namespace {

// The game's own copy beside an installed binary (PREFIX/share/echopet/fonts), else the
// system's DejaVu.
std::string FontPath(const std::string& file) {
  std::error_code ec;
  // The link names the running binary, so two parent steps lead from PREFIX/bin/game to PREFIX.
  // Errors land in `ec` instead of being thrown, and the fixed directory is used then.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto bundled = exe.parent_path().parent_path() / "share" / "echopet" / "fonts" / file;
    if (std::filesystem::is_regular_file(bundled, ec)) return bundled.string();
  }
  return std::string(ECHOPET_FONT_DIR) + "/" + file;
}

constexpr size_t kRememberedWidths = 4096;
constexpr float kBakeSize = 48;  // em in pixels of the distance atlas
// Pixels around a glyph over which distance is still recorded. With the edge at 128, one pixel
// spans 128 / 6, about 21.3 atlas values, so the value reaches 0 six pixels outside.
constexpr int kSdfPadding = 6;
constexpr uint8_t kOnEdge = 128;

struct BakedGlyph {
  Vec2 min, max;  // box relative to the pen on the baseline, in baked pixels, y up
  Vec2 uvMin, uvMax;
};

struct StoredGlyph {
  uint32_t cp;
  BakedGlyph glyph;
};

}  // namespace

struct Font::Impl {
  std::string cacheName;  // the atlas's entry in the asset cache
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0, unitsPerEm = 1;
  FontAtlasImage atlas;
  std::map<uint32_t, BakedGlyph> glyphs;
  // Set at the start of a bake, not its end, so it may be read only when no bake is running on the
  // worker.
  bool baked = false;
  // By line and pixel size; icons are painted (and measured) on worker threads too.
  std::unordered_map<std::string, float> widths;
  std::mutex widthsMutex;
  // A bake started on a worker thread: it writes only `atlas`, `glyphs` and `baked`, and
  // reads what stays fixed after opening, so metrics and rasters go on meanwhile.
  // Declared last: destroying the font waits for it first.
  std::future<void> baking;

  void EnsureBaked() {
    // get() waits for the worker, passes on what it threw and leaves the future invalid, so later
    // calls skip it. It must come before `baked` is read.
    if (baking.valid()) baking.get();
    if (!baked) Bake();
  }

  float Scale(float pixelSize) const { return pixelSize / unitsPerEm; }
  uint32_t Known(uint32_t cp) const {
    return stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) ? cp : uint32_t('?');
  }
  // A `next` of 0 means the last glyph of a line, which gets no kerning. The sum is made in font
  // units and scaled once.
  float Advance(uint32_t cp, uint32_t next, float pixelSize) const {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &adv, &lsb);
    float a = static_cast<float>(adv);
    if (next)
      a += stbtt_GetCodepointKernAdvance(&info, static_cast<int>(cp), static_cast<int>(next));
    return a * Scale(pixelSize);
  }
  void Bake();
  void BakeAfresh();
  uint64_t CacheKey() const;
  std::vector<std::byte> Encode() const;
  bool Decode(std::span<const std::byte> bytes);
};

// The lead byte tells how many bytes follow. For C3 A9, `extra` is 1, C3 & 1F leaves 3, and (3 <<
// 6) | 29 hex makes E9, an e with an acute accent.
std::vector<uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // i + extra is the index of the sequence's last byte, so a sequence cut off by the end of the
    // text is refused before it is read.
    if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
      out.push_back('?');
      ++i;
      continue;
    }
    uint32_t cp = extra == 0 ? c : (c & (0x3f >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    out.push_back(ok ? cp : '?');
    // A broken sequence uses up its lead byte only, so a good character behind it is kept: C3 41
    // gives '?' and then 'A'.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

Font* Font::Get(FontStyle style) {
  static std::array<std::unique_ptr<Font>, 2> fonts;
  static std::array<bool, 2> tried{};
  static std::mutex opening;  // painters on worker threads ask for the font too
  const std::lock_guard lock(opening);
  const auto i = static_cast<size_t>(style);
  // A failure is remembered like a success, so a font that cannot be read is not opened again. The
  // lock is held through the opening, so a second thread waits for the finished font.
  if (tried[i]) return fonts[i].get();
  tried[i] = true;
  const std::string path =
      FontPath(style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  fonts[i] = Open(path, style == FontStyle::Bold ? "font-bold" : "font-regular");
  if (!fonts[i])
    LogNotice("font: cannot read " + path + "; text is measured by estimate and not drawn");
  else
    LogDebug("font: " + path);
  return fonts[i].get();
}

std::unique_ptr<Font> Font::Open(const std::string& path, const std::string& cacheName) {
  std::ifstream file(path, std::ios::binary);
  auto impl = std::make_unique<Impl>();
  impl->cacheName = cacheName;
  impl->data.assign(std::istreambuf_iterator<char>(file), {});
  // stb_truetype keeps a pointer into `data`, so the bytes must stay unchanged for as long as
  // `info` is used. A file that cannot be opened reads as empty and ends here too.
  if (impl->data.empty() || !stbtt_InitFont(&impl->info, impl->data.data(),
                                            stbtt_GetFontOffsetForIndex(impl->data.data(), 0)))
    return nullptr;
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  // The scale for an em of one pixel is 1 / unitsPerEm. Adding a half before the cast rounds,
  // where 2047.9997 would otherwise be cut to 2047.
  impl->unitsPerEm = std::max(
      1, static_cast<int>(1.0f / stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f) + 0.5f));
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

void Font::BakeInBackground(FontStyle style) {
  if (Font* font = Get(style)) font->StartBake();
}

void Font::StartBake() {
  // A pending bake first: its worker writes `baked`.
  if (impl_->baking.valid() || impl_->baked) return;
  // The future of an async launch blocks in its destructor until the thread ends, which is what
  // lets the worker hold a bare pointer to the Impl.
  impl_->baking = std::async(std::launch::async, [impl = impl_.get()] {
    LowerThisThreadTo(WorkerPriority::BeforeFirstFrame);
    impl->Bake();
  });
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

float Font::ascent(float pixelSize) const {
  return impl_->ascent * impl_->Scale(pixelSize);
}
float Font::descent(float pixelSize) const {
  return -impl_->descent * impl_->Scale(pixelSize);
}
float Font::lineHeight(float pixelSize) const {
  return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(pixelSize);
}

float Font::LineWidth(const std::string& line, float pixelSize) const {
  // Labels measure the same lines at the same sizes every frame, and the glyph lookups and
  // kerning pairs behind a width are slow: widths are remembered (a bounded number).
  std::string key = line;
  // The float's bytes go behind the text, so the same line at 16 and at 16.5 pixels has two keys.
  key.append(reinterpret_cast<const char*>(&pixelSize), sizeof pixelSize);
  {
    const std::lock_guard lock(impl_->widthsMutex);
    if (auto it = impl_->widths.find(key); it != impl_->widths.end()) return it->second;
  }
  const std::vector<uint32_t> cps = DecodeUtf8(line);
  float w = 0;
  for (size_t i = 0; i < cps.size(); ++i)
    w += impl_->Advance(impl_->Known(cps[i]), i + 1 < cps.size() ? impl_->Known(cps[i + 1]) : 0,
                        pixelSize);
  // The lock was let go while measuring, so another thread may have stored this width meanwhile;
  // emplace then leaves that equal value in place.
  const std::lock_guard lock(impl_->widthsMutex);
  if (impl_->widths.size() >= kRememberedWidths) impl_->widths.clear();
  impl_->widths.emplace(std::move(key), w);
  return w;
}

namespace {
// An empty text gives one empty line, and a '\n' at the end opens one more, so both count towards
// the height.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}
}  // namespace

Vec2 Font::Measure(const std::string& text, float pixelSize) const {
  const auto lines = SplitLines(text);
  float widest = 0;
  for (const auto& l : lines) widest = std::max(widest, LineWidth(l, pixelSize));
  return {widest, static_cast<float>(lines.size()) * lineHeight(pixelSize)};
}

// Baking the distance atlas is the slow part of a start (every glyph of both fonts), so
// the result is kept in the asset cache, keyed by the font file and the bake settings.
void Font::Impl::Bake() {
  baked = true;
  const AssetCache& cache = AssetCache::Shared();
  const uint64_t key = CacheKey();
  // Bytes that are found but do not decode count as a miss and lead to a fresh bake.
  if (auto bytes = cache.Load(cacheName, key); bytes && Decode(*bytes)) return;
  BakeAfresh();
  cache.Store(cacheName, key, Encode());
}

uint64_t Font::Impl::CacheKey() const {
  return ContentKey()
      .Add(std::as_bytes(std::span(data)))
      .Add(kBakeSize)
      .Add(kSdfPadding)
      .Add(kOnEdge)
      .value();
}

// Decode reads the fields back in this same order, so the two must change together.
std::vector<std::byte> Font::Impl::Encode() const {
  ByteWriter w;
  w.Put(atlas.width).Put(atlas.height).Put(atlas.pixelsPerUnitDistance);
  w.PutArray(std::span(atlas.distance));
  std::vector<StoredGlyph> list;
  for (const auto& [cp, glyph] : glyphs) list.push_back({cp, glyph});
  w.PutArray(std::span<const StoredGlyph>(list));
  return w.Take();
}

bool Font::Impl::Decode(std::span<const std::byte> bytes) {
  ByteReader r(bytes);
  // All is read into locals and checked first, so a refused entry leaves the atlas and the glyphs
  // as they were.
  FontAtlasImage image;
  std::vector<StoredGlyph> list;
  r.Get(image.width);
  r.Get(image.height);
  r.Get(image.pixelsPerUnitDistance);
  r.GetArray(image.distance, 4096ull * 4096);
  r.GetArray(list, 65536);
  if (!r.done() || image.width < 1 || image.width > 4096 || image.height != image.width ||
      image.distance.size() != size_t(image.width) * size_t(image.height))
    return false;
  atlas = std::move(image);
  glyphs.clear();
  for (const StoredGlyph& g : list) glyphs[g.cp] = g.glyph;
  return true;
}

void Font::Impl::BakeAfresh() {
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakeSize);
  struct Raw {
    uint32_t cp;
    int w, h, xoff, yoff;
    unsigned char* sdf;
  };
  std::vector<Raw> raws;
  // Printable ASCII, then the upper part of Latin-1 without the control codes 127 to 159. The list
  // is complete before the threads start, so no element moves while they write to it.
  for (uint32_t cp = 32; cp < 127; ++cp) raws.push_back({cp, 0, 0, 0, 0, nullptr});
  for (uint32_t cp = 160; cp < 256; ++cp) raws.push_back({cp, 0, 0, 0, 0, nullptr});
  // Each glyph's distances stand alone: a second thread takes every other glyph, so that
  // a bake that ends a start's wait uses both cores of a small machine.
  auto distances = [&](size_t first) {
    for (size_t i = first; i < raws.size(); i += 2) {
      Raw& r = raws[i];
      r.sdf = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(r.cp), kSdfPadding, kOnEdge,
                                    float(kOnEdge) / kSdfPadding, &r.w, &r.h, &r.xoff, &r.yoff);
    }
  };
  {
    // In a block of its own inside the life of `raws`: leaving it by an exception still waits for
    // the worker that writes there.
    std::future<void> odd;
    try {
      odd = std::async(std::launch::async, [&] {
        LowerThisThreadTo(WorkerPriority::BeforeFirstFrame);
        distances(1);
      });
    } catch (const std::system_error&) {  // no second thread: this one does them all
      distances(1);
    }
    distances(0);
    if (odd.valid()) odd.get();
  }
  std::vector<stbrp_rect> rects;
  for (size_t i = 0; i < raws.size(); ++i) {
    stbrp_rect r{};
    r.id = static_cast<int>(i);
    // An empty pixel on each side keeps sampling at a glyph's rim off its neighbour. A glyph
    // without a shape, such as the space, keeps size 0 and takes an empty 2 by 2 box.
    r.w = raws[i].w + 2;
    r.h = raws[i].h + 2;
    rects.push_back(r);
  }
  int side = 256;
  for (;; side *= 2) {
    std::vector<stbrp_node> nodes(side);
    stbrp_context ctx;
    stbrp_init_target(&ctx, side, side, nodes.data(), side);
    // Tries sides of 256, 512 and so on until all boxes fit. At 4096 it stops even if some do not;
    // those are left out of `glyphs`, and Layout falls back to '?'.
    if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) || side >= 4096) break;
  }
  atlas.width = atlas.height = side;
  atlas.distance.assign(static_cast<size_t>(side) * side, 0);
  atlas.pixelsPerUnitDistance = float(kOnEdge) / kSdfPadding;
  for (const stbrp_rect& r : rects) {
    const Raw& g = raws[r.id];
    if (!r.was_packed) continue;
    const int x0 = r.x + 1, y0 = r.y + 1;
    for (int y = 0; y < g.h; ++y)
      std::copy_n(g.sdf + y * g.w, g.w, &atlas.distance[static_cast<size_t>(y0 + y) * side + x0]);
    BakedGlyph b;
    // stb_truetype counts y downwards and the box counts it upwards, so top and bottom trade
    // places: yoff -30 with h 36 makes a box from -6 to 30.
    b.min = {float(g.xoff), -float(g.yoff + g.h)};
    b.max = {float(g.xoff + g.w), -float(g.yoff)};
    // Rows run top-down in the atlas, so the glyph's bottom edge has the larger v.
    b.uvMin = {float(x0) / side, float(y0 + g.h) / side};
    b.uvMax = {float(x0 + g.w) / side, float(y0) / side};
    glyphs[g.cp] = b;
  }
  for (Raw& g : raws) stbtt_FreeSDF(g.sdf, nullptr);
}

const FontAtlasImage& Font::Atlas() {
  impl_->EnsureBaked();
  return impl_->atlas;
}

Vec2 Font::Layout(const std::string& text, float pixelSize, TextAlign align,
                  std::vector<GlyphQuad>& out) {
  impl_->EnsureBaked();
  const Vec2 box = Measure(text, pixelSize);
  const float k = pixelSize / kBakeSize;
  const auto lines = SplitLines(text);
  for (size_t li = 0; li < lines.size(); ++li) {
    const float width = LineWidth(lines[li], pixelSize);
    // The room to spare is measured against the widest line: in a box 100 wide, a line of 60
    // starts at 0, 20 or 40.
    float pen = align == TextAlign::Left     ? 0
                : align == TextAlign::Center ? (box.x - width) / 2
                                             : box.x - width;
    const float baseline = -(ascent(pixelSize) + static_cast<float>(li) * lineHeight(pixelSize));
    const std::vector<uint32_t> cps = DecodeUtf8(lines[li]);
    for (size_t i = 0; i < cps.size(); ++i) {
      const uint32_t cp = impl_->Known(cps[i]);
      auto it = impl_->glyphs.find(cp);
      // The font knows more characters than the atlas holds. Such a one borrows the picture of '?'
      // but moves the pen by its own advance, so the line stays as wide as LineWidth says.
      if (it == impl_->glyphs.end()) it = impl_->glyphs.find('?');
      if (it != impl_->glyphs.end() && cp != ' ') {
        const BakedGlyph& g = it->second;
        out.push_back(
            {Vec2(pen, baseline) + g.min * k, Vec2(pen, baseline) + g.max * k, g.uvMin, g.uvMax});
      }
      pen += impl_->Advance(cp, i + 1 < cps.size() ? impl_->Known(cps[i + 1]) : 0, pixelSize);
    }
  }
  return box;
}

GlyphBitmap Font::Raster(uint32_t codepoint, float pixelSize) const {
  GlyphBitmap g;
  const uint32_t cp = impl_->Known(codepoint);
  const float scale = impl_->Scale(pixelSize);
  int xoff = 0, yoff = 0;
  unsigned char* bits = stbtt_GetCodepointBitmap(&impl_->info, scale, scale, static_cast<int>(cp),
                                                 &g.width, &g.height, &xoff, &yoff);
  g.left = xoff;
  g.top = -yoff;
  g.advance = impl_->Advance(cp, 0, pixelSize);
  // A glyph without an outline gives null here: the coverage stays empty and only the advance
  // counts.
  if (bits) g.coverage.assign(bits, bits + static_cast<size_t>(g.width) * g.height);
  stbtt_FreeBitmap(bits, nullptr);
  return g;
}

}  // namespace ep
