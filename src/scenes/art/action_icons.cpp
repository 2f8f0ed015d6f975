// The glyphs of the pet's outdoor action buttons: a feather for tickling, a toy mallet
// with stars for the head hit, an open hand for the slap, a moon with "Zz" for sleeping.
#include <algorithm>
#include <cmath>

#include "scenes/art/icon_kit.h"

namespace echopet::art {
namespace {

using namespace icon_kit;

void Feather(IconPainter& p, const Ink& k) {
  p.FillEllipse(k(52, 46), {13, 30}, k.Or(Hex(0xFFF4FA)), 38);
  p.StrokeLine(k(28, 78), k(72, 20), 4, k.Or(Hex(0xE0458C)));
  if (k.shadow) return;
  // The barbs, slanting back from the quill.
  for (int i = 0; i < 5; ++i) {
    const float s = 0.25f + 0.12f * i;
    const Vec2 at{28 + 44 * s, 78 - 58 * s};
    p.StrokeLine(at, at + Vec2(-9, -3), 1.8f, Hex(0xF3B6D4));
    p.StrokeLine(at, at + Vec2(5, 8), 1.8f, Hex(0xF3B6D4));
  }
  // Giggle marks.
  p.StrokeArc({74, 64}, 7, -40, 40, 2.5f, kWhite);
  p.StrokeArc({74, 64}, 13, -40, 40, 2.5f, kWhite);
}

void Mallet(IconPainter& p, const Ink& k) {
  p.StrokeLine(k(30, 80), k(58, 44), 7, k.Or(Hex(0xB97A45)));
  p.FillPolygon({k(46, 24), k(70, 14), k(82, 42), k(58, 52)}, k.Or(Hex(0xFF6B6B)));
  p.FillEllipse(k(64, 33), {14, 6}, k.Or(Hex(0xFF9B9B)), -22);
  p.FillPolygon(IconPainter::Star(k(28, 36), 11, 4.5f), k.Or(kGold));
  p.FillPolygon(IconPainter::Star(k(40, 60), 7, 3), k.Or(kGold));
}

void OpenHand(IconPainter& p, const Ink& k) {
  const Paint skin = k.Or(Hex(0xFFE0C2));
  p.FillRoundedRect(k(38, 44), {30, 32}, 12, skin);
  const float tops[] = {26, 20, 22, 28};
  for (int f = 0; f < 4; ++f) {
    const float x = 42 + 7.5f * f;
    p.StrokeLine(k(x, 50), k(x, tops[f]), 7, skin);
  }
  p.StrokeLine(k(40, 62), k(28, 48), 7, skin);
  // Motion lines: the swing.
  for (int i = 0; i < 3; ++i)
    p.StrokeLine(k(74, 34 + 12.0f * i), k(86, 30 + 12.0f * i), 3.5f, k.fg);
}

void MoonZs(IconPainter& p, const Ink& k) {
  const Paint moon = k.Or(Hex(0xFFE27A));
  p.FillDistance(
      k(16, 24), k(66, 82),
      [k](Vec2 q) {
        const float outer = glm::length(q - k(42, 54)) - 26;
        const float bite = glm::length(q - k(54, 44)) - 21;
        return std::max(outer, -bite);
      },
      moon);
  p.FillText("Z", k(68, 34), 22, k.fg);
  p.FillText("z", k(80, 22), 15, k.fg);
}

}  // namespace

void PaintActionIcons(std::vector<std::string>& names) {
  Button("tickle-btn", kPink, Feather, names);
  Button("headhit-btn", kOrange, Mallet, names);
  Button("slap-btn", kRed, OpenHand, names);
  Button("sleep-btn", kNavy, MoonZs, names);
}

}  // namespace echopet::art
