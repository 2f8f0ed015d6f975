/*
 * Paints the interface icons and registers each one as a named sprite. A glyph function is run
 * twice, first as an offset one-colour shadow and then in its real colours, so shapes that belong
 * to the silhouette take their points through k and their colours from k.fg or k.Or. Details with
 * fixed colours come after the early return on k.shadow and may use plain points, as the offset is
 * zero by then. PaintAll is the list of all icons; the sprite group runs it through PaintIcons,
 * and RegisterIcons keeps the names that the group hands back.
 */
#include "scenes/art/icons.h"

#include <algorithm>
#include <functional>

#include "platform/core/content_hash.h"
#include "platform/render/font.h"
#include "platform/render/icon_painter.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_cache.h"
#include "scenes/art/icon_kit.h"

namespace echopet::art {
namespace {

using namespace icon_kit;

// ---- glyphs (design square 100, centred at 50) ----

void House(IconPainter& p, const Ink& k) {
  p.FillPolygon({k(20, 52), k(50, 24), k(80, 52)}, k.fg);
  // Stroking the outline of the filled triangle fattens the roof beyond its three points.
  p.StrokePolyline({k(20, 52), k(50, 24), k(80, 52)}, 7, k.fg, true);
  p.FillRoundedRect(k(63, 27), {8, 16}, 2, k.fg);
  p.FillRoundedRect(k(28, 48), {44, 30}, 3, k.fg);
  // The colours below ignore the shadow's ink, so without this return the shadow pass would leave
  // coloured patches beside the glyph.
  if (k.shadow) return;
  p.FillRoundedRect(k(45, 58), {11, 20}, 3, Hex(0xC0662B));
  p.FillRoundedRect(k(32, 55), {9, 9}, 2, Hex(0x5BC0FF));
  p.FillRoundedRect(k(60, 55), {9, 9}, 2, Hex(0x5BC0FF));
}

void Bathtub(IconPainter& p, const Ink& k) {
  p.FillCircle(k(40, 43), 8, k.fg);
  p.FillCircle(k(53, 38), 10, k.fg);
  p.FillCircle(k(66, 44), 7, k.fg);
  p.FillCircle(k(60, 27), 4.5f, k.fg);
  p.StrokePolyline({k(24, 52), k(24, 32), k(33, 32)}, 5, k.fg);
  p.FillRoundedRect(k(16, 49), {68, 8}, 4, k.fg);
  p.FillRoundedRect(k(20, 52), {60, 20}, 9, k.fg);
  p.FillCircle(k(30, 75), 4, k.fg);
  p.FillCircle(k(70, 75), 4, k.fg);
  if (k.shadow) return;
  const Color bubble = Hex(0x7CC8FF);
  // The rims repeat the centres and radii of the four bubbles above, so a bubble that is moved or
  // resized has to be changed in both places.
  p.StrokeCircle({40, 43}, 8, 2, bubble);
  p.StrokeCircle({53, 38}, 10, 2, bubble);
  p.StrokeCircle({66, 44}, 7, 2, bubble);
  p.StrokeCircle({60, 27}, 4.5f, 1.6f, bubble);
  p.FillRoundedRect({20, 58}, {60, 4}, 2, Hex(0x7CC8FF));
}

// Signed distance to a moon: a disc of radius r with a second disc cut out, shifted to the upper
// right. With r = 11 the cut has radius 9.35 and sits 6.05 right and 3.85 up, so the point c
// itself gives about 2.2 and lies outside the moon.
float Crescent(Vec2 q, Vec2 c, float r) {
  return std::max(glm::length(q - c) - r,
                  -(glm::length(q - (c + Vec2(r * 0.55f, -r * 0.35f))) - r * 0.85f));
}

void Bed(IconPainter& p, const Ink& k) {
  p.FillRoundedRect(k(16, 40), {9, 42}, 3, k.fg);
  p.FillRoundedRect(k(16, 58), {68, 14}, 4, k.fg);
  p.FillRoundedRect(k(78, 56), {7, 26}, 3, k.fg);
  p.FillRoundedRect(k(38, 49), {46, 12}, 5, k.fg);
  p.FillEllipse(k(34, 52), {9, 6}, k.fg);
  // The centre already holds the pass's offset, so the box and the captured distance function move
  // together for the shadow.
  const Vec2 mc = k(64, 28);
  // The box reaches 12 units from the centre, one more than the moon's radius, which leaves room
  // for the edge.
  p.FillDistance(
      mc - Vec2(12), mc + Vec2(12), [mc](Vec2 q) { return Crescent(q, mc, 11); }, k.Or(kGold));
  if (k.shadow) return;
  p.FillRoundedRect({38, 49}, {46, 12}, 5, Hex(0x8FD3FF));
  p.FillEllipse({34, 52}, {8, 5}, kWhite);
}

void Trampoline(IconPainter& p, const Ink& k) {
  p.StrokeLine(k(24, 64), k(18, 82), 5, k.fg);
  p.StrokeLine(k(76, 64), k(82, 82), 5, k.fg);
  p.StrokeLine(k(50, 70), k(50, 84), 5, k.fg);
  // Comes after the legs so that the frame covers their upper ends.
  p.FillEllipse(k(50, 64), {34, 9}, k.fg);
  p.FillCircle(k(50, 32), 12, k.Or(Hex(0xFFD23F)));
  if (k.shadow) return;
  // The dark mat is 7 units narrower and 4 units flatter than the frame on each side, and the rest
  // of the frame shows as a light rim.
  p.FillEllipse({50, 64}, {27, 5}, Hex(0x3B3B55));
  p.StrokeArc({50, 32}, 12, 200, 340, 3, Hex(0xFF5A5A));
  p.StrokeLine({50, 20}, {50, 44}, 3, Hex(0xFF5A5A));
  p.StrokeArc({50, 51}, 6, 200, 340, 2.5f, kWhite);
}

void Dumbbell(IconPainter& p, const Ink& k) {
  p.FillRoundedRect(k(28, 46), {44, 8}, 3, k.fg);
  p.FillRoundedRect(k(20, 30), {11, 40}, 4, k.fg);
  p.FillRoundedRect(k(12, 37), {9, 26}, 4, k.fg);
  // The right plates mirror the left ones about x = 50: 20 to 31 becomes 69 to 80, and 12 to 21
  // becomes 79 to 88.
  p.FillRoundedRect(k(69, 30), {11, 40}, 4, k.fg);
  p.FillRoundedRect(k(79, 37), {9, 26}, 4, k.fg);
}

// Shared by Volume and Mute, which put their own marks in the free space to the right of x = 50.
void Speaker(IconPainter& p, const Ink& k) {
  const std::vector<Vec2> body = {k(20, 40), k(33, 40), k(50, 25), k(50, 75), k(33, 60), k(20, 60)};
  p.FillPolygon(body, k.fg);
  p.StrokePolyline(body, 4, k.fg, true);
}

void Volume(IconPainter& p, const Ink& k) {
  Speaker(p, k);
  p.StrokeArc(k(52, 50), 11, -50, 50, 5.5f, k.fg);
  p.StrokeArc(k(52, 50), 22, -50, 50, 5.5f, k.fg);
}

void Mute(IconPainter& p, const Ink& k) {
  Speaker(p, k);
  // The red goes through k.Or, so the cross casts a shadow like the rest; a plain colour here
  // would paint a second red cross in the shadow pass.
  p.StrokeLine(k(60, 40), k(80, 60), 6.5f, k.Or(Hex(0xFF4D4D)));
  p.StrokeLine(k(80, 40), k(60, 60), 6.5f, k.Or(Hex(0xFF4D4D)));
}

// Draws the lamp for both light icons; the glass colour and the rays are the whole difference
// between on and off.
void Bulb(IconPainter& p, const Ink& k, Color glass, bool rays) {
  if (rays)
    for (int i = 0; i < 8; ++i) {
      // Ray 4 would stand at 4 * 45 - 90 = 90 degrees, which is straight down with y pointing
      // down, right through the socket. Seven rays remain.
      if (i == 4) continue;
      const float a = (i * 45.0f - 90) * 3.14159f / 180;
      const Vec2 d(std::cos(a), std::sin(a));
      p.StrokeLine(k(50 + d.x * 29, 42 + d.y * 29), k(50 + d.x * 37, 42 + d.y * 37), 4.5f, k.fg);
    }
  p.FillCircle(k(50, 42), 19, k.Or(glass));
  p.FillPolygon({k(38, 52), k(62, 52), k(58, 64), k(42, 64)}, k.Or(glass));
  p.FillRoundedRect(k(41, 64), {18, 6}, 2, k.Or(Hex(0x9AA3B5)));
  p.FillRoundedRect(k(42, 71), {16, 5}, 2, k.Or(Hex(0x8089A0)));
  p.FillRoundedRect(k(45, 77), {10, 4}, 2, k.Or(Hex(0x6B7388)));
  if (k.shadow) return;
  p.StrokeArc({50, 42}, 12, 200, 260, 3.5f, Hex(0xFFFFFF, 0.8f));
}

void LightOn(IconPainter& p, const Ink& k) {
  Bulb(p, k, Hex(0xFFF4B0), true);
}
void LightOff(IconPainter& p, const Ink& k) {
  Bulb(p, k, Hex(0xB5BDCC), false);
}

void Notes(IconPainter& p, const Ink& k) {
  p.FillEllipse(k(34, 70), {10, 7.5f}, k.fg, -20);
  p.FillEllipse(k(66, 62), {10, 7.5f}, k.fg, -20);
  p.StrokeLine(k(42, 68), k(42, 28), 5, k.fg);
  p.StrokeLine(k(74, 60), k(74, 20), 5, k.fg);
  // The beam runs from 39.5 to 76.5, the outer edges of two stems 5 units wide that are centred on
  // 42 and 74, so its ends are flush with them.
  p.FillPolygon({k(39.5f, 26), k(76.5f, 17), k(76.5f, 28), k(39.5f, 37)}, k.fg);
}

void StinkCloud(IconPainter& p, const Ink& k) {
  const Paint cloud = k.Or(Hex(0xE9FFC4));
  p.FillCircle(k(34, 62), 13, cloud);
  p.FillCircle(k(50, 54), 17, cloud);
  p.FillCircle(k(67, 61), 13, cloud);
  p.FillRoundedRect(k(24, 60), {54, 16}, 8, cloud);
  for (int i = 0; i < 3; ++i) {
    const float x = 36 + i * 14.0f;
    std::vector<Vec2> wave;
    // Thirteen points climb from y = 40 to 18.4 and sway 3 units to either side. The sine runs up
    // to 7.2 radians, a little more than one full wave.
    for (int s = 0; s <= 12; ++s) wave.push_back(k(x + 3 * std::sin(s * 0.6f), 40 - s * 1.8f));
    p.StrokePolyline(wave, 3.5f, k.fg);
  }
  if (k.shadow) return;
  p.FillCircle({44, 62}, 3, Hex(0x5E8A2A));
  p.FillCircle({58, 62}, 3, Hex(0x5E8A2A));
  p.StrokeArc({51, 66}, 5, 20, 160, 2.5f, Hex(0x5E8A2A));
}

void Paw(IconPainter& p, const Ink& k) {
  p.FillEllipse(k(50, 63), {17, 14}, k.fg);
  // The toes mirror each other about x = 50, with the tilt negated: 29 and 71 at 20 degrees, 42
  // and 58 at 5.
  p.FillEllipse(k(29, 45), {7, 9}, k.fg, -20);
  p.FillEllipse(k(42, 32), {7, 10}, k.fg, -5);
  p.FillEllipse(k(58, 32), {7, 10}, k.fg, 5);
  p.FillEllipse(k(71, 45), {7, 9}, k.fg, 20);
}

// Each size is a fraction of r, so one drawing serves the small coin on the stack and the large
// standalone one. It takes no Ink and cannot draw a shadow, so a glyph has to deal with that pass
// before calling it.
void CoinFace(IconPainter& p, Vec2 c, float r) {
  p.FillCircle(c + Vec2(0, r * 0.08f), r, kGoldDark);
  p.FillCircle(c, r, Paint::Linear(c - Vec2(0, r), Hex(0xFFF08A), c + Vec2(0, r), kGold));
  p.StrokeCircle(c, r * 0.78f, r * 0.09f, Hex(0xF0A81A));
  p.FillPolygon(IconPainter::Star(c, r * 0.5f, r * 0.22f), Hex(0xF0A81A));
  p.FillEllipse(c + Vec2(-r * 0.35f, -r * 0.45f), {r * 0.25f, r * 0.12f}, Hex(0xFFFFFF, 0.6f), -35);
}

void CoinStack(IconPainter& p, const Ink& k) {
  // One disc stands in for the whole stack in the shadow pass, because CoinFace below paints in
  // fixed colours.
  if (k.shadow) {
    p.FillCircle(k(50, 50), 26, k.fg);
    return;
  }
  for (int i = 0; i < 3; ++i) {
    // From the bottom up, at y = 72, 63 and 54, so that each coin covers part of the one beneath
    // it.
    const float y = 72 - i * 9.0f;
    p.FillEllipse({50, y + 3}, {26, 9}, kGoldDark);
    p.FillEllipse({50, y}, {26, 9}, kGold);
  }
  CoinFace(p, {50, 40}, 24);
}

void Gamepad(IconPainter& p, const Ink& k) {
  p.FillCircle(k(30, 58), 15, k.fg);
  p.FillCircle(k(70, 58), 15, k.fg);
  p.FillRoundedRect(k(22, 36), {56, 30}, 14, k.fg);
  if (k.shadow) return;
  const Color ink = Hex(0x5A4BB0);
  // Both bars are centred on (34, 50.5), which makes them a cross; shift them together.
  p.FillRoundedRect({26, 48}, {16, 5}, 2, ink);
  p.FillRoundedRect({31.5f, 42.5f}, {5, 16}, 2, ink);
  p.FillCircle({66, 45}, 4, Hex(0xFF5A5A));
  p.FillCircle({74, 52}, 4, Hex(0x3CC85A));
  p.FillCircle({58, 52}, 4, Hex(0x3C9BFF));
  p.FillCircle({66, 59}, 4, Hex(0xFFC83C));
}

void Camera(IconPainter& p, const Ink& k) {
  p.FillRoundedRect(k(18, 36), {46, 30}, 7, k.fg);
  p.FillPolygon({k(62, 46), k(82, 36), k(82, 66), k(62, 56)}, k.fg);
  p.StrokePolyline({k(62, 46), k(82, 36), k(82, 66), k(62, 56)}, 4, k.fg, true);
  if (k.shadow) return;
  p.FillCircle({33, 51}, 7, Hex(0xFF3344));
  p.FillCircle({31, 49}, 2.2f, Hex(0xFFFFFF, 0.8f));
}

void Microphone(IconPainter& p, const Ink& k) {
  p.FillRoundedRect(k(39, 18), {22, 38}, 11, k.fg);
  // Angles grow clockwise on the screen because y points down, so 0 to 180 is the lower half of
  // the circle: the cup around the microphone.
  p.StrokeArc(k(50, 44), 18, 0, 180, 5, k.fg);
  p.StrokeLine(k(50, 62), k(50, 74), 5, k.fg);
  p.StrokeLine(k(38, 76), k(62, 76), 5, k.fg);
  if (k.shadow) return;
  for (int i = 0; i < 3; ++i)
    p.StrokeLine({43, 27.0f + i * 7}, {57, 27.0f + i * 7}, 2, Hex(0x3A5A8C));
}

void ArrowHead(IconPainter& p, const Ink& k, bool left) {
  // The sign mirrors the triangle about x = 50: the left arrow has its tip at 30 and its base at
  // 64, the right one its tip at 70 and its base at 36.
  const float s = left ? 1.0f : -1.0f;
  const std::vector<Vec2> tri = {k(50 - s * 20, 50), k(50 + s * 14, 27), k(50 + s * 14, 73)};
  p.FillPolygon(tri, k.fg);
  p.StrokePolyline(tri, 8, k.fg, true);
}

void Back(IconPainter& p, const Ink& k) {
  // The arc begins at the top of its circle, at (52, 34), where the arrow head's base lies, and
  // runs clockwise to just past the bottom.
  p.StrokeArc(k(52, 54), 20, -90, 110, 9, k.fg);
  const std::vector<Vec2> head = {k(28, 34), k(50, 20), k(50, 48)};
  p.FillPolygon(head, k.fg);
  p.StrokePolyline(head, 5, k.fg, true);
}

void PlayTriangle(IconPainter& p, const Ink& k) {
  const std::vector<Vec2> tri = {k(38, 28), k(72, 50), k(38, 72)};
  p.FillPolygon(tri, k.fg);
  p.StrokePolyline(tri, 8, k.fg, true);
}

void Cart(IconPainter& p, const Ink& k) {
  p.StrokePolyline({k(16, 30), k(26, 30), k(34, 64), k(72, 64)}, 5, k.fg);
  const std::vector<Vec2> basket = {k(28, 38), k(80, 38), k(74, 58), k(33, 58)};
  // The basket is drawn over the polyline of the handle and frame, so it hides the stretch that
  // passes behind it.
  p.FillPolygon(basket, k.fg);
  p.StrokePolyline(basket, 4, k.fg, true);
  p.FillCircle(k(38, 74), 5.5f, k.fg);
  p.FillCircle(k(68, 74), 5.5f, k.fg);
  if (k.shadow) return;
  p.StrokeLine({42, 43}, {42, 53}, 2.5f, Hex(0xF07E1B));
  p.StrokeLine({54, 43}, {54, 53}, 2.5f, Hex(0xF07E1B));
  p.StrokeLine({66, 43}, {65, 53}, 2.5f, Hex(0xF07E1B));
}

void Check(IconPainter& p, const Ink& k) {
  p.StrokePolyline({k(27, 52), k(43, 68), k(74, 34)}, 12, k.fg);
}

void Cross(IconPainter& p, const Ink& k) {
  p.StrokeLine(k(32, 32), k(68, 68), 12, k.fg);
  p.StrokeLine(k(68, 32), k(32, 68), 12, k.fg);
}

void Question(IconPainter& p, const Ink& k) {
  p.FillText("?", k(50, 50), 42, k.fg);
}

void Envelope(IconPainter& p, const Ink& k, float cx = 50, float cy = 50, float s = 1) {
  // Scales a point about (50, 50) and moves it to (cx, cy). For the mail pill, with 58, 48 and
  // 0.9, the corner (22, 32) lands at (32.8, 31.8). Widths, radii and strokes do not pass through
  // here and are multiplied by s on their own.
  auto q = [&](float x, float y) { return k(cx + (x - 50) * s, cy + (y - 50) * s); };
  p.FillRoundedRect(q(22, 32), Vec2(56, 38) * s, 5 * s, k.fg);
  if (k.shadow) return;
  p.StrokePolyline({q(25, 36), q(50, 54), q(75, 36)}, 4 * s, Hex(0x1F6FD0));
}

void SunCloud(IconPainter& p, const Ink& k) {
  for (int i = 0; i < 8; ++i) {
    const float a = i * 45.0f * 3.14159f / 180;
    const Vec2 d(std::cos(a), std::sin(a));
    // The rays start 20 units from the centre while the sun's radius is 15, which leaves a gap
    // between them.
    p.StrokeLine(k(40 + d.x * 20, 40 + d.y * 20), k(40 + d.x * 27, 40 + d.y * 27), 4,
                 k.Or(Hex(0xFFE14D)));
  }
  p.FillCircle(k(40, 40), 15, k.Or(Hex(0xFFD23F)));
  // The cloud comes after the sun so that it covers the sun's lower part.
  p.FillCircle(k(48, 64), 11, k.fg);
  p.FillCircle(k(62, 56), 14, k.fg);
  p.FillCircle(k(76, 65), 9, k.fg);
  p.FillRoundedRect(k(38, 62), {46, 14}, 7, k.fg);
}

void Tree(IconPainter& p, const Ink& k) {
  p.FillRoundedRect(k(44, 54), {12, 28}, 3, k.Or(Hex(0x9A5B2E)));
  const Paint leaves = k.Or(Hex(0x5BCB4A));
  // The crown is painted over the trunk and hides its upper end.
  p.FillCircle(k(50, 34), 17, leaves);
  p.FillCircle(k(35, 48), 14, leaves);
  p.FillCircle(k(65, 48), 14, leaves);
  p.FillCircle(k(50, 54), 12, leaves);
  if (k.shadow) return;
  p.FillCircle({44, 28}, 5, Hex(0x8EE67A));
  p.FillCircle({60, 44}, 3.5f, Hex(0xFF5A5A));
  p.FillCircle({38, 50}, 3.5f, Hex(0xFF5A5A));
}

void Butterfly(IconPainter& p, const Ink& k) {
  const Paint top = k.Or(Hex(0xFF8A3D)), bottom = k.Or(Hex(0xFFC23D));
  p.FillEllipse(k(34, 38), {16, 13}, top, -30);
  p.FillEllipse(k(66, 38), {16, 13}, top, 30);
  p.FillEllipse(k(38, 62), {11, 10}, bottom, 30);
  p.FillEllipse(k(62, 62), {11, 10}, bottom, -30);
  // The body comes after the wings and covers the seam where the mirrored pairs meet at x = 50.
  p.FillRoundedRect(k(47, 32), {6, 40}, 3, k.Or(kInk));
  p.StrokePolyline({k(49, 33), k(44, 22), k(40, 19)}, 2.5f, k.Or(kInk));
  p.StrokePolyline({k(51, 33), k(56, 22), k(60, 19)}, 2.5f, k.Or(kInk));
  if (k.shadow) return;
  p.FillCircle({33, 37}, 5, kWhite);
  p.FillCircle({67, 37}, 5, kWhite);
  p.FillCircle({38, 63}, 3, Hex(0xFF5A5A));
  p.FillCircle({62, 63}, 3, Hex(0xFF5A5A));
}

void Waterfall(IconPainter& p, const Ink& k) {
  const Paint rock = k.Or(Hex(0x8C7B6B));
  p.FillPolygon({k(14, 30), k(38, 24), k(40, 78), k(14, 78)}, rock);
  p.FillPolygon({k(60, 24), k(86, 32), k(86, 78), k(62, 78)}, rock);
  // The water spans 38 to 62 while the rocks reach in to 40 and 60 at their widest, so the overlap
  // closes the gap between them.
  p.FillRoundedRect(k(38, 22), {24, 52}, 3, k.Or(Hex(0x4FB8FF)));
  p.FillEllipse(k(50, 76), {26, 7}, k.Or(Hex(0x8FD8FF)));
  if (k.shadow) return;
  for (int i = 0; i < 3; ++i)
    p.StrokeLine({43 + i * 7.0f, 26}, {43 + i * 7.0f, 70}, 2.5f, Hex(0xDFF4FF));
  p.FillCircle({40, 72}, 4, kWhite);
  p.FillCircle({50, 74}, 5, kWhite);
  p.FillCircle({60, 72}, 4, kWhite);
  p.FillPolygon({{14, 30}, {38, 24}, {30, 34}, {14, 38}}, Hex(0x6FBF4A));
  p.FillPolygon({{60, 24}, {86, 32}, {86, 40}, {70, 33}}, Hex(0x6FBF4A));
}

void Dinosaur(IconPainter& p, const Ink& k) {
  const Paint skin = k.Or(Hex(0x6CCB5A));
  p.FillPolygon({k(66, 52), k(94, 70), k(66, 66)}, skin);
  p.FillEllipse(k(56, 58), {22, 14}, skin);
  // A thick stroke serves as the neck. It starts inside the body and ends inside the head, so the
  // three shapes in one colour read as a single outline.
  p.StrokePolyline({k(42, 54), k(34, 40), k(30, 28)}, 11, skin);
  p.FillEllipse(k(27, 25), {10, 7}, skin, -10);
  p.FillRoundedRect(k(40, 62), {8, 18}, 3, skin);
  p.FillRoundedRect(k(62, 62), {8, 18}, 3, skin);
  if (k.shadow) return;
  p.FillCircle({24, 23}, 2.2f, kInk);
  p.FillCircle({54, 52}, 3, Hex(0x3F9A3A));
  p.FillCircle({64, 56}, 2.5f, Hex(0x3F9A3A));
  p.FillCircle({58, 62}, 2.2f, Hex(0x3F9A3A));
  p.StrokeArc({24, 28}, 4, 20, 120, 1.6f, kInk);
}

void Jumper(IconPainter& p, const Ink& k) {
  p.FillCircle(k(50, 24), 8, k.fg);
  p.StrokeLine(k(50, 34), k(50, 56), 7, k.fg);
  p.StrokePolyline({k(32, 26), k(50, 40), k(68, 26)}, 6, k.fg);
  p.StrokePolyline({k(36, 74), k(50, 56), k(64, 74)}, 6, k.fg);
  // Angles from 200 to 340 take the top of the circle: an arch that peaks at y = 66 and ends close
  // to the two feet.
  p.StrokeArc(k(50, 82), 16, 200, 340, 3, k.fg);
}

void Footprints(IconPainter& p, const Ink& k) {
  p.FillEllipse(k(38, 60), {8, 13}, k.fg, -10);
  p.FillEllipse(k(62, 40), {8, 13}, k.fg, 10);
  for (int i = 0; i < 3; ++i) {
    // The middle toe sits 2 units higher than its neighbours, at y 41 against 43, and the other
    // foot follows the same rule.
    p.FillCircle(k(32 + i * 5.0f, 43 - (i == 1 ? 2.0f : 0.0f)), 2.6f, k.fg);
    p.FillCircle(k(57 + i * 5.0f, 23 - (i == 1 ? 2.0f : 0.0f)), 2.6f, k.fg);
  }
}

void Runner(IconPainter& p, const Ink& k) {
  p.FillCircle(k(60, 22), 8, k.fg);
  p.StrokePolyline({k(58, 32), k(50, 54)}, 7, k.fg);
  p.StrokePolyline({k(38, 38), k(56, 36), k(68, 48)}, 5.5f, k.fg);
  p.StrokePolyline({k(50, 54), k(64, 64), k(60, 80)}, 6, k.fg);
  p.StrokePolyline({k(50, 54), k(40, 68), k(28, 70)}, 6, k.fg);
  // Three level strokes behind the figure, at y 40, 50 and 60, suggest its speed.
  for (int i = 0; i < 3; ++i)
    p.StrokeLine(k(14, 40.0f + i * 10), k(26, 40.0f + i * 10), 3.5f, k.fg);
}

void UpArrow(IconPainter& p, const Ink& k) {
  const std::vector<Vec2> head = {k(50, 20), k(72, 44), k(28, 44)};
  p.FillPolygon(head, k.fg);
  p.StrokePolyline(head, 5, k.fg, true);
  p.StrokeLine(k(50, 42), k(50, 64), 10, k.fg);
  p.FillRoundedRect(k(22, 72), {56, 7}, 3.5f, k.fg);
}

void Toothbrush(IconPainter& p, const Ink& k) {
  p.StrokeLine(k(26, 76), k(62, 40), 9, k.fg);
  p.FillRoundedRect(k(56, 24), {26, 14}, 4, k.Or(Hex(0x8FD8FF)));
  p.FillPolygon({k(58, 38), k(80, 38), k(74, 44), k(62, 46)}, k.fg);
  if (k.shadow) return;
  // The strokes stand at x 60, 66, 72 and 78, inside the head that spans 56 to 82.
  for (int i = 0; i < 4; ++i) p.StrokeLine({60 + i * 6.0f, 26}, {60 + i * 6.0f, 36}, 2.2f, kWhite);
}

void Door(IconPainter& p, const Ink& k) {
  p.FillRoundedRect(k(30, 20), {40, 60}, 5, k.fg);
  if (k.shadow) return;
  // Inset by 5 units at the sides and the top and by 3 at the bottom, so the light shape beneath
  // remains as a door frame.
  p.FillRoundedRect({35, 25}, {30, 52}, 3, Hex(0xE89A4F));
  p.FillCircle({59, 52}, 3.5f, kGold);
}

// ---- the fairy game's screens ----

void PauseBars(IconPainter& p, const Ink& k) {
  p.FillRoundedRect(k(31, 27), {13, 46}, 4, k.fg);
  // The bars cover 31 to 44 and 56 to 69, which leaves 31 units free on either side.
  p.FillRoundedRect(k(56, 27), {13, 46}, 4, k.fg);
}

void ReplayArrow(IconPainter& p, const Ink& k) {
  // The arc sweeps 285 degrees and leaves a gap of 75 at the top. The arrow head sits over the end
  // at -60 degrees, near (60.5, 34).
  p.StrokeArc(k(50, 52), 21, -60, 225, 8, k.fg);
  p.FillPolygon({k(58, 14), k(76, 30), k(54, 38)}, k.fg);
}

void Trophy(IconPainter& p, const Ink& k) {
  const Paint gold = k.Or(kGold);
  // The handles are the outer halves of two circles, and the cup drawn next adjoins their open
  // ends.
  p.StrokeArc(k(30, 38), 10, 90, 270, 5, gold);
  p.StrokeArc(k(70, 38), 10, -90, 90, 5, gold);
  p.FillPolygon({k(30, 24), k(70, 24), k(66, 48), k(56, 58), k(44, 58), k(34, 48)}, gold);
  p.FillRoundedRect(k(45, 56), {10, 12}, 2, gold);
  p.FillRoundedRect(k(34, 67), {32, 10}, 3, gold);
  if (k.shadow) return;
  p.FillPolygon(IconPainter::Star({50, 38}, 9, 4), kGoldDark);
  p.FillRoundedRect({36, 70}, {28, 3}, 1.5f, Hex(0xFFFFFF, 0.5f));
}

void MenuLines(IconPainter& p, const Ink& k) {
  for (float y : {32.0f, 50.0f, 68.0f}) {
    p.FillCircle(k(29, y), 5, k.fg);
    // The bar is 9 units high and starts 4.5 above y, so it is centred on its dot.
    p.FillRoundedRect(k(40, y - 4.5f), {34, 9}, 4.5f, k.fg);
  }
}

// ---- standalone pictures ----

void StarIcon(std::vector<std::string>& names, const std::string& name, bool active) {
  IconPainter p(kIconPixels, kIconPixels);
  const auto outer = IconPainter::Star({50, 53}, 46, 20);
  p.FillPolygon(IconPainter::Star({50, 56}, 46, 20), kShadow);
  // The outline is stroked before the fill, which then hides its inner half; only the part outside
  // the star stays visible as a border.
  p.StrokePolyline(outer, 8, active ? Hex(0xE07800) : Hex(0x8A93A3), true);
  p.FillPolygon(outer, active ? Paint::Linear({50, 10}, Hex(0xFFF08A), {50, 90}, Hex(0xFFB300))
                              : Paint::Linear({50, 10}, Hex(0xE8ECF2), {50, 90}, Hex(0xB8C0CC)));
  if (active) p.FillEllipse({40, 38}, {8, 5}, Hex(0xFFFFFF, 0.7f), -30);
  Save(p, name, names);
}

// Builds a wide button with the glyph on the left and a label on the right. Button cannot do this
// because its canvas and face are round and square, so the shadow pass and the real pass are
// called here by hand.
void Pill(std::vector<std::string>& names, const std::string& name, const Base& b,
          const std::function<void(IconPainter&, const Ink&)>& glyph, const std::string& label) {
  IconPainter p(240, 100, 100);  // design space 240 x 100
  p.FillRoundedRect({4, 10}, {232, 86}, 43, kShadow);
  p.FillRoundedRect({4, 4}, {232, 86}, 43, kWhite);
  p.FillRoundedRect({11, 11}, {218, 72}, 36, Paint::Linear({0, 11}, b.light, {0, 83}, b.dark));
  p.FillRoundedRect({30, 15}, {180, 24}, 12, Hex(0xFFFFFF, 0.25f));
  glyph(p, Ink{Paint(Hex(0x000000, 0.22f)), {1, 2.5f}, true});
  glyph(p, Ink{Paint(kWhite), {0, 0}, false});
  // The label is not part of the glyph and needs a shadow of its own; it uses the glyph's offset
  // of 1 and 2.5 so that both seem lit from the same side.
  p.FillText(label, {150 + 1, 48 + 2.5f}, 24, Hex(0x000000, 0.22f));
  p.FillText(label, {150, 48}, 24, kWhite);
  Save(p, name, names);
}

void Padlock(std::vector<std::string>& names) {
  IconPainter p(kIconPixels, kIconPixels);
  p.StrokeArc({50, 42}, 18, 180, 360, 11, Hex(0x5B6578));
  p.StrokeLine({32, 42}, {32, 52}, 11, Hex(0x5B6578));
  p.StrokeLine({68, 42}, {68, 52}, 11, Hex(0x5B6578));
  // The light stroke follows the same path as the dark one, 5 wide over 11, which leaves a dark
  // rim of 3 on each side. The three dark pieces are all drawn first, so no rim cuts across a
  // joint.
  p.StrokeArc({50, 42}, 18, 180, 360, 5, Hex(0xC9D1DD));
  p.StrokeLine({32, 42}, {32, 52}, 5, Hex(0xC9D1DD));
  p.StrokeLine({68, 42}, {68, 52}, 5, Hex(0xC9D1DD));
  // The body comes after the shackle and covers the ends of its legs.
  p.FillRoundedRect({18, 51}, {64, 44}, 9, Hex(0xB36B00));
  p.FillRoundedRect({20, 49}, {60, 42}, 8,
                    Paint::Linear({0, 49}, Hex(0xFFE070), {0, 91}, Hex(0xF0A000)));
  p.FillCircle({50, 65}, 6, Hex(0x5B3A00));
  p.FillPolygon({{46, 67}, {54, 67}, {56, 82}, {44, 82}}, Hex(0x5B3A00));
  p.FillRoundedRect({26, 53}, {48, 6}, 3, Hex(0xFFFFFF, 0.45f));
  Save(p, "padlock", names);
}

void Coin(std::vector<std::string>& names) {
  IconPainter p(kIconPixels, kIconPixels);
  // The centre lies 2 units above the middle to make room for the darker edge below: 48 + 3.52 +
  // 44 = 95.52, still inside the 100.
  CoinFace(p, {50, 48}, 44);
  Save(p, "coin", names);
}

void Panels(std::vector<std::string>& names) {
  {
    // The third number equals the height in pixels, so one design unit is one pixel in each of
    // these panels.
    IconPainter p(256, 256, 256);
    p.FillRoundedRect({4, 10}, {248, 242}, 30, Hex(0x000000, 0.22f));
    p.FillRoundedRect({4, 4}, {248, 242}, 30, Hex(0xF08A1C));
    p.FillRoundedRect({12, 12}, {232, 226}, 24,
                      Paint::Linear({0, 12}, Hex(0xFFFBEF), {0, 238}, Hex(0xFFE9BD)));
    Save(p, "panel-bg", names);
  }
  {
    IconPainter p(256, 64, 64);  // design 256 x 64
    p.FillRoundedRect({2, 4}, {252, 58}, 22, Hex(0x000000, 0.2f));
    p.FillRoundedRect({2, 2}, {252, 58}, 22,
                      Paint::Linear({0, 2}, Hex(0xFFFFFF, 0.92f), {0, 60}, Hex(0xDDEBFF, 0.92f)));
    p.StrokePolyline({{24, 2}, {232, 2}}, 2, Hex(0xFFFFFF));
    Save(p, "room-bar-bg", names);
  }
  {
    IconPainter p(256, 40, 40);
    p.FillRoundedRect({1, 1}, {254, 38}, 19, Hex(0x5A3A10));
    p.FillRoundedRect({5, 5}, {246, 30}, 15, Hex(0x2E2A3A));
    Save(p, "progress-frame", names);
  }
  {
    IconPainter p(256, 40, 40);
    // The same rectangle and radius as the dark channel of the frame above, on a canvas of the
    // same size, so the fill fits the channel when one is laid over the other. Change both
    // together.
    p.FillRoundedRect({5, 5}, {246, 30}, 15,
                      Paint::Linear({0, 5}, Hex(0x9BF06B), {0, 35}, Hex(0x2FA83C)));
    p.FillRoundedRect({14, 8}, {228, 8}, 4, Hex(0xFFFFFF, 0.4f));
    Save(p, "progress-fill", names);
  }
  {
    IconPainter p(16, 16, 16);
    p.Clear(kWhite);
    Save(p, "white", names);
  }
}

// Paints the full set in one go. Each helper ends in Save, which registers the picture and adds
// its name, so the returned list matches what was painted.
std::vector<std::string> PaintAll() {
  std::vector<std::string> n;
  // The room bar: normal look and the current room's red look.
  struct Room {
    const char* name;
    Glyph glyph;
  };
  const Room rooms[] = {{"mainroom", House},
                        {"bathroom", Bathtub},
                        {"bedroom", Bed},
                        {"playground", Trampoline},
                        {"gym", Dumbbell}};
  for (const Room& r : rooms) {
    Button(std::string(r.name) + "-btn", kBlue, r.glyph, n);
    // MarkRoomButton writes these names out as text, so renaming a room here without changing its
    // table would leave that button without its picture.
    Button(std::string(r.name) + "-red-btn", kRed, r.glyph, n);
  }
  // Looks the same as the main room's red button but has its own name, which is the one
  // MarkRoomButton uses for the main room.
  Button("mainroom-icon", kRed, House, n);
  Button("rooms-btn", kOrange, Door, n);
  Button("home-btn", kOrange, House, n);

  Button("volume-btn", kOrange, Volume, n);
  Button("mute-btn", kGrey, Mute, n);
  Button("light-on", kOrange, LightOn, n);
  Button("light-off", kNavy, LightOff, n);

  Button("dance-btn", kPurple, Notes, n);
  Button("fart-btn", kLime, StinkCloud, n);
  Button("characters-btn", kPink, Paw, n);
  Button("coins-btn", kOrange, CoinStack, n);
  // Shares its glyph with the coins button; the face colour is what tells the two apart.
  Button("free-coins-btn", kGreen, CoinStack, n);
  Button("minigames-btn", kPurple, Gamepad, n);
  Button("record-btn", kBlue, Camera, n);
  Button("mic-btn", kRed, Microphone, n);
  Button("back-btn", kOrange, Back, n);
  // A Glyph takes two arguments, so the lambda fixes the third one, the direction.
  Button(
      "arrow-left", kBlue, [](IconPainter& p, const Ink& k) { ArrowHead(p, k, true); }, n);
  Button(
      "arrow-right", kBlue, [](IconPainter& p, const Ink& k) { ArrowHead(p, k, false); }, n);
  Button("play-btn", kGreen, PlayTriangle, n);
  Button("buy-btn", kOrange, Cart, n);
  Button("ok-btn", kGreen, Check, n);
  Button("cancel-btn", kRed, Cross, n);
  Button("close-btn", kRed, Cross, n);
  Button("help-btn", kTeal, Question, n);

  Button("weather-btn", kSky, SunCloud, n);
  Button("trees-btn", kSky, Tree, n);
  Button("butterflies-btn", kSky, Butterfly, n);
  Button("waterfall-btn", kSky, Waterfall, n);
  Button("dinosaur-btn", kSky, Dinosaur, n);
  Button("actions-btn", kTeal, Jumper, n);

  Button("walk-btn", kTeal, Footprints, n);
  Button("run-btn", kOrange, Runner, n);
  Button("jump-btn", kPurple, UpArrow, n);
  Button("brush-btn", kSky, Toothbrush, n);

  Button("pause-btn", kOrange, PauseBars, n);
  Button("replay-btn", kGreen, ReplayArrow, n);
  Button("highscore-btn", kPurple, Trophy, n);
  Button("menu-btn", kBlue, MenuLines, n);
  PaintActionIcons(n);

  StarIcon(n, "active-star-rate", true);
  StarIcon(n, "unactive-star-rate", false);
  Pill(
      n, "rate-btn", kGreen,
      [](IconPainter& p, const Ink& k) {
        // Centred at x = 58 to stay in the left part of the pill, clear of the label centred at
        // 150.
        p.FillPolygon(IconPainter::Star(k(58, 48), 26, 11), k.Or(kGold));
      },
      "RATE");
  Pill(
      n, "contact-btn", kBlue, [](IconPainter& p, const Ink& k) { Envelope(p, k, 58, 48, 0.9f); },
      "MAIL");
  Padlock(n);
  Coin(n);
  Panels(n);
  return n;
}

// The list that the registering functions share. It stays empty until RegisterIcons fills it, and
// both AllRegistered and IconNames read that emptiness as not done yet.
std::vector<std::string>& Names() {
  static std::vector<std::string> names;
  return names;
}

// Painting every icon is a large part of a first start: later runs take them from the
// cache, and a first start paints them on a worker while the window comes up.
ep::BackgroundSpriteGroup& IconGroup() {
  // Static, so PrepareIconsInBackground and RegisterIcons work on the same group: the one starts
  // the job, the other collects its sprites.
  static ep::BackgroundSpriteGroup group(
      "icons", ep::ContentKey().Add(std::string_view("icons")).value(), PaintIcons);
  return group;
}

bool AllRegistered() {
  const auto& atlas = ep::SpriteAtlas::Get();
  const auto& names = Names();
  // The test for an empty list is needed because all_of is true for an empty range; without it the
  // first call would report success and no icon would be registered.
  return !names.empty() && std::all_of(names.begin(), names.end(),
                                       [&](const std::string& s) { return atlas.HasSprite(s); });
}

}  // namespace

void PaintIcons() {
  // The names are dropped here; RegisterIcons takes them from the group instead.
  PaintAll();
}

void PrepareIconsInBackground() {
  if (AllRegistered()) return;
  // The labels' font is opened here first, so that it outlives the job at exit.
  ep::Font::Get(ep::FontStyle::Bold);
  IconGroup().Start();
}

void RegisterIcons() {
  if (AllRegistered()) return;
  // Assigned, not appended, so registering again after a sprite has left the atlas adds no name
  // twice.
  Names() = IconGroup().Register();
}

const std::vector<std::string>& IconNames() {
  // Asking for the names before the icons are registered sets off the registration, so the first
  // call can take much longer than later ones.
  if (Names().empty()) RegisterIcons();
  return Names();
}

}  // namespace echopet::art
