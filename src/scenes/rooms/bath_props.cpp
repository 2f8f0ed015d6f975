/*
 * Turns bathroom objects into props the player can move. The sponge and shower head are built
 * whole, while the door and brush arrive ready made and are fitted out here. Each gets an
 * AudioSource and an ObjectMotion whose flag says which kind of prop it is, with particles where
 * it foams or sprays. The shower's motion also carries the name of the stars template, which
 * RegisterWashStars ties to its builder.
 */
#include "scenes/rooms/bath_props.h"

#include "platform/audio/audio_source.h"
#include "platform/core/objects.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/icon_painter.h"
#include "platform/render/particle_system.h"
#include "platform/ui/tweens.h"
#include "props/bath_effects.h"
#include "props/object_motion.h"
#include "props/shower_stream.h"
#include "props/washing.h"
#include "scenes/art/particle_presets.h"
#include "scenes/rooms/room_kit.h"
#include "scenes/sounds/sound_bank.h"

namespace echopet::rooms {
namespace {

using ep::Hex;
using ep::PrimitiveType;

// Whether the sound repeats comes from the sound bank under the same clip name, so looping is
// changed there and not per prop.
void AddPropSound(ep::GameObject& prop, const char* clip) {
  auto& source = prop.AddComponent<ep::AudioSource>();
  source.SetClip(sounds::Clip(clip));
  source.SetLoop(sounds::Loops(clip));
}

// A gentle swell that says "pick me up", until the first touch.
void AddAttentionWiggle(ep::GameObject& prop, float swell) {
  auto& tween = prop.AddComponent<ep::TweenScale>();
  // The resting scale is read here, so the prop must have its final size before this call; a scale
  // of 1 with a swell of 1.1 peaks at 1.1.
  tween.from = prop.transform().localScale();
  tween.to = tween.from * swell;
  tween.duration = 0.6f;
  tween.style = ep::Tween::Style::PingPong;
  tween.ease = ep::Tween::Ease::EaseInOut;
  tween.PlayForward();
}

ep::GameObject& HintArrow(const char* name, ep::Vec3 at, float turn) {
  auto& arrow =
      Solid(PrimitiveType::Cone, name, {at, {0.35f, 0.5f, 0.35f}, {0, 0, turn}}, Hex(0xFF6B9A));
  Unlit(arrow);
  // Without colliders the arrow cannot take a touch meant for the prop behind it.
  WithoutPartColliders(arrow.gameObject());
  auto& bob = arrow.gameObject().template AddComponent<ep::TweenPosition>();
  bob.from = at;
  bob.to = at + ep::Vec3(0, 0.25f, 0);
  bob.duration = 0.5f;
  bob.style = ep::Tween::Style::PingPong;
  bob.PlayForward();
  return arrow.gameObject();
}

}  // namespace

ep::GameObject& BuildSponge(ep::Vec3 at) {
  auto& body = Box("sponge", {at, {0.55f, 0.3f, 0.45f}}, Hex(0xFFE156));
  ep::GameObject& sponge = body.gameObject();
  // A body that moves only where the finger puts it, so it meets the pet's patches.
  auto& rigid = sponge.AddComponent<ep::RigidBody>();
  rigid.SetKinematic(true);
  rigid.SetUseGravity(false);
  AddPropSound(sponge, "sponge");
  auto& motion = sponge.AddComponent<ObjectMotion>();
  motion.isScrub = true;
  ep::GameObject& bubble = ep::CreateObject("Bubbles", &sponge.transform());
  auto& bubbles = bubble.AddComponent<ep::ParticleSystem>();
  art::Bubbles(bubbles);
  bubbles.rateOverTime = 14;
  bubbles.radius = 0.6f;
  // In world space, bubbles already released stay where they left the sponge, so a moving sponge
  // draws a trail.
  bubbles.simulationSpace = ep::SimulationSpace::World;
  bubbles.playOnAwake = false;
  sponge.AddComponent<PaintBrush>().bubble = bubble;
  AddAttentionWiggle(sponge, 1.15f);
  return sponge;
}

ep::GameObject& BuildShowerHead(ep::Vec3 at) {
  ep::GameObject& shower = Group("shower-pipe", {at});
  ep::Transform* h = &shower.transform();
  Solid(PrimitiveType::Cylinder, "Shower Neck", {{0, 0.35f, 0}, {0.16f, 0.4f, 0.16f}},
        Hex(0xC0C8D0), h);
  auto& head = Solid(PrimitiveType::Cone, "Shower Head", {{0, -0.2f, 0}, {0.9f, 0.5f, 0.9f}},
                     Hex(0xD7DEE5), h);
  Shiny(head, 0.8f);
  Solid(PrimitiveType::Cylinder, "Shower Rose", {{0, -0.46f, 0}, {0.9f, 0.03f, 0.9f}},
        Hex(0x9AA6B2), h);
  // The separate parts give up their colliders so that the single box below takes the drag for the
  // whole shower.
  WithoutPartColliders(shower);
  auto& grip = shower.AddComponent<ep::BoxCollider>();
  grip.SetSize({1.0f, 1.2f, 1.0f});
  AddPropSound(shower, "shower");
  ep::GameObject& water = ep::CreateObject("Shower Water", h);
  water.transform().SetLocalPosition({0, -0.5f, 0});
  auto& spray = water.AddComponent<ep::ParticleSystem>();
  art::Rain(spray);
  // These settings follow the Rain call because they adjust its preset. Without prewarm the water
  // starts at the rose instead of appearing already in mid-fall.
  spray.prewarm = false;
  spray.boxSize = {0.7f, 0.05f, 0.7f};
  spray.rateOverTime = 120;
  spray.startLifetime = {0.45f, 0.6f};
  spray.playOnAwake = false;
  auto& motion = shower.AddComponent<ObjectMotion>();
  shower.AddComponent<ShowerStream>().water = &spray;
  motion.isShower = true;
  motion.starsAfterWash = kWashStarsTemplate;
  // The arrows are not children of the shower, so dragging it leaves them behind. With the shower
  // at x 0.6 this one stands at x -0.35 and points right, towards it; the other hangs above and
  // points down.
  motion.showerAlpha = HintArrow("showerAlpha", at + ep::Vec3(-0.95f, 0, -0.2f), -90);
  motion.pipeAlpha = HintArrow("pipeAlpha", at + ep::Vec3(0, 1.1f, -0.2f), 180);
  AddAttentionWiggle(shower, 1.1f);
  return shower;
}

void MakeDoorSlide(ep::GameObject& door, float minX) {
  WithoutPartColliders(door);
  auto* panel = door.transform().Find("Door Panel");
  auto& collider = door.AddComponent<ep::BoxCollider>();
  // The collider copies the panel's placement, so a panel 4.7 tall hung from its top edge gives a
  // centre 2.35 below the door's origin. The panel is found by name, and without it the collider
  // keeps its default shape.
  if (panel) {
    collider.SetCenter(panel->localPosition());
    collider.SetSize(panel->localScale());
  }
  AddPropSound(door, "door");
  auto& motion = door.AddComponent<ObjectMotion>();
  motion.isDoor = true;
  motion.minX = minX;
  // The right limit is wherever the door stands now, so call this while it is in its closed place.
  motion.maxX = door.transform().position().x;
}

void MakeBrushDraggable(ep::GameObject& brush) {
  ep::GameObject& paste = ep::CreateObject("Toothpaste", &brush.transform());
  paste.transform().SetLocalPosition({0.03f, 0.1f, 0});
  auto& foam = paste.AddComponent<ep::ParticleSystem>();
  art::Toothpaste(foam);
  foam.playOnAwake = false;
  auto& motion = brush.AddComponent<ObjectMotion>();
  motion.isBrush = true;
  motion.toothpasteParticles = &foam;
  AddPropSound(brush, "brush");
}

void RegisterWashStars() {
  // Only the builder is registered here; its body runs for each object made from the template.
  ep::RegisterTemplate(kWashStarsTemplate, [](ep::GameObject& root) {
    root.transform().SetPosition({1.7f, -1.2f, 0.4f});
    auto& ps = root.AddComponent<ep::ParticleSystem>();
    art::Sparkles(ps);
    ps.radius = 1.3f;
    ps.rateOverTime = 30;
    ps.startSize = {0.35f, 0.6f};
    root.AddComponent<WashStars>();
  });
}

}  // namespace echopet::rooms
