/*
 * The height of the object this component sits on drives the whole sky: each late update turns it
 * into a background colour, an opacity for stars and clouds, and a place for each drifter.
 * Populate must run first to create the sprites; until then just the colour changes. Recycle moves
 * a drifter that has left the band around the view to the opposite side, so the same sprites serve
 * the whole climb.
 */
#include "scenes/fairy/sky_backdrop.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "scenes/fairy/fairy_art.h"

namespace echopet {
namespace {

struct SkyStop {
  float height;
  ep::Color colour;
};
// Heights must rise strictly: ColourAt takes the first stop above the camera and divides by the
// gap to the stop before it.
constexpr std::array<SkyStop, 5> kSky = {{{0, {0.55f, 0.82f, 0.98f, 1}},
                                          {80, {0.42f, 0.62f, 0.96f, 1}},
                                          {180, {0.96f, 0.62f, 0.58f, 1}},
                                          {320, {0.28f, 0.18f, 0.48f, 1}},
                                          {500, {0.04f, 0.05f, 0.17f, 1}}}};
constexpr float kHalfWidth = 6.5f;  // a little wider than the view
constexpr float kCloudParallax = 0.5f, kStarParallax = 0.15f;
constexpr int kCloudOrder = -20, kStarOrder = -30;

ep::Color Mix(ep::Color a, ep::Color b, float t) {
  return {ep::Lerp(a.r, b.r, t), ep::Lerp(a.g, b.g, t), ep::Lerp(a.b, b.b, t), 1};
}

}  // namespace

ep::Color SkyBackdrop::ColourAt(float height) {
  if (height <= kSky.front().height) return kSky.front().colour;
  // At height 130 the loop stops at the 180 stop, and t = (130 - 80) / 100 = 0.5 mixes blue and
  // sunset evenly.
  for (size_t i = 1; i < kSky.size(); ++i)
    if (height < kSky[i].height) {
      const float t = (height - kSky[i - 1].height) / (kSky[i].height - kSky[i - 1].height);
      return Mix(kSky[i - 1].colour, kSky[i].colour, t);
    }
  return kSky.back().colour;
}

float SkyBackdrop::StarlightAt(float height) {
  return ep::Clamp01((height - 150) / 200);
}

void SkyBackdrop::Populate(int clouds, int stars) {
  std::uniform_real_distribution<float> x(-kHalfWidth, kHalfWidth), unit(0, 1);
  auto add = [&](const char* sprite, bool star, float span, int index, int count) {
    ep::GameObject& o = ep::CreateObject(star ? "skyStar" : "skyCloud");
    auto& r = o.AddComponent<ep::SpriteRenderer>(sprite);
    r.sortingOrder = star ? kStarOrder : kCloudOrder;
    r.pixelsPerUnit = star ? 120 : 70 + 50 * unit(generator_);
    Drifter d;
    d.object = o;
    d.star = star;
    d.parallax = star ? kStarParallax : kCloudParallax;
    // Splits the span into equal slots and places one drifter in the lower 80% of each, so none
    // bunch up. With 6 clouds a slot is 4 high, and cloud 0 lands between -12 and -8.8.
    d.skyY = -span / 2 + span * (index + unit(generator_) * 0.8f) / count;
    d.drift = star ? 0 : (unit(generator_) - 0.5f) * 0.5f;
    o.transform().SetPosition({x(generator_), d.skyY, star ? 40.0f : 20.0f});
    drifters_.push_back(d);
  };
  for (int i = 0; i < clouds; ++i) add(art::kCloud, false, 24, i, clouds);
  for (int i = 0; i < stars; ++i) add(art::kSkyStar, true, 24, i, stars);
}

void SkyBackdrop::Recycle(Drifter& d, float relative, float viewHalfHeight) {
  // The band reaches 3 units past the view at top and bottom, so the jump happens out of sight.
  // With a half height of 5 the span is 16, and a drifter at -8.1 moves to 7.9.
  const float span = 2 * viewHalfHeight + 6;
  std::uniform_real_distribution<float> x(-kHalfWidth, kHalfWidth);
  if (relative < -span / 2) {
    d.skyY += span;
  } else if (relative > span / 2) {
    d.skyY -= span;
  } else {
    return;
  }
  if (ep::GameObject* o = d.object.get()) {
    ep::Vec3 p = o->transform().position();
    p.x = x(generator_);
    o->transform().SetPosition(p);
  }
}

void SkyBackdrop::OnLateUpdate() {
  ep::Camera* camera = gameObject().GetComponent<ep::Camera>();
  if (!camera) return;
  const float height = transform().position().y;
  camera->backgroundColor = ColourAt(height);
  const float starlight = StarlightAt(height);
  const float cloudiness = 1 - ep::Clamp01((height - 250) / 150);
  for (Drifter& d : drifters_) {
    ep::GameObject* o = d.object.get();
    if (!o) continue;
    const float relative = d.skyY - height * d.parallax;
    Recycle(d, relative, camera->orthographicSize);
    ep::Vec3 p = o->transform().position();
    p.x += d.drift * ep::Time::deltaTime();
    if (p.x > kHalfWidth + 2) p.x = -kHalfWidth - 2;
    if (p.x < -kHalfWidth - 2) p.x = kHalfWidth + 2;
    // Computed afresh because Recycle may have changed skyY since `relative` was taken.
    p.y = height + (d.skyY - height * d.parallax);
    o->transform().SetPosition(p);
    if (auto* r = o->GetComponent<ep::SpriteRenderer>()) {
      const float twinkle = 0.75f + 0.25f * std::sin(ep::Time::time() * 2.3f + d.skyY);
      r->color.a = d.star ? starlight * twinkle : cloudiness * 0.9f;
    }
  }
}

}  // namespace echopet
