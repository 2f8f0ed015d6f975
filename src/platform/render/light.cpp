/*
 * Reduces a frame's lights to an ambient term and a short list of sources, and sums the diffuse
 * light from them. A Light hands itself to RenderService when created; FromLights works on the
 * list it is given plus the ambient settings, and ShadeDiffuse needs only the resulting
 * environment.
 */
#include "platform/render/light.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/render_service.h"

namespace ep {

Color RenderSettings::ambientLight{0.42f, 0.42f, 0.48f, 1};
float RenderSettings::nightFloor = 0.16f;

void Light::OnCreate() {
  RenderService::Get().Track(*this);
}

LightingEnvironment LightingEnvironment::FromLights(const std::vector<const Light*>& lights) {
  return FromLights(lights, [](const Light& l) { return l.intensity; });
}

LightingEnvironment LightingEnvironment::FromLights(
    const std::vector<const Light*>& lights,
    const std::function<float(const Light&)>& intensityOf) {
  LightingEnvironment env;
  const Vec3 ambient(RenderSettings::ambientLight.r, RenderSettings::ambientLight.g,
                     RenderSettings::ambientLight.b);
  if (lights.empty()) {
    env.ambient = ambient;
    Source key;
    key.vector = glm::normalize(Vec3(0.35f, -0.75f, 0.55f));
    key.color = Vec3(1.0f, 0.97f, 0.92f) * 0.55f;
    env.sources.push_back(key);
    return env;
  }
  std::vector<const Light*> sorted = lights;
  // Stable, so lights of equal intensity keep their order and the cut at kMaxLights falls the same
  // way for the same list.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const Light* a, const Light* b) {
    return intensityOf(*a) > intensityOf(*b);
  });
  float total = 0;
  for (const Light* l : sorted) total += std::max(0.0f, intensityOf(*l));
  const float floor = RenderSettings::nightFloor;
  // The total includes lights cut below. It saturates at 0.5; at 0.25 with a floor of 0.16 the
  // ambient is scaled by 0.16 + 0.84 * 0.5 = 0.58.
  env.ambient = ambient * (floor + (1 - floor) * std::min(1.0f, 2 * total));
  for (const Light* l : sorted) {
    if (static_cast<int>(env.sources.size()) == kMaxLights) break;
    Source s;
    s.directional = l->type == LightType::Directional;
    s.vector = s.directional ? glm::normalize(l->transform().forward()) : l->transform().position();
    s.color = Vec3(l->color.r, l->color.g, l->color.b) * std::max(0.0f, intensityOf(*l));
    s.range = l->range;
    env.sources.push_back(s);
  }
  return env;
}

Vec3 ShadeDiffuse(const LightingEnvironment& env, Vec3 albedo, Vec3 normal, Vec3 position) {
  // Wrapped Lambert: light reaches a little past the terminator for a soft, cartoon look.
  constexpr float kWrap = 0.3f;
  constexpr float kKeyScale = 1.7f;  // intensity 0.5 lights a surface facing it to 0.85
  const Vec3 n = glm::normalize(normal);
  Vec3 light = env.ambient;
  for (const auto& s : env.sources) {
    Vec3 toLight;
    float fade = 1;
    if (s.directional) {
      toLight = -s.vector;
    } else {
      const Vec3 d = s.vector - position;
      const float dist = glm::length(d);
      toLight = dist > 0 ? d / dist : Vec3(0, 1, 0);
      // Squared below, so half the range leaves a quarter of the light.
      fade = std::clamp(1 - dist / std::max(s.range, 1e-3f), 0.0f, 1.0f);
      fade *= fade;
    }
    // Facing the light gives 1, a right angle 0.3 / 1.3 or about 0.23, and a dot of -0.3 or less
    // gives 0.
    const float wrapped = std::max(0.0f, (glm::dot(n, toLight) + kWrap) / (1 + kWrap));
    light += s.color * (kKeyScale * wrapped * fade);
  }
  return albedo * light;
}

}  // namespace ep
