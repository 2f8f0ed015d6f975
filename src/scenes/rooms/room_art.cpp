/*
 * Paints the rooms' surfaces, window views, posters and bedding in code and registers each picture
 * under the sprite name that room builders ask for. PaintRoomArt runs the painters, and one shared
 * sprite group wraps it, so the work can start in the background and be registered later. Both
 * public functions first check whether the art is already in the atlas. Painters draw in units
 * where the canvas's shorter side is 100: 128 by 128 pixels is 100 by 100, 256 by 128 is 200 by
 * 100, and 96 by 128 is about 100 by 133.
 */
#include "scenes/rooms/room_art.h"

#include <cmath>

#include "platform/core/content_hash.h"
#include "platform/render/font.h"
#include "platform/render/icon_painter.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/sprite_cache.h"

namespace echopet::rooms {
namespace {

using ep::Color;
using ep::Hex;
using ep::IconPainter;
using ep::Paint;
using ep::Vec2;

constexpr float kPi = 3.14159265f;

// Wallpaper of the main room: cream with soft stripes and little flowers; tiles both ways.
void Wallpaper() {
  IconPainter p(128, 128);
  p.Clear(Hex(0xFFEFD2));
  // The stripes at 0 and 100 are cut in half by the tile's edges; the halves join into one 18 wide
  // stripe where tiles meet.
  for (float x : {0.0f, 50.0f, 100.0f}) p.FillRoundedRect({x - 9, -5}, {18, 110}, 0, Hex(0xFFE2B8));
  for (Vec2 c : {Vec2{25, 25}, Vec2{75, 75}, Vec2{25, 125}, Vec2{75, -25}}) {
    // Five petals, 72 degrees apart, around a centre that is drawn last and covers their inner
    // ends.
    for (int i = 0; i < 5; ++i) {
      const float a = i * 72 * kPi / 180;
      p.FillCircle(c + Vec2(std::cos(a), std::sin(a)) * 5.0f, 3.6f, Hex(0xF6A5A0));
    }
    p.FillCircle(c, 2.6f, Hex(0xFFD166));
  }
  p.RegisterSprite("wallpaper-main");
}

// Warm wooden planks, three to a tile, with grain.
void FloorWood() {
  IconPainter p(128, 128);
  const Color tones[] = {Hex(0xC98A55), Hex(0xB97A48), Hex(0xD39A62)};
  for (int i = 0; i < 3; ++i) {
    // Three planks of 33.34 make 100.02, a hair over the tile, so rounding leaves no open line at
    // the bottom.
    const float y = i * 33.34f;
    p.FillRoundedRect({0, y}, {100, 33.34f}, 0, tones[i]);
    for (int g = 0; g < 3; ++g) {
      const float gy = y + 8 + g * 9;
      p.StrokeLine({4, gy}, {96, gy + (g % 2 ? 2 : -2)}, 0.9f, ep::Shade(tones[i], 0.88f));
    }
    p.StrokeLine({0, y}, {100, y}, 1.6f, Hex(0x7A4A28));
    // Staggers the end joints: planks 0 and 2 break at 72, plank 1 at 30.
    const float seam = i % 2 ? 30.0f : 72.0f;
    p.StrokeLine({seam, y}, {seam, y + 33.34f}, 1.4f, Hex(0x7A4A28));
  }
  p.RegisterSprite("floor-wood");
}

void ViewDay() {
  IconPainter p(128, 128);
  p.FillRoundedRect({0, 0}, {100, 100}, 0,
                    Paint::Linear({0, 0}, Hex(0x6EC6FF), {0, 100}, Hex(0xD8F2FF)));
  p.FillCircle({76, 24}, 12, Paint::Radial({76, 24}, 16, Hex(0xFFF6B0), Hex(0xFFD23F)));
  for (Vec2 c : {Vec2{26, 30}, Vec2{48, 48}}) {
    p.FillCircle(c, 9, Hex(0xFFFFFF));
    p.FillCircle(c + Vec2(9, 3), 7, Hex(0xFFFFFF));
    p.FillCircle(c + Vec2(-9, 3), 6, Hex(0xFFFFFF));
  }
  // The hills are ellipses centred below the lower edge, so only their crests show: this one peaks
  // at 102 - 26 = 76.
  p.FillEllipse({22, 102}, {46, 26}, Hex(0x7FCB6A));
  p.FillEllipse({84, 106}, {44, 28}, Hex(0x5DB55A));
  p.FillCircle({70, 74}, 7, Hex(0x3F8F3F));
  p.FillRoundedRect({68.5f, 76}, {3, 12}, 1, Hex(0x7A4A28));
  p.RegisterSprite("view-day");
}

void ViewNight() {
  IconPainter p(128, 128);
  p.FillRoundedRect({0, 0}, {100, 100}, 0,
                    Paint::Linear({0, 0}, Hex(0x0B1033), {0, 100}, Hex(0x27306B)));
  p.FillCircle({70, 28}, 13, Hex(0xFFF3C4));
  // A dark disc over the moon leaves a crescent. It is a flat colour close to the sky's, so new
  // gradient colours need a new one here too.
  p.FillCircle({77, 23}, 11, Hex(0x131A45));
  for (Vec2 s : {Vec2{18, 18}, Vec2{36, 40}, Vec2{88, 60}, Vec2{52, 14}, Vec2{14, 62}, Vec2{62, 52},
                 Vec2{30, 78}})
    p.FillPolygon(IconPainter::Star(s, 3.2f, 1.3f), Hex(0xFFF6D0));
  p.FillEllipse({30, 104}, {48, 22}, Hex(0x1C2A4A));
  p.FillEllipse({86, 108}, {40, 24}, Hex(0x16223E));
  p.RegisterSprite("view-night");
}

// Square bathroom tiles with grout; `accent` tiles at the corners make a pattern.
void Tiles(const char* name, Color tile, Color accent, Color grout) {
  IconPainter p(64, 64);
  p.Clear(grout);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      // True for two tiles on a diagonal, (1, 0) and (0, 1), which gives a checkerboard that
      // continues across repeats.
      const bool a = (x + y) % 2 == 1;
      // A 46 wide tile in a 50 wide cell leaves 2 on each side, so the grout is 4 wide both inside
      // the picture and where two copies meet.
      p.FillRoundedRect({x * 50.0f + 2, y * 50.0f + 2}, {46, 46}, 3, a ? accent : tile);
      p.FillEllipse({x * 50.0f + 14, y * 50.0f + 12}, {7, 3}, Hex(0xFFFFFF, 0.45f), -30);
    }
  p.RegisterSprite(name);
}

// The bedroom's night-blue wallpaper with moons and stars.
void WallpaperNight() {
  IconPainter p(128, 128);
  p.Clear(Hex(0x9C8FD6));
  for (float x : {0.0f, 50.0f, 100.0f}) p.FillRoundedRect({x - 6, -5}, {12, 110}, 0, Hex(0xA99DE0));
  for (Vec2 c : {Vec2{25, 25}, Vec2{75, 75}}) {
    p.FillCircle(c, 8, Hex(0xFFF0B8));
    // Cuts the moon to a crescent with the background colour, so this must match the Clear above.
    // It works because the moons sit between the stripes, on plain ground.
    p.FillCircle(c + Vec2(4, -3), 7, Hex(0x9C8FD6));
  }
  for (Vec2 c : {Vec2{75, 25}, Vec2{25, 75}})
    p.FillPolygon(IconPainter::Star(c, 6, 2.6f), Hex(0xFFF6D8));
  p.RegisterSprite("wallpaper-night");
}

// A round rug with rings on a transparent square.
void RugRound(const char* name, Color outer, Color ring, Color inner) {
  // There is no Clear here: what lies outside the circle of radius 49 stays transparent. The gym's
  // blue mat is painted with this function as well.
  IconPainter p(128, 128);
  p.FillCircle({50, 50}, 49, outer);
  p.StrokeCircle({50, 50}, 41, 5, ring);
  p.FillCircle({50, 50}, 31, inner);
  p.StrokeCircle({50, 50}, 22, 3, ring);
  // Twelve dots, 30 degrees apart. At radius 46 they span 43.8 to 48.2, which fits between the
  // ring's outer edge at 43.5 and the rug's rim at 49.
  for (int i = 0; i < 12; ++i) {
    const float a = i * 30 * kPi / 180;
    p.FillCircle(Vec2(50, 50) + Vec2(std::cos(a), std::sin(a)) * 46.0f, 2.2f, ring);
  }
  p.RegisterSprite(name);
}

// The gym's sports floor: light maple with a painted court line.
void GymFloor() {
  IconPainter p(128, 128);
  p.Clear(Hex(0xE9C48C));
  // Eight boards of 12.5 fill the tile exactly, and the even number keeps the two tones
  // alternating across the seam.
  for (int i = 0; i < 8; ++i) {
    const float x = i * 12.5f;
    p.FillRoundedRect({x, 0}, {12.5f, 100}, 0, i % 2 ? Hex(0xE3BA80) : Hex(0xEDCB96));
    p.StrokeLine({x, 0}, {x, 100}, 0.8f, Hex(0xC79B62));
  }
  p.RegisterSprite("gym-floor");
}

void GymWall() {
  IconPainter p(128, 128);
  p.Clear(Hex(0xDDE7F2));
  // The bands overshoot the tile by 2 on each side, so their ends fall outside the picture and the
  // stripe runs on unbroken.
  p.FillRoundedRect({-2, 56}, {104, 14}, 0, Hex(0x4C8BE0));
  p.FillRoundedRect({-2, 72}, {104, 5}, 0, Hex(0xF2B04A));
  for (float y : {12.0f, 30.0f, 86.0f}) p.StrokeLine({0, y}, {100, y}, 0.8f, Hex(0xC6D3E3));
  p.RegisterSprite("gym-wall");
}

void Grass() {
  IconPainter p(64, 64);
  p.Clear(Hex(0x79C95A));
  for (int i = 0; i < 40; ++i) {
    // Scatters the blades without random numbers, so each run paints the same grass. For i = 3 the
    // products 111 and 159 wrap to x = 11 and y = 59. The lean below cycles through -2, 0 and 2.
    const float x = std::fmod(i * 37.0f, 100.0f), y = std::fmod(i * 53.0f, 100.0f);
    p.StrokeLine({x, y + 6}, {x + (i % 3 - 1) * 2.0f, y}, 1.6f,
                 i % 2 ? Hex(0x5FB247) : Hex(0x92D96E));
  }
  p.RegisterSprite("grass");
}

void SkyBackdrop() {
  IconPainter p(256, 128);
  p.FillRoundedRect({0, 0}, {200, 100}, 0,
                    Paint::Linear({0, 0}, Hex(0x59B8F5), {0, 100}, Hex(0xCFEFFF)));
  p.FillCircle({170, 20}, 11, Paint::Radial({170, 20}, 15, Hex(0xFFF7C0), Hex(0xFFD040)));
  for (Vec2 c : {Vec2{30, 22}, Vec2{95, 34}, Vec2{140, 14}}) {
    p.FillEllipse(c, {13, 6}, Hex(0xFFFFFF));
    p.FillCircle(c + Vec2(-4, -4), 6, Hex(0xFFFFFF));
    p.FillCircle(c + Vec2(5, -5), 7, Hex(0xFFFFFF));
  }
  p.FillEllipse({40, 96}, {70, 26}, Hex(0x9BD77C));
  p.FillEllipse({150, 98}, {80, 24}, Hex(0x86CC6A));
  for (Vec2 t : {Vec2{22, 70}, Vec2{58, 74}, Vec2{176, 72}}) {
    // The trunk goes first, so that the crown covers its upper end.
    p.FillRoundedRect({t.x - 1.5f, t.y}, {3, 10}, 1, Hex(0x7A4A28));
    p.FillCircle(t, 7, Hex(0x3E9B45));
  }
  p.RegisterSprite("sky-backdrop");
}

void PosterPaw() {
  IconPainter p(96, 128);
  // The canvas is about 133.3 high in these units; 134 reaches just past the lower edge.
  p.FillRoundedRect({0, 0}, {100, 134}, 0, Hex(0xFFF7E8));
  p.FillEllipse({50, 78}, {22, 18}, Hex(0xF08A5D));
  for (Vec2 t : {Vec2{26, 52}, Vec2{40, 40}, Vec2{60, 40}, Vec2{74, 52}})
    p.FillEllipse(t, {8, 10}, Hex(0xF08A5D));
  p.FillText("PETS", {50, 114}, 14, Hex(0x5B4B8A));
  p.RegisterSprite("poster-paw");
}

void PosterHills() {
  IconPainter p(128, 96);
  p.FillRoundedRect({0, 0}, {134, 100}, 0,
                    Paint::Linear({0, 0}, Hex(0xFFC27A), {0, 100}, Hex(0xFFE9C2)));
  p.FillCircle({96, 30}, 12, Hex(0xFF7A59));
  p.FillPolygon({{0, 100}, {38, 40}, {70, 100}}, Hex(0x6A5ACD));
  p.FillPolygon({{40, 100}, {82, 50}, {134, 100}}, Hex(0x8A7BE0));
  // The snow cap shares the first hill's peak at (38, 40). At y = 56 the hill spans about 27.9 to
  // 46.5, so a cap from 30 to 46 stays inside its slopes.
  p.FillPolygon({{30, 56}, {38, 40}, {46, 56}}, Hex(0xFFFFFF));
  p.RegisterSprite("poster-hills");
}

void PosterGym() {
  IconPainter p(96, 128);
  p.FillRoundedRect({0, 0}, {100, 134}, 0, Hex(0x2E3A59));
  p.FillRoundedRect({16, 50}, {68, 8}, 3, Hex(0xCFD8E6));
  // Weights mirrored around x = 50: the inner pair covers 14 to 26 and 74 to 86, and the smaller
  // outer pair touches them from 6 and 86.
  for (float x : {14.0f, 74.0f}) p.FillRoundedRect({x, 36}, {12, 36}, 3, Hex(0xF25F5C));
  for (float x : {6.0f, 86.0f}) p.FillRoundedRect({x, 42}, {8, 24}, 2, Hex(0xF25F5C));
  p.FillText("GYM", {50, 100}, 22, Hex(0xFFD166));
  p.RegisterSprite("poster-gym");
}

// The bed's back board against the wall: wood with a moon and stars cut out.
void BedHeadboard() {
  IconPainter p(256, 128);
  p.FillRoundedRect({2, 4}, {196, 94}, 26,
                    Paint::Linear({0, 0}, Hex(0xE8A86A), {0, 100}, Hex(0xC07A45)));
  p.FillRoundedRect({12, 14}, {176, 74}, 20, Hex(0xD99358));
  p.FillCircle({100, 44}, 17, Hex(0xFFF0B8));
  // Uses the inner panel's colour to turn the moon into a crescent, so the two must change
  // together.
  p.FillCircle({108, 38}, 14, Hex(0xD99358));
  for (Vec2 s :
       {Vec2{40, 40}, Vec2{62, 62}, Vec2{140, 58}, Vec2{162, 36}, Vec2{84, 74}, Vec2{122, 76}})
    p.FillPolygon(IconPainter::Star(s, 6, 2.6f), Hex(0xFFF0B8));
  p.RegisterSprite("bed-headboard");
}

// The quilt's front: patchwork squares with stitching and a folded hem.
void BedQuilt() {
  IconPainter p(256, 128);
  const Color patches[] = {Hex(0x7FB7F5), Hex(0xF7A8C4), Hex(0xFFD98A), Hex(0xA8E0B5)};
  // The index (x + 3y) % 4 moves on by 1 to the right and by 3 downwards, so patches that share an
  // edge never have the same colour.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 8; ++x)
      p.FillRoundedRect({x * 25.0f, 14 + y * 29.0f}, {25, 29}, 0, patches[(x + y * 3) % 4]);
  // Dashes 3 long at a spacing of 6, along the seams between columns.
  for (int x = 1; x < 8; ++x)
    for (float y = 16; y < 100; y += 6)
      p.StrokeLine({x * 25.0f, y}, {x * 25.0f, y + 3}, 0.8f, Hex(0xFFFFFF));
  // Drawn last, so the hem covers the top of the first patches and where the stitching begins.
  p.FillRoundedRect({0, 0}, {200, 16}, 4, Hex(0xFFFFFF));
  p.StrokeLine({0, 15}, {200, 15}, 1.2f, Hex(0xD8D8E8));
  p.RegisterSprite("bed-quilt");
}

void Mirror() {
  IconPainter p(96, 128);
  p.FillRoundedRect({0, 0}, {100, 134}, 50, Hex(0xFFFFFF));
  // The glass is inset by 6 and its corner radius is 50 - 6 = 44, which keeps the white frame
  // evenly wide around the curves.
  p.FillRoundedRect({6, 6}, {88, 122}, 44,
                    Paint::Linear({0, 0}, Hex(0xCFEFFF), {100, 134}, Hex(0x8FC7E8)));
  p.StrokeLine({28, 30}, {52, 6}, 5, Hex(0xFFFFFF, 0.7f));
  p.StrokeLine({34, 46}, {72, 10}, 3, Hex(0xFFFFFF, 0.5f));
  p.RegisterSprite("mirror");
}

// A patch of soap foam: a cluster of bubbles.
void SoapFoam() {
  IconPainter p(64, 64);
  const Vec2 bubbles[] = {{50, 52}, {32, 44}, {66, 40}, {40, 66}, {64, 66}, {50, 30}, {26, 62}};
  // Pairs with the bubbles by index; both lists need seven entries, the count the loops use.
  const float sizes[] = {22, 16, 17, 15, 16, 13, 11};
  for (int i = 0; i < 7; ++i)
    p.FillCircle(
        bubbles[i], sizes[i],
        Paint::Radial(bubbles[i] - Vec2(4), sizes[i] * 1.3f, Hex(0xFFFFFF), Hex(0xDCEFFF)));
  // A second pass, after the fills, so that each outline stays visible where bubbles overlap. The
  // highlights below go on the first three bubbles.
  for (int i = 0; i < 7; ++i) p.StrokeCircle(bubbles[i], sizes[i], 1.4f, Hex(0xB8DDF5, 0.8f));
  for (int i = 0; i < 3; ++i)
    p.FillEllipse(bubbles[i] - Vec2(sizes[i] * 0.4f), {4, 2.4f}, Hex(0xFFFFFF), -40);
  p.RegisterSprite("soap-foam");
}

// Book spines for shelves.
void Books() {
  IconPainter p(128, 64);
  const Color c[] = {Hex(0xE4572E), Hex(0x29335C), Hex(0xF3A712), Hex(0x669BBC),
                     Hex(0x8AC926), Hex(0x6A4C93), Hex(0xFF595E), Hex(0x1982C4)};
  float x = 2;
  for (int i = 0; i < 8; ++i) {
    // Varies the books by index: widths begin 20, 27, 25 and heights alternate between 70 and 83.
    // Subtracting the height from 100 below stands each spine on the lower edge.
    const float w = 20 + (i * 7) % 9, h = 70 + (i * 13) % 26;
    p.FillRoundedRect({x, 100 - h}, {w, h}, 2, c[i]);
    p.FillRoundedRect({x + 3, 100 - h + 10}, {w - 6, 5}, 1, Hex(0xFFFFFF, 0.6f));
    x += w + 2;
  }
  p.RegisterSprite("books");
}

}  // namespace

// The sprite group calls this to paint the full set. The names, whether passed here or fixed in a
// painter, are what the rooms look up, so a renamed sprite must be renamed there too.
void PaintRoomArt() {
  Wallpaper();
  FloorWood();
  ViewDay();
  ViewNight();
  Tiles("tiles-wall", Hex(0xE8F7FA), Hex(0xB9E6EF), Hex(0xC9DCE2));
  Tiles("tiles-floor", Hex(0xFFFFFF), Hex(0x5EC2D4), Hex(0xB8C8CE));
  WallpaperNight();
  RugRound("rug-round", Hex(0xF6B6C4), Hex(0xFFFFFF), Hex(0xF08AA5));
  RugRound("rug-night", Hex(0x7D74C9), Hex(0xFFE9A8), Hex(0x5D54A8));
  RugRound("mat-blue", Hex(0x4C8BE0), Hex(0xFFFFFF), Hex(0x3A74C4));
  GymFloor();
  GymWall();
  Grass();
  SkyBackdrop();
  PosterPaw();
  PosterHills();
  PosterGym();
  BedHeadboard();
  BedQuilt();
  Mirror();
  SoapFoam();
  Books();
}

namespace {

// Painted once and then taken from the asset cache; a first start paints it on a worker.
ep::BackgroundSpriteGroup& RoomArtGroup() {
  // Created at the first call and shared by both functions below, so that registering works on the
  // same group whose painting was started. The key given here is hashed from a fixed text; nothing
  // of the painting itself goes into it.
  static ep::BackgroundSpriteGroup group(
      "room-art", ep::ContentKey().Add(std::string_view("room-art")).value(), PaintRoomArt);
  return group;
}

// Lets one sprite stand for the whole set. The name must match the one SoapFoam registers, or the
// early returns below would not be taken.
bool Registered() {
  return ep::SpriteAtlas::Get().HasSprite("soap-foam");
}

}  // namespace

void PrepareRoomArtInBackground() {
  if (Registered()) return;
  // The posters' font is opened here first, so that it outlives the job at exit.
  ep::Font::Get(ep::FontStyle::Bold);
  // The menu's first frame does not show them: they take only idle time.
  RoomArtGroup().Start(ep::WorkerPriority::AfterFirstFrame);
}

// Repeated calls are cheap: once the foam is in the atlas, this ends after one lookup.
void RegisterRoomArt() {
  if (Registered()) return;
  RoomArtGroup().Register();
}

}  // namespace echopet::rooms
