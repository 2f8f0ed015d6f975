// The pieces every painted UI icon shares: the palette, the round button face, and the
// glyph pass with its soft shadow (glyphs are drawn in a 100 x 100 design square, y down).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/render/icon_painter.h"

namespace echopet::art::icon_kit {

using ep::Color;
using ep::Hex;
using ep::IconPainter;
using ep::Paint;
using ep::Vec2;

inline constexpr int kIconPixels = 128;

// The palette: bright, saturated, friendly.
struct Base {
  Color light, dark;
};
inline const Base kBlue{Hex(0x4FB8FF), Hex(0x1F6FD0)};
inline const Base kRed{Hex(0xFF6B6B), Hex(0xD3263A)};
inline const Base kGreen{Hex(0x7BE07B), Hex(0x2C9C42)};
inline const Base kOrange{Hex(0xFFC14D), Hex(0xF07E1B)};
inline const Base kPurple{Hex(0xC18BFF), Hex(0x7440D8)};
inline const Base kTeal{Hex(0x4FE0CF), Hex(0x14978C)};
inline const Base kGrey{Hex(0xC3CAD4), Hex(0x7B8594)};
inline const Base kNavy{Hex(0x5A6BA8), Hex(0x27305E)};
inline const Base kPink{Hex(0xFF9BC8), Hex(0xE0458C)};
inline const Base kSky{Hex(0x9EE3FF), Hex(0x3A9BE0)};
inline const Base kLime{Hex(0xB8EB6A), Hex(0x5E9E2A)};

inline const Color kWhite{1, 1, 1, 1};
inline const Color kShadow = Hex(0x000000, 0.25f);
inline const Color kInk = Hex(0x2B2B3A);
inline const Color kGold = Hex(0xFFD23F);
inline const Color kGoldDark = Hex(0xE08A00);

// Where a glyph is drawn: a shadow pass (silhouette only, offset) and the real pass.
struct Ink {
  Paint fg;
  Vec2 o;
  bool shadow;
  Vec2 operator()(float x, float y) const { return {x + o.x, y + o.y}; }
  Paint Or(Color c) const { return shadow ? fg : Paint(c); }
};
using Glyph = std::function<void(IconPainter&, const Ink&)>;

inline void RoundButton(IconPainter& p, const Base& b) {
  p.FillCircle({50, 53}, 47, kShadow);
  p.FillCircle({50, 50}, 47, kWhite);
  p.FillCircle({50, 50}, 41, Paint::Linear({50, 10}, b.light, {50, 90}, b.dark));
  p.FillEllipse({50, 28}, {28, 13}, Hex(0xFFFFFF, 0.28f));
}

inline void DrawGlyph(IconPainter& p, const Glyph& g, Color fg = kWhite) {
  g(p, Ink{Paint(Hex(0x000000, 0.22f)), {1.2f, 2.8f}, true});
  g(p, Ink{Paint(fg), {0, 0}, false});
}

inline void Save(IconPainter& p, const std::string& name, std::vector<std::string>& names) {
  p.RegisterSprite(name);
  names.push_back(name);
}

inline void Button(const std::string& name, const Base& b, const Glyph& g,
                   std::vector<std::string>& names) {
  IconPainter p(kIconPixels, kIconPixels);
  RoundButton(p, b);
  DrawGlyph(p, g);
  Save(p, name, names);
}

}  // namespace echopet::art::icon_kit

namespace echopet::art {

// The pet's outdoor action buttons: "tickle-btn", "headhit-btn", "slap-btn", "sleep-btn".
void PaintActionIcons(std::vector<std::string>& names);

}  // namespace echopet::art
