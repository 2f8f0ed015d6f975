/*
 * Lays shapes over one another in a single painter, so the order of the calls is the stacking
 * order: tile, meadow, ears, head, stripes, muzzle, eyes, nose, mouth, whiskers. Coordinates
 * belong to a 100-unit square with y pointing down, whatever pixel size is asked for.
 */
#include "scenes/art/app_icon.h"

#include <algorithm>
#include <cmath>

namespace echopet::art {
namespace {

using ep::Hex;
using ep::IconPainter;
using ep::Paint;
using ep::Vec2;

// The cat's and the menu's colours.
const ep::Color kSky = Hex(0x8CD1FA), kSkyHigh = Hex(0x5DB4F0), kMeadow = Hex(0x73C75C);
const ep::Color kFur = Hex(0xF38B2A), kStripe = Hex(0xC45E16), kMuzzle = Hex(0xFFF8F0);
const ep::Color kPink = Hex(0xF7A1B5), kInk = Hex(0x3A2414), kEye = Hex(0x5BAE3C);

void Ear(IconPainter& p, float side) {
  // A side of -1 or 1 mirrors the ear about x = 50: the centres fall at 28 and 72, and the tips at
  // 22 and 78, leaning outwards.
  const float x = 50 + side * 22;
  p.FillPolygon({{x - side * 14, 42}, {x + side * 6, 14}, {x + side * 14, 44}}, kFur);
  p.FillPolygon({{x - side * 7, 40}, {x + side * 5, 22}, {x + side * 9, 41}}, kPink);
}

void Eye(IconPainter& p, float side) {
  const Vec2 c{50 + side * 13, 55};
  p.FillEllipse(c, {6.5f, 7.5f}, kMuzzle);
  p.FillEllipse(c, {5, 6.5f}, kEye);
  p.FillEllipse(c, {2, 5.5f}, kInk);
  // This offset is not multiplied by side, so both eyes catch the light at the upper right.
  p.FillCircle({c.x + 1.8f, c.y - 2.5f}, 1.4f, kMuzzle);
}

}  // namespace

IconPainter PaintAppIcon(int size) {
  IconPainter p(size, size);
  // The tile: sky over a meadow, the way the title screen looks.
  p.FillRoundedRect({4, 4}, {92, 92}, 20, Paint::Linear({50, 4}, kSkyHigh, {50, 70}, kSky));
  p.FillDistance(
      {4, 70}, {96, 96},
      [](Vec2 q) {
        // The meadow: the tile's lower band, inside its rounded corners.
        const float dx = std::abs(q.x - 50) - 26, dy = std::abs(q.y - 50) - 26;
        // Signed distance to the rounded tile, negative inside. The half width 46 less the radius
        // 20 gives the 26 above; at (4, 50) dx is 20, and 20 + 0 - 20 = 0, exactly on the edge.
        const float tile = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) +
                           std::min(std::max(dx, dy), 0.0f) - 20;
        // The larger of two distances is their intersection, so grass shows only inside the tile
        // and below y = 78.
        return std::max(tile, 78 - q.y);
      },
      kMeadow);
  // The face.
  Ear(p, -1);
  Ear(p, 1);
  // Painted after the ears so that it laps over their lower edges.
  p.FillEllipse({50, 60}, {34, 28}, kFur);
  for (float side : {-1.0f, 1.0f})
    p.StrokeLine({50 + side * 6, 34}, {50 + side * 4, 43}, 3, kStripe);
  p.StrokeLine({50, 33}, {50, 44}, 3, kStripe);
  p.FillEllipse({50, 72}, {15, 10}, kMuzzle);
  Eye(p, -1);
  Eye(p, 1);
  p.FillPolygon({{45.5f, 66}, {54.5f, 66}, {50, 71}}, kPink);
  p.StrokePolyline({{43, 74}, {46.5f, 77}, {50, 73.5f}, {53.5f, 77}, {57, 74}}, 1.8f, kInk);
  // The factors spread each pair of whiskers: the roots lie at y 69.5 and 72.5, the tips at 63.5
  // and 74.5.
  for (float side : {-1.0f, 1.0f})
    for (float dy : {-2.5f, 2.5f})
      p.StrokeLine({50 + side * 19, 71 + dy * 0.6f}, {50 + side * 38, 69 + dy * 2.2f}, 1.2f,
                   Hex(0xFFFFFF, 0.9f));
  return p;
}

}  // namespace echopet::art
