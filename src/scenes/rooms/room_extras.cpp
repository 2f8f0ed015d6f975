#include "scenes/rooms/room_extras.h"

#include "platform/audio/audio_source.h"
#include "platform/core/objects.h"
#include "platform/physics/collider.h"
#include "platform/render/icon_painter.h"
#include "platform/render/particle_system.h"
#include "platform/ui/tweens.h"
#include "scenes/art/particle_presets.h"
#include "scenes/sounds/sound_bank.h"

namespace echopet::rooms {
namespace {

void AddSound(ep::GameObject& object, const std::string& sound) {
  if (sound.empty()) return;
  auto& source = object.AddComponent<ep::AudioSource>();
  source.SetClip(sounds::Clip(sound));
}

}  // namespace

ExtraInteractions& Tappable(ep::GameObject& object, ep::Vec3 size, ep::Vec3 center,
                            const std::string& sound) {
  // One collider for the whole object: its parts' own would take the taps.
  for (ep::Collider* part : object.GetComponentsInChildren<ep::Collider>(true)) ep::Destroy(*part);
  auto& box = object.AddComponent<ep::BoxCollider>();
  box.SetSize(size);
  box.SetCenter(center);
  AddSound(object, sound);
  return object.AddComponent<ExtraInteractions>();
}

void AddBounce(ExtraInteractions& extra, ep::Vec3 lift) {
  ep::GameObject& object = extra.gameObject();
  auto& tween = object.AddComponent<ep::TweenPosition>();
  tween.from = object.transform().localPosition();
  tween.to = tween.from + lift;
  tween.style = ep::Tween::Style::PingPong;
  tween.ease = ep::Tween::Ease::EaseOut;
  // Up and down twice: back at rest when the bounce ends.
  tween.duration = ExtraInteractions::kBounceSeconds / 4;
  tween.SetEnabled(false);
  extra.myTween = tween;
}

ExtraInteractions& Drawer(ep::Transform& parent, const std::string& name, ep::Vec3 front,
                          ep::Vec3 size, ep::Color color, ep::GameObject& toy,
                          const std::string& toySound) {
  // The drawer slides along its rail's y, which points into the furniture: sliding down
  // the rail brings it out towards the player.
  ep::GameObject& rail =
      Group(name + " Rail", {front + ep::Vec3(0, 0, size.z / 2), {1, 1, 1}, {90, 0, 0}}, &parent);
  ep::GameObject& drawer = ep::CreateObject(name, &rail.transform());
  // The drawer's own parts, upright again.
  ep::GameObject& body =
      Group(name + " Body", {{0, 0, 0}, {1, 1, 1}, {-90, 0, 0}}, &drawer.transform());
  ep::Transform* b = &body.transform();
  Box(name + " Front", {{0, 0, -size.z / 2 + 0.02f}, {size.x, size.y, 0.04f}}, color, b);
  const ep::Color inside{color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1};
  Box(name + " Box", {{0, -0.02f, 0.02f}, {size.x - 0.08f, size.y - 0.08f, size.z - 0.06f}}, inside,
      b);
  Box(name + " Handle", {{0, 0, -size.z / 2 - 0.03f}, {size.x * 0.25f, 0.08f, 0.06f}},
      ep::Hex(0xF2D16B), b);
  // In the drawer's space x stays, y runs into the furniture and z points down.
  auto& extra = Tappable(drawer, {size.x + 0.04f, size.z + 0.12f, size.y + 0.04f}, {0, -0.03f, 0},
                         "cupboard");
  extra.isCupboard = true;

  ep::GameObject& glints = ep::CreateObject(name + " Sparkles", &parent);
  // Around the toy as it comes out.
  glints.transform().SetLocalPosition(toy.transform().localPosition() + ep::Vec3(0, 0.8f, -0.3f));
  auto& particles = glints.AddComponent<ep::ParticleSystem>();
  art::Sparkles(particles);
  // One shower of glints as it opens.
  particles.playOnAwake = false;
  particles.looping = false;
  particles.duration = 0.8f;
  particles.rateOverTime = 10;
  particles.bursts = {{0, 24}};
  particles.startSize = {0.3f, 0.6f};
  particles.startColor = ep::Hex(0xFFE066);
  extra.myParticles = particles;

  AddSound(toy, toySound);
  toy.SetActive(false);
  extra.myToy = toy;
  return extra;
}

}  // namespace echopet::rooms
