/*
 * Start records the look left and the look aimed at, Advance shrinks the share remaining, and
 * Apply writes the mix to the camera and the lights; OnUpdate drives this each frame. The light
 * list and the intensities of both looks run in parallel, matched by index.
 */
#include "platform/render/look_fade.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"

namespace ep {

void LookFade::Start(Color background, const std::vector<LightLook>& lights, float rate) {
  auto* camera = gameObject().GetComponent<Camera>();
  earlier_.reset();
  earlierLights_.clear();
  // Saved before the members are overwritten; the old looks' intensities are indexed by the old
  // light list, so both are kept.
  if (active_) {
    earlier_ = Earlier{from_, to_, remaining_};
    earlierLights_ = lights_;
  }
  from_ = {camera ? camera->backgroundColor : background, {}};
  to_ = {background, {}};
  lights_.clear();
  for (const LightLook& l : lights) {
    const Light* light = l.light.get();
    // A light that is gone is left out of all three lists, which keeps their indexes matched.
    if (!light) continue;
    lights_.push_back(l.light);
    from_.intensities.push_back(light->intensity);
    to_.intensities.push_back(l.intensity);
  }
  rate_ = rate;
  remaining_ = 1;
  active_ = true;
  if (Unseen()) {
    remaining_ = 0;
    Apply();
    active_ = false;
    earlier_.reset();
  }
}

void LookFade::Advance(float dt) {
  if (!active_) return;
  // At rate 3 a step of 0.1 s leaves 0.7 of the rest; a step long enough to cover everything ends
  // the fade.
  remaining_ *= 1 - std::min(1.0f, rate_ * std::max(0.0f, dt));
  if (Unseen()) {
    remaining_ = 0;
    active_ = false;
    earlier_.reset();
  }
  Apply();
}

void LookFade::OnUpdate() {
  Advance(Time::deltaTime());
}

float LookFade::IntensityIn(const Look& look, const Light& light) const {
  for (size_t i = 0; i < lights_.size(); ++i)
    if (lights_[i].get() == &light) return look.intensities[i];
  return light.intensity;
}

float LookFade::EarlierIntensityIn(const Look& earlierLook, const Light& light) const {
  for (size_t i = 0; i < earlierLights_.size(); ++i)
    if (earlierLights_[i].get() == &light) return earlierLook.intensities[i];
  // The earlier fade did not move this light, so it stood at the intensity this fade started from.
  return IntensityIn(from_, light);
}

bool LookFade::Unseen() const {
  float most = std::max({std::abs(from_.background.r - to_.background.r),
                         std::abs(from_.background.g - to_.background.g),
                         std::abs(from_.background.b - to_.background.b)});
  for (size_t i = 0; i < lights_.size(); ++i)
    most =
        std::max(most, kShadingPerIntensity * std::abs(from_.intensities[i] - to_.intensities[i]));
  // A largest colour change of 0.5 ends the fade once about 0.0039 remains.
  return remaining_ * most < kUnseen;
}

void LookFade::Apply() {
  const float k = remaining_;
  auto between = [k](float from, float to) { return k == 0 ? to : to + (from - to) * k; };
  if (auto* camera = gameObject().GetComponent<Camera>()) {
    const Color& a = from_.background;
    const Color& b = to_.background;
    camera->backgroundColor = {between(a.r, b.r), between(a.g, b.g), between(a.b, b.b),
                               between(a.a, b.a)};
  }
  for (size_t i = 0; i < lights_.size(); ++i)
    if (Light* light = lights_[i].get())
      light->intensity = between(from_.intensities[i], to_.intensities[i]);
}

}  // namespace ep
