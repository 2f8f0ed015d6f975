/*
 * Registers named builders that each put a particle system on the new object. A builder applies a
 * shared preset first and then overrides single fields, so swapping the two steps could let the
 * preset undo the overrides.
 */
#include "scenes/art/effect_templates.h"

#include "platform/core/objects.h"
#include "platform/render/icon_painter.h"
#include "platform/render/particle_system.h"
#include "scenes/art/particle_presets.h"

namespace echopet::art {

void RegisterEffectTemplates() {
  // Done ahead of the templates, so the particle art is registered before a builder can run.
  RegisterParticleArt();
  ep::RegisterTemplate(kPoofTemplate, [](ep::GameObject& root) {
    auto& ps = root.AddComponent<ep::ParticleSystem>();
    Poof(ps);
    // A faint green tinge: it is a fart, after all.
    ps.startColorB = ep::Hex(0xD9F2C4);
    ps.playOnAwake = false;
  });
  ep::RegisterTemplate(kNaturePoofTemplate, [](ep::GameObject& root) {
    auto& ps = root.AddComponent<ep::ParticleSystem>();
    Poof(ps);
    ps.startColorB = ep::Hex(0xD9F2C4);
    ps.startSize = {0.5f, 0.85f};
    ps.startSpeed = {1.6f, 3};
    // Assigning the list replaces the bursts the preset may have set; it does not add to them.
    ps.bursts = {{0, 24}};
    ps.playOnAwake = false;
  });
  ep::RegisterTemplate(kHeadStarsTemplate, [](ep::GameObject& root) {
    auto& ps = root.AddComponent<ep::ParticleSystem>();
    Stars(ps);
    ps.radius = 0.6f;
    ps.startSize = {0.32f, 0.48f};
    ps.rateOverTime = 9;
    ps.playOnAwake = false;
  });
}

}  // namespace echopet::art
