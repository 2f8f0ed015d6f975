/*
 * Paints the fairy game's pictures from simple shapes in design units and registers each in the
 * sprite atlas by name. One function makes one picture, with y growing downwards and later shapes
 * covering earlier ones; the fairy and the wing are drawn through a Frame so that the portrait can
 * reuse them. PaintFairyArt runs all the painters, and a single background sprite group wraps it,
 * so that work started by PrepareFairyArtInBackground is what RegisterFairyArt takes over. Both
 * entry points first ask the atlas whether every picture is there and return if so.
 */
#include "scenes/fairy/fairy_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/content_hash.h"
#include "platform/render/icon_painter.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_cache.h"

namespace echopet::art {
namespace {

using ep::Color;
using ep::Hex;
using ep::IconPainter;
using ep::Paint;
using ep::Vec2;

constexpr float kPi = 3.14159265f;
const Color kSkin = Hex(0xFFDCC4);
const Color kHair = Hex(0x8E5BD8);
const Color kHairDark = Hex(0x6A3CB8);
const Color kGold = Hex(0xFFD23F);
const Color kInk = Hex(0x2B2B3A);

// Where a picture is painted: design points of the fairy (100 x 125, wing root at the
// left middle of a 100 x 100 square) mapped into a painter, mirrored when mirror is -1.
struct Frame {
  // The mirror flips x about origin.x only. In the portrait, the left wing's origin 76, scale 0.75
  // and mirror -1 take x 42 to 76 - 31.5 = 44.5, while the right wing's origin 84 takes it to
  // 115.5: both are 35.5 from the middle at 80.
  Vec2 origin{0, 0};
  float scale = 1;
  float mirror = 1;
  Vec2 operator()(float x, float y) const {
    return {origin.x + mirror * x * scale, origin.y + y * scale};
  }
  Vec2 operator()(Vec2 v) const { return (*this)(v.x, v.y); }
  float operator[](float length) const { return length * scale; }
  // A tilt has to change sign with the mirror, or a mirrored wing would lean the wrong way.
  float Angle(float degrees) const { return mirror * degrees; }
};

// Needs a frame with mirror 1: belt and neck are rounded rectangles placed by their left top
// corner, such as x 39 with width 22 for a belt centred on 50, and mirroring that corner would
// push them to one side. The order of the calls is the depth order, so the right hand at (70, 72)
// covers the wand's lower end.
void PaintFairy(IconPainter& p, const Frame& f) {
  // The wand behind her right hand.
  p.StrokeLine(f(70, 72), f(84, 47), f[2.6f], Hex(0xB07A2A));
  p.FillCircle(f(85, 44), f[9], Hex(0xFFF6B0, 0.45f));
  p.FillPolygon(IconPainter::Star(f(85, 44), f[8], f[3.4f]), kGold);
  // Hair at the back, then the dress.
  p.FillEllipse(f(50, 38), {f[25], f[25]}, Paint::Linear(f(50, 14), kHair, f(50, 62), kHairDark));
  std::vector<Vec2> dress;
  for (Vec2 v :
       {Vec2(43, 57), Vec2(57, 57), Vec2(61, 72), Vec2(77, 104), Vec2(23, 104), Vec2(39, 72)})
    dress.push_back(f(v));
  p.FillPolygon(dress, Paint::Linear(f(50, 57), Hex(0x6FF0D8), f(50, 106), Hex(0x2FA7C9)));
  // Scallops along the hem: centres run from 27.5 to 72.5, 9 apart with radius 5.2, so neighbours
  // overlap and the row spans the dress's width of 23 to 77.
  for (int i = 0; i < 6; ++i) p.FillCircle(f(27.5f + i * 9.0f, 104), f[5.2f], Hex(0x2FA7C9));
  p.FillRoundedRect(f(39, 67), {f[22], f[5]}, f[2.5f], Hex(0xFF7FB6));
  p.FillPolygon(IconPainter::Star(f(50, 69.5f), f[4], f[1.7f]), kGold);
  // Arms, legs and shoes.
  p.StrokeLine(f(42, 62), f(30, 78), f[5], kSkin);
  p.StrokeLine(f(58, 62), f(70, 72), f[5], kSkin);
  p.FillCircle(f(30, 79), f[3.3f], kSkin);
  p.FillCircle(f(70, 72), f[3.3f], kSkin);
  p.StrokeLine(f(44, 108), f(43, 117), f[4.6f], kSkin);
  p.StrokeLine(f(56, 108), f(57, 117), f[4.6f], kSkin);
  p.FillEllipse(f(42, 119), {f[5], f[3]}, Hex(0xFF5FA2));
  p.FillEllipse(f(58, 119), {f[5], f[3]}, Hex(0xFF5FA2));
  // Head: face, bangs and bun, tiara.
  p.FillRoundedRect(f(46, 50), {f[8], f[9]}, f[3], kSkin);
  p.FillCircle(f(50, 39), f[17], Paint::Radial(f(45, 34), f[22], Hex(0xFFE9DA), kSkin));
  p.FillEllipse(f(50, 25), {f[18], f[9]}, kHair);
  p.FillEllipse(f(34, 38), {f[5], f[12]}, kHair);
  p.FillEllipse(f(66, 38), {f[5], f[12]}, kHair);
  p.FillCircle(f(50, 11), f[8], Paint::Radial(f(47, 8), f[10], Hex(0xB184F0), kHair));
  p.FillPolygon(IconPainter::Star(f(50, 20), f[5.5f], f[2.3f]), kGold);
  // Face.
  for (float x : {43.0f, 57.0f}) {
    p.FillEllipse(f(x, 41), {f[3], f[4]}, kInk);
    p.FillCircle(f(x + 1, 39.5f), f[1.3f], Hex(0xFFFFFF));
  }
  p.FillCircle(f(37.5f, 47), f[3.3f], Hex(0xFF8FB0, 0.55f));
  p.FillCircle(f(62.5f, 47), f[3.3f], Hex(0xFF8FB0, 0.55f));
  p.StrokeArc(f(50, 45), f[5], 25, 155, f[1.8f], Hex(0xC0466A));
}

// One wing growing right (or left, mirrored) from its root.
void PaintWing(IconPainter& p, const Frame& f) {
  const Paint film = Paint::Radial(f(0, 0), f[90], Hex(0xFFFFFF, 0.95f), Hex(0x8FD0FF, 0.8f));
  p.FillEllipse(f(42, -16), {f[42], f[24]}, film, f.Angle(-22));
  p.FillEllipse(f(32, 17), {f[28], f[15]},
                Paint::Radial(f(0, 0), f[70], Hex(0xFFFFFF, 0.9f), Hex(0xFFA8DA, 0.8f)),
                f.Angle(24));
  p.StrokeLine(f(0, 0), f(70, -28), f[1.6f], Hex(0xFFFFFF, 0.8f));
  p.StrokeLine(f(0, 0), f(54, -6), f[1.4f], Hex(0xFFFFFF, 0.7f));
  p.StrokeLine(f(0, 0), f(52, 26), f[1.4f], Hex(0xFFFFFF, 0.7f));
  for (Vec2 c : {Vec2(62, -20), Vec2(40, -26), Vec2(38, 18)})
    p.FillCircle(f(c), f[2.2f], Hex(0xFFFFFF));
  p.FillCircle(f(0, 0), f[5], Hex(0xFFFFFF, 0.9f));
}

void FairyBody() {
  // 160 pixels across 100 units give 1.6 pixels to a unit, so the 200 pixels of height hold 125
  // units.
  IconPainter p(160, 200, 100);  // design 100 x 125
  PaintFairy(p, {});
  p.RegisterSprite(kFairyBody);
}

void FairyWing() {
  IconPainter p(128, 128, 100);
  // Only a right wing is made; the play field shows the same sprite with a negative x scale as the
  // left one.
  PaintWing(p, {{8, 50}});
  p.RegisterSprite(kFairyWing);
}

// The menu's picture: the fairy with both wings spread.
void FairyPortrait() {
  IconPainter p(256, 200, 125);  // design 160 x 125
  // Both wings go first so that the body covers their roots. The fairy's origin of 30 brings her
  // middle, x 50, to the picture's middle at 80.
  PaintWing(p, {{84, 52}, 0.75f});
  PaintWing(p, {{76, 52}, 0.75f, -1});
  PaintFairy(p, {{30, 0}});
  p.RegisterSprite(kFairyPortrait);
}

// The far rim and the hollow of a nest: drawn behind the fairy.
void NestBack() {
  IconPainter p(256, 48, 37.5f);  // design 200 x 37.5
  p.FillEllipse({100, 22}, {97, 16}, Paint::Linear({0, 6}, Hex(0xC99357), {0, 38}, Hex(0x8B5A2B)));
  p.FillEllipse({100, 25}, {84, 11}, Paint::Radial({100, 28}, 80, Hex(0x3A220E), Hex(0x5C3A1A)));
  for (int i = 0; i < 9; ++i) {
    const float x = 30 + i * 17.5f;
    p.StrokeLine({x, 20}, {x + 9, 29}, 1.6f, Hex(0xC9A05A, 0.6f));
  }
  p.RegisterSprite(kNestBack);
}

// The woven bowl and near rim: drawn in front of a seated fairy.
void NestFront() {
  IconPainter p(256, 112, 87.5f);  // design 200 x 87.5
  std::vector<Vec2> bowl;
  for (int i = 0; i <= 36; ++i) {
    // Half an ellipse in 5 degree steps, from (195, 20) down through (100, 82) to (5, 20); the
    // straight edge that closes it lies under the rim painted later.
    const float a = i * kPi / 36;
    bowl.push_back({100 + 95 * std::cos(a), 20 + 62 * std::sin(a)});
  }
  p.FillPolygon(bowl, Paint::Linear({0, 20}, Hex(0xA8743E), {0, 84}, Hex(0x5E3A1B)));
  // Weave: crossing strands inside the bowl.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 12; ++col) {
      const float y = 32 + row * 12.0f;
      const float x = 16 + col * 15.5f + (row % 2) * 7.5f;
      const float dx = (x - 100) / 95, dy = (y - 20) / 62;
      // dx and dy give the strand's centre in bowl radii, so a sum of squares of 1 is the bowl's
      // edge; the limit of 0.8 leaves a margin for the strand's own length. Row 0, column 0 is at
      // (16, 32): 0.78 + 0.04 = 0.82, so it is skipped.
      if (dx * dx + dy * dy > 0.8f) continue;
      const float lean = (row + col) % 2 ? 6.0f : -6.0f;
      p.StrokeLine({x - 7, y - lean}, {x + 7, y + lean}, 2.4f, Hex(0xD9A866, 0.7f));
      p.StrokeLine({x - 6, y + 3}, {x + 6, y + 3}, 1.4f, Hex(0x4A2C12, 0.45f));
    }
  // Near rim with its twists, twigs and two leaves.
  p.FillRoundedRect({3, 10}, {194, 20}, 10,
                    Paint::Linear({0, 10}, Hex(0xDDA560), {0, 30}, Hex(0x94602E)));
  for (int i = 0; i < 14; ++i) {
    const float x = 12 + i * 13.5f;
    p.StrokeArc({x, 20}, 7, 200, 340, 2.2f, Hex(0x6E4521, 0.7f));
  }
  p.StrokeLine({14, 14}, {3, 3}, 2.6f, Hex(0x7A4E25));
  p.StrokeLine({186, 16}, {197, 5}, 2.6f, Hex(0x7A4E25));
  p.StrokeLine({150, 12}, {160, 2}, 2.2f, Hex(0x7A4E25));
  p.FillEllipse({8, 6}, {7, 3.5f}, Hex(0x6CCB5F), -40);
  p.FillEllipse({192, 9}, {7, 3.5f}, Hex(0x57B84C), 40);
  p.RegisterSprite(kNestFront);
}

void Cloud() {
  IconPainter p(256, 128, 100);  // design 200 x 100
  // The gradient's end points are fixed in the picture, so the overlapping puffs take the same
  // shade at the same height and read as one cloud.
  const Paint puff = Paint::Linear({0, 15}, Hex(0xFFFFFF, 0.95f), {0, 95}, Hex(0xD6E8FA, 0.95f));
  p.FillRoundedRect({26, 56}, {150, 34}, 17, puff);
  p.FillCircle({52, 60}, 26, puff);
  p.FillCircle({92, 44}, 34, puff);
  p.FillCircle({136, 52}, 28, puff);
  p.FillCircle({166, 68}, 20, puff);
  p.FillEllipse({84, 30}, {18, 8}, Hex(0xFFFFFF, 0.7f), -10);
  p.RegisterSprite(kCloud);
}

void SkyStar() {
  IconPainter p(48, 48, 100);
  // The glow reaches zero alpha at radius 46, exactly the circle's edge, so no rim shows.
  p.FillCircle({50, 50}, 46, Paint::Radial({50, 50}, 46, Hex(0xFFF6C8, 0.6f), Hex(0xFFF6C8, 0)));
  p.FillPolygon(IconPainter::Star({50, 50}, 44, 9, 4), Hex(0xFFFBE6));
  p.RegisterSprite(kSkyStar);
}

void Meadow() {
  IconPainter p(512, 200, 100);  // design 256 x 100
  p.FillEllipse({60, 72}, {95, 48}, Paint::Linear({0, 24}, Hex(0x93E07F), {0, 100}, Hex(0x5DB44F)));
  p.FillEllipse({196, 66}, {104, 52},
                Paint::Linear({0, 14}, Hex(0x7BD36B), {0, 100}, Hex(0x4FA444)));
  p.FillRoundedRect({0, 74}, {256, 26}, 0, Hex(0x4E9E43));
  const std::array<Color, 3> petals = {Hex(0xFF8FC8), Hex(0xFFE46B), Hex(0xFFFFFF)};
  for (int i = 0; i < 22; ++i) {
    const float x = 8 + i * 11.3f;
    // A sine instead of random numbers puts the flowers in the same places each time: flower 1 is
    // at x 19.3, y 62 + 9.9 + 5 = 76.9.
    const float y = 62 + 10 * std::sin(i * 1.7f) + (i % 3) * 5;
    p.FillCircle({x, y}, 2.4f, petals[i % 3]);
    p.FillCircle({x, y}, 0.9f, Hex(0xF0A020));
  }
  p.RegisterSprite(kMeadow);
}

void ReadoutBadge() {
  IconPainter p(220, 72, 72);  // design 220 x 72
  p.FillRoundedRect({3, 6}, {214, 62}, 31, Hex(0x000000, 0.2f));
  // The same pill 3 units higher than the first, which stays visible below it as a shadow; a
  // radius of half the height rounds the ends fully.
  p.FillRoundedRect({3, 3}, {214, 62}, 31, Hex(0xFFFFFF, 0.92f));
  p.FillRoundedRect({8, 8}, {204, 52}, 26,
                    Paint::Linear({0, 8}, Hex(0xF3E8FF), {0, 60}, Hex(0xD9C4FF)));
  p.RegisterSprite(kReadoutBadge);
}

void ClockIcon() {
  IconPainter p(64, 64, 100);
  p.FillCircle({50, 52}, 42, Hex(0x7440D8));
  p.FillCircle({50, 52}, 34, Hex(0xFFFFFF));
  p.FillRoundedRect({42, 2}, {16, 9}, 3, Hex(0x7440D8));
  p.StrokeLine({50, 52}, {50, 30}, 6, kInk);
  p.StrokeLine({50, 52}, {66, 60}, 6, kInk);
  p.FillCircle({50, 52}, 5, Hex(0xFF5A5A));
  p.RegisterSprite(kClock);
}

void HeightIcon() {
  IconPainter p(64, 64, 100);
  p.FillPolygon({{50, 6}, {88, 48}, {64, 48}, {64, 94}, {36, 94}, {36, 48}, {12, 48}},
                Paint::Linear({50, 6}, Hex(0xC18BFF), {50, 94}, Hex(0x7440D8)));
  p.FillPolygon(IconPainter::Star({50, 62}, 12, 5), kGold);
  p.RegisterSprite(kHeight);
}

}  // namespace

// Each picture registered here also stands in Registered(). One added only here would go unnoticed
// when missing; one added only there would keep the check false for good.
void PaintFairyArt() {
  FairyBody();
  FairyWing();
  FairyPortrait();
  NestBack();
  NestFront();
  Cloud();
  SkyStar();
  Meadow();
  ReadoutBadge();
  ClockIcon();
  HeightIcon();
}

namespace {

// Painted once and then taken from the asset cache; a first start paints it on a worker
// while the menu shows, so that opening the game paints nothing.
ep::BackgroundSpriteGroup& FairyArtGroup() {
  // One static group serves both entry points. Its key comes from a fixed string, so editing a
  // painter does not change the key.
  static ep::BackgroundSpriteGroup group(
      "fairy-art", ep::ContentKey().Add(std::string_view("fairy-art")).value(), PaintFairyArt);
  return group;
}

bool Registered() {
  const char* const names[] = {kFairyBody,    kFairyWing, kFairyPortrait, kNestBack,
                               kNestFront,    kCloud,     kSkyStar,       kMeadow,
                               kReadoutBadge, kClock,     kHeight};
  auto& atlas = ep::SpriteAtlas::Get();
  return std::all_of(std::begin(names), std::end(names),
                     [&](const char* n) { return atlas.HasSprite(n); });
}

}  // namespace

void PrepareFairyArtInBackground() {
  if (Registered()) return;
  // The menu's first frame does not show them: they take only idle time.
  FairyArtGroup().Start(ep::WorkerPriority::AfterFirstFrame);
}

void RegisterFairyArt() {
  if (Registered()) return;
  FairyArtGroup().Register();
}

}  // namespace echopet::art
