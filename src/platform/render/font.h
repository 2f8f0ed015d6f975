// The game's fonts (DejaVu Sans, regular and bold) through stb_truetype: real glyph
// metrics for measuring and laying out text, a signed-distance glyph atlas for drawing
// at any size (baked once and kept in the asset cache), and plain coverage bitmaps for
// painting text into pictures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/canvas.h"

namespace ep {

enum class FontStyle { Regular, Bold };

// One glyph placed by Layout: a box in pixels relative to the text box's top-left
// corner (y up, so boxes lie at negative y), and its atlas texture coordinates.
struct GlyphQuad {
  Vec2 min, max;
  Vec2 uvMin, uvMax;  // of the bottom-left and top-right corners
};

struct FontAtlasImage {
  int width = 0, height = 0;
  std::vector<uint8_t> distance;    // one channel; 128 is the glyph edge, rows top-down
  float pixelsPerUnitDistance = 0;  // how many atlas values one pixel of distance spans
};

struct GlyphBitmap {
  int width = 0, height = 0, left = 0, top = 0;  // top: pixels above the baseline
  float advance = 0;
  std::vector<uint8_t> coverage;  // rows top-down
};

class Font {
 public:
  // The shared font of a style; null when its file cannot be read (logged once).
  static Font* Get(FontStyle style);
  // Starts baking the shared font's distance atlas on a worker thread, so that a first
  // start (nothing in the asset cache) bakes while the window opens; the first use of the
  // atlas waits for it. Metrics and rasters need no atlas and do not wait.
  static void BakeInBackground(FontStyle style);
  // The same for this font (nothing when it is baked or baking already).
  void StartBake();
  // A font of its own from a TrueType file (null when it cannot be read); its distance
  // atlas is kept in the asset cache under `cacheName`.
  static std::unique_ptr<Font> Open(const std::string& path, const std::string& cacheName);
  ~Font();

  // Get, the metrics, LineWidth, Measure and Raster may be used from any thread (icons are
  // painted on workers); Layout and Atlas belong to the main thread.

  // Metrics at a font size (the em in pixels).
  float ascent(float pixelSize) const;
  float descent(float pixelSize) const;  // positive, below the baseline
  float lineHeight(float pixelSize) const;
  float LineWidth(const std::string& line, float pixelSize) const;
  // Widest line by the number of lines (split at '\n') times the line height.
  Vec2 Measure(const std::string& text, float pixelSize) const;
  // Places the glyphs of every line inside the measured box, each line aligned by
  // `align`. Returns the box size.
  Vec2 Layout(const std::string& text, float pixelSize, TextAlign align,
              std::vector<GlyphQuad>& out);

  // The distance atlas (baked on first use).
  const FontAtlasImage& Atlas();
  GlyphBitmap Raster(uint32_t codepoint, float pixelSize) const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Decodes UTF-8; invalid bytes read as '?'.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace ep
