/*
 * Rasterizes shapes on the CPU into a float buffer of premultiplied RGBA. Each fill or stroke of a
 * shape comes down to a bounding box and a distance function; FillDistance turns the distance into
 * pixel coverage, asks the Paint for a colour and hands both to Blend. Text takes its coverage
 * from glyph bitmaps and goes to Blend directly. Later calls draw over earlier ones, and Rgba
 * converts the buffer to straight 8-bit alpha for the PNG and the sprite.
 */
#include "platform/render/icon_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/font.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_batch.h"
#include "stb_image_write.h"

namespace ep {
namespace {

constexpr float kPi = 3.14159265358979f;

// Projects p onto the segment and clamps to its ends, which is what rounds the caps of strokes.
// When a and b coincide, t is 0 and the result is the distance to that point.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Signed distance to a closed polygon, nonzero winding inside.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& pts) {
  float d = 1e30f;
  int winding = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % n];
    d = std::min(d, SegmentDistance(p, a, b));
    // The sign tells which side of the edge p lies on. Edges count half-open in y (a.y <= p.y <
    // b.y going one way, the reverse going the other), so a vertex level with p is not counted
    // twice.
    const float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y) {
      if (b.y > p.y && cross > 0) ++winding;
    } else if (b.y <= p.y && cross < 0) {
      --winding;
    }
  }
  return winding != 0 ? -d : d;
}

// An empty list leaves the box inverted (lo above hi), so callers turn such lists away first.
void BoxOf(const std::vector<Vec2>& pts, Vec2& lo, Vec2& hi) {
  lo = Vec2(1e30f);
  hi = Vec2(-1e30f);
  for (Vec2 p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}

}  // namespace

Color Hex(uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
          alpha};
}

Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Up to 1 the channels are scaled; above 1 the excess is the share of white mixed in, so 1.25 goes
// a quarter of the way and 2 or more gives white. Alpha is kept.
Color Shade(Color c, float factor) {
  if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor, c.a};
  return Mix(c, {1, 1, 1, c.a}, std::min(1.0f, factor - 1));
}

Paint Paint::Linear(Vec2 from, Color fromColor, Vec2 to, Color toColor) {
  Paint p;
  p.kind = Kind::Linear;
  p.a = fromColor;
  p.b = toColor;
  p.p0 = from;
  p.p1 = to;
  return p;
}

Paint Paint::Radial(Vec2 centre, float radius, Color inner, Color outer) {
  Paint p;
  p.kind = Kind::Radial;
  p.a = inner;
  p.b = outer;
  p.p0 = centre;
  p.p1 = {radius, 0};
  return p;
}

Color Paint::At(Vec2 p) const {
  float t = 0;
  if (kind == Kind::Linear) {
    const Vec2 d = p1 - p0;
    const float len2 = glm::dot(d, d);
    // The projection of p on the gradient line: 0 at p0, 1 at p1, clamped below so the end colours
    // carry on beyond. Coinciding ends give the first colour.
    t = len2 > 0 ? glm::dot(p - p0, d) / len2 : 0;
  } else if (kind == Kind::Radial) {
    t = p1.x > 0 ? glm::length(p - p0) / p1.x : 0;
  }
  Color c = kind == Kind::Solid ? a : Mix(a, b, Clamp01(t));
  c.a *= opacity;
  return c;
}

// The shorter side sets the scale, so the whole design square fits: 200 by 100 pixels with a
// design size of 100 gives scale 1, and the image then reaches to x = 200 in design units.
IconPainter::IconPainter(int width, int height, float designSize)
    : width_(width),
      height_(height),
      scale_(static_cast<float>(std::min(width, height)) / designSize),
      pixels_(static_cast<size_t>(width) * height * 4, 0.0f) {}

void IconPainter::Clear(Color c) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r * c.a;
    pixels_[i + 1] = c.g * c.a;
    pixels_[i + 2] = c.b * c.a;
    pixels_[i + 3] = c.a;
  }
}

void IconPainter::Blend(int x, int y, float coverage, Color c) {
  const float a = Clamp01(c.a * coverage);
  if (a <= 0) return;
  float* px = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  const float keep = 1 - a;
  px[0] = c.r * a + px[0] * keep;
  px[1] = c.g * a + px[1] * keep;
  px[2] = c.b * a + px[2] * keep;
  px[3] = a + px[3] * keep;
}

void IconPainter::FillDistance(Vec2 boxMin, Vec2 boxMax, const std::function<float(Vec2)>& distance,
                               const Paint& paint) {
  // The box grows by a pixel for the soft edge, then is cut to the image, which keeps the indexes
  // passed to Blend in range.
  const int x0 = std::max(0, static_cast<int>(std::floor(boxMin.x * scale_)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(boxMin.y * scale_)) - 1);
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(boxMax.x * scale_)) + 1);
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(boxMax.y * scale_)) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p((x + 0.5f) / scale_, (y + 0.5f) / scale_);
      // The distance is taken in pixels at the pixel's centre: an edge through the centre covers
      // 0.5, a quarter pixel outside 0.25, half a pixel inside or deeper 1.
      const float coverage = Clamp01(0.5f - distance(p) * scale_);
      if (coverage > 0) Blend(x, y, coverage, paint.At(p));
    }
}

void IconPainter::FillCircle(Vec2 c, float r, const Paint& paint) {
  FillDistance(
      c - Vec2(r), c + Vec2(r), [=](Vec2 p) { return glm::length(p - c) - r; }, paint);
}

void IconPainter::FillEllipse(Vec2 c, Vec2 radii, const Paint& paint, float rotationDegrees) {
  const float a = rotationDegrees * kPi / 180, cs = std::cos(a), sn = std::sin(a);
  const float big = std::max(radii.x, radii.y);
  // A square of the larger radius holds the ellipse at any rotation.
  FillDistance(
      c - Vec2(big), c + Vec2(big),
      [=](Vec2 p) {
        const Vec2 d = p - c;
        const Vec2 l(d.x * cs + d.y * sn, -d.x * sn + d.y * cs);
        // Scaled-circle distance, corrected by the gradient length: good near the edge.
        const Vec2 q = l / radii;
        const float k = glm::length(q);
        const float grad = glm::length(q / radii);
        // With radii (20, 10) and a point 22 along the long axis, k is 1.1 and grad 0.055, giving
        // 1.1 * 0.1 / 0.055 = 2, the true distance. At the centre both are 0, so the depth is
        // given directly.
        return k > 0 ? k * (k - 1) / std::max(grad, 1e-6f) : -std::min(radii.x, radii.y);
      },
      paint);
}

void IconPainter::FillRoundedRect(Vec2 tl, Vec2 size, float radius, const Paint& paint) {
  const Vec2 c = tl + size * 0.5f, half = size * 0.5f;
  // Capped at half the shorter side, so an oversized radius gives a pill shape.
  const float r = std::min(radius, std::min(half.x, half.y));
  FillDistance(
      tl, tl + size,
      [=](Vec2 p) {
        // q is measured from the centre of the nearest corner's arc. The length term rules beyond
        // it, the max term deeper inside, where both parts of q are negative.
        const Vec2 q = glm::abs(p - c) - half + Vec2(r);
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
      },
      paint);
}

void IconPainter::FillPolygon(const std::vector<Vec2>& pts, const Paint& paint) {
  if (pts.size() < 3) return;
  Vec2 lo, hi;
  BoxOf(pts, lo, hi);
  FillDistance(
      lo, hi, [&pts](Vec2 p) { return PolygonDistance(p, pts); }, paint);
}

void IconPainter::StrokeLine(Vec2 a, Vec2 b, float width, const Paint& paint) {
  StrokePolyline({a, b}, width, paint);
}

void IconPainter::StrokePolyline(const std::vector<Vec2>& pts, float width, const Paint& paint,
                                 bool closed) {
  if (pts.empty()) return;
  Vec2 lo, hi;
  BoxOf(pts, lo, hi);
  const float h = width / 2;
  FillDistance(
      lo - Vec2(h), hi + Vec2(h),
      [&, h](Vec2 p) {
        // Starting from the first point lets an open list of one point, which has no segments,
        // draw a round dot.
        float d = glm::length(p - pts[0]);
        const size_t n = pts.size(), segments = closed ? n : n - 1;
        for (size_t i = 0; i < segments; ++i)
          d = std::min(d, SegmentDistance(p, pts[i], pts[(i + 1) % n]));
        return d - h;
      },
      paint);
}

void IconPainter::StrokeCircle(Vec2 c, float r, float width, const Paint& paint) {
  const float h = width / 2;
  FillDistance(
      c - Vec2(r + h), c + Vec2(r + h),
      [=](Vec2 p) { return std::abs(glm::length(p - c) - r) - h; }, paint);
}

void IconPainter::StrokeArc(Vec2 c, float r, float a0, float a1, float width, const Paint& paint) {
  std::vector<Vec2> pts;
  // About one segment per 6 degrees and at least 4: a 90 degree arc gets 15.
  const int steps = std::max(4, static_cast<int>(std::abs(a1 - a0) / 6));
  for (int i = 0; i <= steps; ++i) {
    const float a = (a0 + (a1 - a0) * i / steps) * kPi / 180;
    pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
  }
  StrokePolyline(pts, width, paint);
}

void IconPainter::FillText(const std::string& text, Vec2 centre, float size, const Paint& paint) {
  Font* font = Font::Get(FontStyle::Bold);
  if (!font) return;
  // Cap height of DejaVu is about 0.73 em.
  const float em = size * scale_ / 0.73f;
  const float width = font->LineWidth(text, em);
  float penX = centre.x * scale_ - width / 2;
  // Half a cap height below the centre, so capitals sit centred on it.
  const float baseline = centre.y * scale_ + size * scale_ / 2;
  for (uint32_t cp : DecodeUtf8(text)) {
    const GlyphBitmap g = font->Raster(cp, em);
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) {
        const int px = static_cast<int>(std::lround(penX)) + g.left + x;
        const int py = static_cast<int>(std::lround(baseline)) - g.top + y;
        // Glyphs do not pass through FillDistance's clipping, so pixels off the image are dropped
        // here before Blend.
        if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
        const float cov = g.coverage[static_cast<size_t>(y) * g.width + x] / 255.0f;
        Blend(px, py, cov, paint.At(Vec2(px + 0.5f, py + 0.5f) / scale_));
      }
    // The pen keeps its fraction and is rounded only when a glyph is placed, so rounding errors do
    // not add up along the line.
    penX += g.advance;
  }
}

bool IconPainter::WritePng(const std::string& path) const {
  const std::vector<uint8_t> rgba = Rgba();
  return stbi_write_png(path.c_str(), width_, height_, 4, rgba.data(), width_ * 4) != 0;
}

std::vector<uint8_t> IconPainter::Rgba() const {
  std::vector<uint8_t> out(pixels_.size());
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    // Dividing by alpha undoes the premultiplication; a fully clear pixel comes out black instead
    // of dividing by zero.
    const float a = pixels_[i + 3];
    for (int c = 0; c < 3; ++c)
      out[i + c] = static_cast<uint8_t>(std::lround(Clamp01(a > 0 ? pixels_[i + c] / a : 0) * 255));
    out[i + 3] = static_cast<uint8_t>(std::lround(Clamp01(a) * 255));
  }
  return out;
}

void IconPainter::RegisterSprite(const std::string& name) const {
  if (SpriteBatch* batch = SpriteBatch::Collecting())
    batch->Add(name, width_, height_, Rgba());
  else
    SpriteAtlas::Get().Register(name, width_, height_, Rgba());
}

// Outer and inner corners take turns, so 5 points give 10 corners 36 degrees apart. The -90 puts
// the first one straight up, since y grows downward.
std::vector<Vec2> IconPainter::Star(Vec2 c, float outer, float inner, int points, float rot) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    const float a = (rot - 90 + 180.0f * i / points) * kPi / 180;
    const float r = i % 2 ? inner : outer;
    pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return pts;
}

std::vector<Vec2> IconPainter::RegularPolygon(Vec2 c, float radius, int sides, float rot) {
  std::vector<Vec2> pts;
  for (int i = 0; i < sides; ++i) {
    const float a = (rot - 90 + 360.0f * i / sides) * kPi / 180;
    pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * radius);
  }
  return pts;
}

// Returns steps + 1 points with both ends included; `steps` must be at least 1, as it is divided
// by.
std::vector<Vec2> IconPainter::Bezier(Vec2 p0, Vec2 c0, Vec2 c1, Vec2 p1, int steps) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps, u = 1 - t;
    pts.push_back(p0 * (u * u * u) + c0 * (3 * u * u * t) + c1 * (3 * u * t * t) +
                  p1 * (t * t * t));
  }
  return pts;
}

std::vector<Vec2> IconPainter::Heart(Vec2 c, float s) {
  // Two lobes meeting at a point below; s is the width.
  const float h = s / 2;
  std::vector<Vec2> pts = Bezier(c + Vec2(0, h * 0.95f), c + Vec2(-h * 0.2f, h * 0.6f),
                                 c + Vec2(-h * 1.1f, h * 0.2f), c + Vec2(-h, -h * 0.3f));
  // Each curve starts where the last one ended, so its first point is skipped.
  auto add = [&](std::vector<Vec2> more) { pts.insert(pts.end(), more.begin() + 1, more.end()); };
  add(Bezier(c + Vec2(-h, -h * 0.3f), c + Vec2(-h * 0.95f, -h * 0.95f),
             c + Vec2(-h * 0.1f, -h * 0.95f), c + Vec2(0, -h * 0.45f)));
  add(Bezier(c + Vec2(0, -h * 0.45f), c + Vec2(h * 0.1f, -h * 0.95f),
             c + Vec2(h * 0.95f, -h * 0.95f), c + Vec2(h, -h * 0.3f)));
  add(Bezier(c + Vec2(h, -h * 0.3f), c + Vec2(h * 1.1f, h * 0.2f), c + Vec2(h * 0.2f, h * 0.6f),
             c + Vec2(0, h * 0.95f)));
  // The last curve ends on the very first point, and a polygon closes itself: 17 + 3 * 16 points
  // less this one leaves 64.
  pts.pop_back();
  return pts;
}

}  // namespace ep
