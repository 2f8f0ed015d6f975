// A small anti-aliased vector painter for procedural art: icons, particle images and
// world sprites. Shapes are given in design units (a square of `designSize`, origin at
// the top-left, y down) and scaled to the image; edges are anti-aliased from signed
// distances. Paint is a colour or a linear or radial gradient.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace ep {

struct Paint {
  enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
  Color a{1, 1, 1, 1}, b{1, 1, 1, 1};
  Vec2 p0{0, 0}, p1{0, 0};  // linear: from p0 to p1; radial: centre p0, radius p1.x
  float opacity = 1;

  Paint() = default;
  Paint(Color c) : a(c), b(c) {}  // NOLINT: a colour is a paint
  static Paint Linear(Vec2 from, Color fromColor, Vec2 to, Color toColor);
  static Paint Radial(Vec2 centre, float radius, Color inner, Color outer);
  Color At(Vec2 p) const;
};

// A colour from 0xRRGGBB, with alpha.
Color Hex(uint32_t rgb, float alpha = 1);
Color Mix(Color a, Color b, float t);
Color Shade(Color c, float factor);  // < 1 darker, > 1 lighter (towards white)

class IconPainter {
 public:
  IconPainter(int width, int height, float designSize = 100);

  int width() const { return width_; }
  int height() const { return height_; }
  float scale() const { return scale_; }  // pixels per design unit

  void Clear(Color c = {0, 0, 0, 0});
  void FillCircle(Vec2 centre, float radius, const Paint& paint);
  void FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint, float rotationDegrees = 0);
  // Top-left corner, size, corner radius.
  void FillRoundedRect(Vec2 topLeft, Vec2 size, float radius, const Paint& paint);
  void FillPolygon(const std::vector<Vec2>& points, const Paint& paint);
  void StrokeLine(Vec2 a, Vec2 b, float width, const Paint& paint);
  // Round joins and caps.
  void StrokePolyline(const std::vector<Vec2>& points, float width, const Paint& paint,
                      bool closed = false);
  void StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint);
  // An arc from angle a0 to a1 (degrees, 0 = right, growing clockwise on screen).
  void StrokeArc(Vec2 centre, float radius, float a0, float a1, float width, const Paint& paint);
  // Text centred on a point, `size` the cap height in design units (DejaVu Sans Bold).
  void FillText(const std::string& text, Vec2 centre, float size, const Paint& paint);
  // Any shape given by its signed distance (design units, negative inside) within a box.
  void FillDistance(Vec2 boxMin, Vec2 boxMax, const std::function<float(Vec2)>& distance,
                    const Paint& paint);

  // Straight-alpha RGBA8, rows top-down.
  std::vector<uint8_t> Rgba() const;
  // Writes the picture as a PNG file; false if it cannot be written.
  bool WritePng(const std::string& path) const;
  // Registers the picture in the sprite atlas (or in the batch this thread collects into).
  void RegisterSprite(const std::string& name) const;

  // Point lists for common shapes.
  static std::vector<Vec2> Star(Vec2 centre, float outer, float inner, int points = 5,
                                float rotationDegrees = 0);
  static std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int sides,
                                          float rotationDegrees = 0);
  static std::vector<Vec2> Bezier(Vec2 p0, Vec2 c0, Vec2 c1, Vec2 p1, int steps = 16);
  static std::vector<Vec2> Heart(Vec2 centre, float size);

 private:
  void Blend(int x, int y, float coverage, Color c);

  int width_, height_;
  float scale_;
  std::vector<float> pixels_;  // premultiplied RGBA
};

}  // namespace ep
