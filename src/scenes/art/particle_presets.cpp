/*
 * Draws the small pictures that particles show and fills in the settings of the particle systems
 * that show them. RegisterParticleArt paints the pictures into the shared sprite atlas under fixed
 * names, and the preset functions write such a name into a system passed by the caller, along with
 * its emission, motion and fading. The presets paint nothing themselves, so the art has to be
 * registered before their particles are drawn. Fields a preset doesn't assign keep the value they
 * had, so a preset expects a fresh system, not one already set up by another preset.
 */
#include "scenes/art/particle_presets.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/icon_painter.h"
#include "platform/render/sprite_atlas.h"

namespace echopet::art {
namespace {

using ep::Color;
using ep::Hex;
using ep::IconPainter;
using ep::Paint;
using ep::Vec2;

// Every block has its own painter and ends by registering its picture; later shapes cover earlier
// ones. The sparkle block has to stay last, because RegisterParticleArt takes its presence as
// proof that the others are there too.
void PaintArt() {
  {
    IconPainter p(64, 64);
    // The larger star goes first, so the smaller one on top leaves an orange rim, 8 units deep at
    // the tips (46 - 38).
    p.FillPolygon(IconPainter::Star({50, 52}, 46, 21), Hex(0xFFB000));
    p.FillPolygon(IconPainter::Star({50, 52}, 38, 17),
                  Paint::Linear({50, 10}, Hex(0xFFFBD0), {50, 90}, Hex(0xFFD23F)));
    p.RegisterSprite("particle-star");
  }
  {
    IconPainter p(64, 64);
    // Only white is used here, fading to nothing at the edge, so the tint is left to startColor:
    // Poof makes it greyish, the waterfall's spray pale blue.
    p.FillCircle({50, 50}, 46, Paint::Radial({46, 44}, 50, Hex(0xFFFFFF, 1), Hex(0xFFFFFF, 0)));
    p.FillCircle({42, 44}, 28, Paint::Radial({42, 44}, 28, Hex(0xFFFFFF, 0.9f), Hex(0xFFFFFF, 0)));
    p.RegisterSprite("particle-puff");
  }
  {
    IconPainter p(64, 64);
    p.FillCircle({50, 50}, 44,
                 Paint::Radial({50, 50}, 44, Hex(0xC8ECFF, 0.05f), Hex(0xB0E0FF, 0.45f)));
    p.StrokeCircle({50, 50}, 43, 4, Hex(0xFFFFFF, 0.85f));
    p.FillEllipse({34, 32}, {10, 6}, Hex(0xFFFFFF, 0.95f), -35);
    p.FillCircle({66, 70}, 4, Hex(0xFFFFFF, 0.6f));
    p.RegisterSprite("particle-bubble");
  }
  {
    IconPainter p(64, 64);
    // The dark copy is painted first and 2 units right and down, which leaves it showing as a soft
    // shadow behind the light letter.
    p.FillText("z", {52, 54}, 56, Hex(0x2A2A6A, 0.6f));
    p.FillText("z", {50, 50}, 56, Hex(0xE8EEFF));
    p.RegisterSprite("particle-z");
  }
  {
    IconPainter p(64, 64);
    // Three full-width strokes at 0, 60 and 120 degrees give six arms, since each runs 40 units
    // both ways from the centre.
    for (int i = 0; i < 3; ++i) {
      const float a = i * 60.0f * 3.14159f / 180;
      const Vec2 d(std::cos(a), std::sin(a));
      p.StrokeLine(Vec2(50) - d * 40.0f, Vec2(50) + d * 40.0f, 7, Hex(0xF4FAFF));
      // Both ends of the stroke get a pair of twigs, with s flipping the direction so they point
      // outwards. For i = 0 and s = 1, tip is (76, 50) and the twigs end at (86, 60) and (86, 40),
      // short of the arm's end at 90.
      for (float s : {-1.0f, 1.0f}) {
        const Vec2 tip = Vec2(50) + d * (26.0f * s);
        const Vec2 side(-d.y, d.x);
        p.StrokeLine(tip, tip + (d * s + side) * 10.0f, 5, Hex(0xF4FAFF));
        p.StrokeLine(tip, tip + (d * s - side) * 10.0f, 5, Hex(0xF4FAFF));
      }
    }
    p.RegisterSprite("particle-snowflake");
  }
  {
    IconPainter p(64, 64);
    p.FillEllipse({30, 38}, {22, 17}, Hex(0xFF8A3D), -30);
    p.FillEllipse({70, 38}, {22, 17}, Hex(0xFF8A3D), 30);
    p.FillEllipse({35, 68}, {15, 13}, Hex(0xFFC23D), 30);
    p.FillEllipse({65, 68}, {15, 13}, Hex(0xFFC23D), -30);
    p.FillCircle({28, 36}, 6, Hex(0xFFFFFF));
    p.FillCircle({72, 36}, 6, Hex(0xFFFFFF));
    // The body comes last to cover the inner edges of the wings.
    p.FillRoundedRect({46, 28}, {8, 50}, 4, Hex(0x2B2B3A));
    p.RegisterSprite("particle-butterfly");
  }
  {
    IconPainter p(64, 128, 100);  // design 50 x 100
    const std::vector<Vec2> bolt = {{30, 2},  {10, 52}, {24, 52}, {14, 98},
                                    {42, 40}, {27, 40}, {40, 2}};
    // Stroked before the fill, so only the outer half of the 6-unit line remains visible, as a
    // bluish glow around the white bolt.
    p.StrokePolyline(bolt, 6, Hex(0x9FD8FF, 0.6f), true);
    p.FillPolygon(bolt, Hex(0xFFFFFF));
    p.RegisterSprite("particle-lightning");
  }
  {
    IconPainter p(16, 64, 16);  // design 16 x 64
    p.FillRoundedRect({5, 2}, {6, 60}, 3,
                      Paint::Linear({0, 2}, Hex(0xFFFFFF, 0), {0, 62}, Hex(0xFFFFFF, 1)));
    p.RegisterSprite("particle-drop");
  }
  {
    IconPainter p(64, 64);
    p.FillCircle({50, 50}, 48, Paint::Radial({50, 50}, 48, Hex(0xFFFFFF, 0.9f), Hex(0xFFFFFF, 0)));
    p.FillPolygon({{50, 4}, {55, 45}, {96, 50}, {55, 55}, {50, 96}, {45, 55}, {4, 50}, {45, 45}},
                  Hex(0xFFFFFF));
    p.RegisterSprite("particle-sparkle");
  }
}

}  // namespace

void RegisterParticleArt() {
  if (ep::SpriteAtlas::Get().HasSprite("particle-sparkle")) return;
  PaintArt();
}

namespace {
// The new system hangs under the parent's transform, but no settings are copied from the parent:
// looping, duration and the like must be set again on the child. Each call creates another object,
// so running a layered preset twice on one system would stack a second layer.
ep::ParticleSystem& Child(ep::ParticleSystem& parent, const std::string& name) {
  ep::GameObject& o = ep::CreateObject(name, &parent.transform());
  return o.AddComponent<ep::ParticleSystem>();
}
}  // namespace

void Stars(ep::ParticleSystem& ps) {
  ps.texture = "particle-star";
  ps.duration = 1;
  ps.looping = true;
  ps.rateOverTime = 7;
  ps.startLifetime = {0.9f, 1.2f};
  ps.startSpeed = {0.3f, 0.6f};
  ps.startSize = {0.22f, 0.34f};
  ps.rotationSpeed = {-180, 180};
  ps.shape = ep::EmitShape::Sphere;
  ps.radius = 0.35f;
  ps.emitFromShell = true;
  ps.wander = 2;
  // Alpha stays at 1 in the colour curve below, so it is the shrinking to zero here that makes a
  // star vanish without a pop.
  ps.sizeOverLifetime.keys = {{0, 0.2f}, {0.2f, 1}, {0.8f, 1}, {1, 0}};
  ps.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 0.9f, 0.4f, 1}}};
}

void Poof(ep::ParticleSystem& ps) {
  ps.texture = "particle-puff";
  ps.duration = 0.6f;
  ps.looping = false;
  // With no steady rate, the 18 puffs of the burst at time 0 are the whole effect. They may live
  // up to 0.9 s, outlasting the 0.6 s duration.
  ps.rateOverTime = 0;
  ps.bursts = {{0, 18}};
  ps.startLifetime = {0.5f, 0.9f};
  ps.startSpeed = {1.2f, 2.4f};
  ps.startSize = {0.35f, 0.6f};
  ps.startRotation = {0, 360};
  ps.rotationSpeed = {-60, 60};
  ps.shape = ep::EmitShape::Sphere;
  ps.radius = 0.15f;
  ps.drag = 3;
  ps.startColor = Hex(0xFFFFFF);
  ps.startColorB = Hex(0xD8DCE6);
  ps.sizeOverLifetime.keys = {{0, 0.5f}, {1, 1.6f}};
  ps.colorOverLifetime.keys = {{0, {1, 1, 1, 0.9f}}, {0.6f, {1, 1, 1, 0.6f}}, {1, {1, 1, 1, 0}}};
}

void Bubbles(ep::ParticleSystem& ps) {
  ps.texture = "particle-bubble";
  ps.rateOverTime = 8;
  ps.startLifetime = {1.5f, 2.5f};
  ps.startSpeed = {0.3f, 0.7f};
  ps.startSize = {0.12f, 0.3f};
  ps.shape = ep::EmitShape::Hemisphere;
  ps.radius = 0.4f;
  // Negative gravity makes the bubbles rise.
  ps.gravityModifier = -0.03f;
  ps.wander = 0.8f;
  ps.sizeOverLifetime.keys = {{0, 0.3f}, {0.15f, 1}, {1, 1.1f}};
  ps.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {0.85f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
}

void Rain(ep::ParticleSystem& ps) {
  ps.texture = "particle-drop";
  ps.rateOverTime = 220;
  ps.prewarm = true;
  ps.duration = 2;
  ps.startLifetime = {1.1f, 1.3f};
  // Drops start at rest and get their speed from gravity alone.
  ps.startSpeed = {0, 0};
  ps.startSize = {0.05f, 0.07f};
  ps.shape = ep::EmitShape::Box;
  ps.boxSize = {14, 0.1f, 4};
  ps.gravityModifier = 1.2f;
  ps.lengthScale = 0.06f;
  // World space keeps drops already falling where they are when the emitter moves, instead of
  // dragging them along.
  ps.simulationSpace = ep::SimulationSpace::World;
  ps.startColor = Hex(0xBFE4FF, 0.8f);
  ps.startColorB = Hex(0xFFFFFF, 0.6f);
  // Leaves headroom: 220 drops a second living at most 1.3 s come to about 286 at once. Raising
  // the rate or lifetime needs this checked again.
  ps.maxParticles = 600;
}

void Snow(ep::ParticleSystem& ps) {
  ps.texture = "particle-snowflake";
  ps.rateOverTime = 45;
  ps.prewarm = true;
  ps.duration = 4;
  ps.startLifetime = {4, 6};
  ps.startSpeed = {0, 0.2f};
  ps.startSize = {0.1f, 0.25f};
  ps.rotationSpeed = {-40, 40};
  ps.shape = ep::EmitShape::Box;
  ps.boxSize = {14, 0.1f, 4};
  ps.gravityModifier = 0.05f;
  ps.drag = 0.8f;
  ps.wander = 1.2f;
  ps.simulationSpace = ep::SimulationSpace::World;
  // Key times are fractions of a flake's life, so one living 4 s fades in over its first 0.4 s and
  // out over its last 0.4 s.
  ps.colorOverLifetime.keys = {
      {0, {1, 1, 1, 0}}, {0.1f, {1, 1, 1, 1}}, {0.9f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
}

void Lightning(ep::ParticleSystem& ps) {
  ps.texture = "particle-lightning";
  ps.looping = false;
  ps.duration = 0.5f;
  ps.rateOverTime = 0;
  ps.bursts = {{0, 1}};
  ps.startLifetime = {0.45f, 0.45f};
  ps.startSpeed = 0;
  ps.startSize = {3, 4};
  ps.shape = ep::EmitShape::Box;
  ps.boxSize = {4, 0, 0};
  ps.additive = true;
  ps.startColor = Hex(0xE8F6FF);
  // The dips in alpha make the bolt flicker: over a life of 0.45 s it dims at about 0.07 s and is
  // back at full strength at about 0.135 s.
  ps.colorOverLifetime.keys = {{0, {1, 1, 1, 1}},       {0.15f, {1, 1, 1, 0.2f}},
                               {0.3f, {1, 1, 1, 1}},    {0.5f, {1, 1, 1, 0.1f}},
                               {0.6f, {1, 1, 1, 0.8f}}, {1, {1, 1, 1, 0}}};
  ps.sizeOverLifetime.keys = {{0, 1}, {1, 1}};
  ep::ParticleSystem& flash = Child(ps, "flash");
  flash.looping = false;
  flash.duration = 0.5f;
  flash.rateOverTime = 0;
  flash.bursts = {{0, 1}};
  flash.startLifetime = 0.35f;
  flash.startSpeed = 0;
  flash.startSize = 16;
  flash.shape = ep::EmitShape::Point;
  flash.additive = true;
  flash.startColor = Hex(0xCFE8FF, 0.55f);
  // Timed to flicker with the bolt despite the shorter life of 0.35 s: the dip falls at 0.07 s and
  // the second peak at about 0.12 s. Changing either lifetime shifts the two apart.
  flash.colorOverLifetime.keys = {
      {0, {1, 1, 1, 1}}, {0.2f, {1, 1, 1, 0.1f}}, {0.35f, {1, 1, 1, 0.8f}}, {1, {1, 1, 1, 0}}};
}

void Butterflies(ep::ParticleSystem& ps) {
  ps.texture = "particle-butterfly";
  // At 2.5 a second and 6 to 9 s of life, roughly 15 to 22 are in the air at once.
  ps.rateOverTime = 2.5f;
  ps.prewarm = true;
  ps.duration = 4;
  ps.startLifetime = {6, 9};
  ps.startSpeed = {0.4f, 0.9f};
  ps.startSize = {0.3f, 0.45f};
  ps.shape = ep::EmitShape::Box;
  ps.boxSize = {6, 1.5f, 1.5f};
  ps.wander = 2.5f;
  ps.drag = 0.4f;
  ps.flapFrequency = 2.5f;
  ps.startColor = Hex(0xFFFFFF);
  ps.startColorB = Hex(0xFFB0E0);
  ps.colorOverLifetime.keys = {
      {0, {1, 1, 1, 0}}, {0.08f, {1, 1, 1, 1}}, {0.92f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
}

void Waterfall(ep::ParticleSystem& ps) {
  ps.texture = "particle-drop";
  ps.rateOverTime = 160;
  ps.prewarm = true;
  ps.duration = 2;
  ps.startLifetime = {0.9f, 1.1f};
  ps.startSpeed = {0.2f, 0.5f};
  ps.startSize = {0.12f, 0.2f};
  ps.shape = ep::EmitShape::Box;
  ps.boxSize = {1.6f, 0.05f, 0.2f};
  ps.gravityModifier = 0.8f;
  ps.lengthScale = 0.12f;
  ps.startColor = Hex(0x9BD8FF, 0.9f);
  ps.startColorB = Hex(0xFFFFFF, 0.9f);
  ep::ParticleSystem& spray = Child(ps, "spray");
  // Puts the spray near where the drops end. Under ordinary gravity of 9.8, a drop living 1 s at
  // modifier 0.8 falls about 3.9 units, plus any starting speed, so this offset should follow
  // changes to the drops' lifetime or gravity.
  spray.transform().SetLocalPosition({0, -4.2f, 0});
  spray.texture = "particle-puff";
  spray.rateOverTime = 30;
  spray.prewarm = true;
  spray.duration = 2;
  spray.startLifetime = {0.6f, 1};
  spray.startSpeed = {0.5f, 1.2f};
  spray.startSize = {0.4f, 0.8f};
  spray.shape = ep::EmitShape::Cone;
  spray.angle = 50;
  spray.radius = 0.8f;
  spray.drag = 1.5f;
  spray.startColor = Hex(0xE6F6FF, 0.6f);
  spray.sizeOverLifetime.keys = {{0, 0.5f}, {1, 1.5f}};
  spray.colorOverLifetime.keys = {{0, {1, 1, 1, 0.8f}}, {1, {1, 1, 1, 0}}};
}

void SleepZs(ep::ParticleSystem& ps) {
  ps.texture = "particle-z";
  // Keeps about three or four letters in view, as each lives 2.2 to 2.8 s.
  ps.rateOverTime = 1.4f;
  ps.startLifetime = {2.2f, 2.8f};
  ps.startSpeed = {0.35f, 0.5f};
  ps.startSize = {0.2f, 0.3f};
  ps.startRotation = {-20, 10};
  ps.shape = ep::EmitShape::Cone;
  ps.angle = 15;
  ps.radius = 0.05f;
  ps.wander = 0.6f;
  ps.sizeOverLifetime.keys = {{0, 0.4f}, {1, 1.5f}};
  ps.colorOverLifetime.keys = {
      {0, {1, 1, 1, 0}}, {0.15f, {1, 1, 1, 1}}, {0.75f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
}

void Toothpaste(ep::ParticleSystem& ps) {
  ps.texture = "particle-bubble";
  ps.rateOverTime = 25;
  ps.startLifetime = {0.4f, 0.8f};
  ps.startSpeed = {0.4f, 1};
  ps.startSize = {0.04f, 0.1f};
  ps.shape = ep::EmitShape::Sphere;
  ps.radius = 0.05f;
  // The same picture as in Bubbles, but positive gravity makes these flecks sink instead of rise.
  ps.gravityModifier = 0.2f;
  ps.startColor = Hex(0xFFFFFF);
  ps.startColorB = Hex(0xB8F5E0);
}

void Sparkles(ep::ParticleSystem& ps) {
  ps.texture = "particle-sparkle";
  ps.rateOverTime = 12;
  ps.startLifetime = {0.5f, 1};
  ps.startSpeed = {0.1f, 0.4f};
  ps.startSize = {0.15f, 0.35f};
  ps.shape = ep::EmitShape::Sphere;
  ps.radius = 0.5f;
  ps.additive = true;
  ps.startColor = Hex(0xFFF6C0);
  ps.startColorB = Hex(0xFFFFFF);
  // Growing from nothing and shrinking back gives the twinkle, so no fade in the colour curve is
  // needed.
  ps.sizeOverLifetime.keys = {{0, 0}, {0.3f, 1}, {1, 0}};
}

}  // namespace echopet::art
