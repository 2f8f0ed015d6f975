// The sky's weather: clouds that slide in and drift, rain, snow and lightning with
// thunder, and the fair-weather clouds that travel across the sky all the time.
#include <string>

#include "nature/cloud_motion.h"
#include "platform/core/objects.h"
#include "platform/render/icon_painter.h"
#include "scenes/art/particle_presets.h"
#include "scenes/nature/nature_design.h"
#include "scenes/rooms/room_kit.h"
#include "scenes/sounds/sound_bank.h"

namespace echopet::nature {
namespace {

using ep::Color;
using ep::Hex;
using ep::PrimitiveType;
using ep::Vec3;

// A puffy cloud of a few overlapping spheres, unlit so it reads as bright white.
ep::GameObject& Cloud(const std::string& name, Vec3 at, float size, Color color,
                      ep::Transform* parent) {
  ep::GameObject& cloud = rooms::Group(name, {at, Vec3(size)}, parent);
  struct Puff {
    Vec3 at, size;
  };
  const Puff puffs[] = {{{0, 0, 0}, {3, 1.6f, 1.6f}},
                        {{-1.3f, -0.2f, 0.1f}, {1.9f, 1.3f, 1.3f}},
                        {{1.4f, -0.15f, 0.1f}, {2.1f, 1.4f, 1.4f}},
                        {{0.3f, 0.6f, 0.2f}, {1.8f, 1.5f, 1.4f}}};
  for (const Puff& p : puffs)
    rooms::Unlit(Part(PrimitiveType::Sphere, "Puff", {p.at, p.size}, color, &cloud.transform()));
  return cloud;
}

void WeatherClouds(NatureProps& props) {
  ep::GameObject& group = rooms::Group("Clouds", {{0, 0, 16}});
  struct Spot {
    Vec3 at;
    float size;
    bool right;
  };
  const Spot spots[] = {{{-9, 7.4f, 0}, 1.5f, true},
                        {{-1, 8.6f, 2}, 1.8f, false},
                        {{7.5f, 7.8f, -1}, 1.4f, true},
                        {{14, 9.2f, 3}, 1.7f, false}};
  int i = 0;
  for (const Spot& s : spots) {
    ep::GameObject& cloud =
        Cloud("Cloud " + std::to_string(i++), s.at, s.size, Hex(0xE9EEF5), &group.transform());
    auto& slide = cloud.AddComponent<ep::TweenPosition>();
    slide.from = s.at + Vec3(0, 9, 0);
    slide.to = s.at;
    slide.duration = 1;
    slide.ease = ep::Tween::Ease::EaseOut;
    slide.SetEnabled(false);
    auto& drift = cloud.AddComponent<CloudMotion>();
    drift.myLocalPositionX = s.at.x;
    drift.right = s.right;
    cloud.SetActive(false);
    props.clouds.emplace_back(slide);
  }
}

// Three small clouds on an endless conveyor, each coming back in behind the one before.
void SkyConveyor() {
  ep::GameObject& sky = rooms::Group("Sky Clouds", {{10, -1, 34}, Vec3(2)});
  ep::GameObject* clouds[3];
  for (int i = 0; i < 3; ++i)
    clouds[i] = &Cloud("Sky Cloud " + std::to_string(i), {-10.0f * i, 8, 0}, 0.9f, Hex(0xFFFFFF),
                       &sky.transform());
  for (int i = 0; i < 3; ++i) {
    auto& conveyor = clouds[i]->AddComponent<CloudAnimation>();
    conveyor.targetCloud = *clouds[(i + 2) % 3];
  }
}

ep::ParticleSystem& Effect(const std::string& name, Vec3 at, void (*preset)(ep::ParticleSystem&),
                           const char* sound) {
  ep::GameObject& o = ep::CreateObject(name);
  o.transform().SetPosition(at);
  auto& ps = o.AddComponent<ep::ParticleSystem>();
  preset(ps);
  auto& source = o.AddComponent<ep::AudioSource>();
  source.SetClip(sounds::Clip(sound));
  source.SetLoop(sounds::Loops(sound));
  return ps;
}

}  // namespace

void BuildWeather(NatureProps& props) {
  WeatherClouds(props);
  SkyConveyor();

  // Rain and snow fall over the whole view in front of the hills.
  ep::ParticleSystem& rain = Effect("rain", {0, 11, 2}, art::Rain, "rain");
  rain.boxSize = {28, 0.1f, 8};
  rain.rateOverTime = 420;
  rain.startLifetime = {1.35f, 1.5f};
  rain.startSize = {0.07f, 0.1f};
  rain.maxParticles = 700;
  rain.gameObject().SetActive(false);
  props.rain = rain;

  ep::ParticleSystem& snow = Effect("snow", {0, 10, 2}, art::Snow, "snow");
  snow.boxSize = {28, 0.1f, 8};
  snow.rateOverTime = 70;
  snow.startLifetime = {6, 8};
  snow.gravityModifier = 0.2f;  // reaches the meadow within its life
  snow.startSize = {0.15f, 0.32f};
  snow.maxParticles = 600;
  snow.gameObject().SetActive(false);
  props.snow = snow;

  const Vec3 bolts[] = {{-8, 4.6f, 21}, {4, 5, 23}, {13, 4.6f, 20}};  // below the clouds
  for (int i = 0; i < 3; ++i) {
    ep::ParticleSystem& bolt =
        Effect("lightning " + std::to_string(i), bolts[i], art::Lightning, "thunder");
    bolt.startSize = {8, 9};
    bolt.playOnAwake = false;
    for (ep::ParticleSystem* layer :
         bolt.gameObject().GetComponentsInChildren<ep::ParticleSystem>(true))
      if (layer != &bolt) layer->startSize = 60;  // the sky flash behind the bolt
    bolt.gameObject().SetActive(false);
    props.lightning.emplace_back(bolt);
  }
}

}  // namespace echopet::nature
