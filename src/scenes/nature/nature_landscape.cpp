// The still parts of the nature scene and the two that grow or flow: the trees and the
// waterfall.
#include <string>

#include <algorithm>

#include "nature/outdoor_character.h"
#include "nature/virtual_reality_panel.h"
#include "platform/core/objects.h"
#include "platform/render/camera.h"
#include "platform/render/icon_painter.h"
#include "platform/render/light.h"
#include "platform/render/look_fade.h"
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
using rooms::Place;
using rooms::Solid;

const Color kGrass = Hex(0x8BD45E);
const Color kHillNear = Hex(0x6FC24F);
const Color kHillFar = Hex(0x9BD88A);
const Color kRock = Hex(0x9A8F86);
const Color kRockDark = Hex(0x7D736B);
const Color kWater = Hex(0x5EC3F2);
const Color kTrunk = Hex(0x8A5A33);

ep::AudioSource& LoopingSound(ep::GameObject& o, const char* clip) {
  auto& source = o.AddComponent<ep::AudioSource>();
  source.SetClip(sounds::Clip(clip));
  source.SetLoop(sounds::Loops(clip));
  return source;
}

void Hills() {
  Solid(PrimitiveType::Plane, "Meadow", {{0, 0, 14}, {8, 1, 4}}, kGrass);
  struct Hill {
    Vec3 at, size;
    Color color;
  };
  const Hill hills[] = {
      {{-16, -2.5f, 34}, {30, 12, 14}, kHillFar},  {{10, -3, 38}, {36, 14, 14}, kHillFar},
      {{28, -2, 30}, {22, 10, 12}, kHillFar},      {{-22, -1.5f, 20}, {20, 6, 10}, kHillNear},
      {{20, -1.8f, 18}, {18, 5.5f, 9}, kHillNear},
  };
  int i = 0;
  for (const Hill& h : hills)
    Solid(PrimitiveType::Sphere, "Hill " + std::to_string(i++), {h.at, h.size}, h.color);
  // A few flower dots across the grass.
  const Color petals[] = {Hex(0xFFF27A), Hex(0xFF9BC8), Hex(0xFFFFFF), Hex(0xC18BFF)};
  for (int f = 0; f < 14; ++f) {
    const float x = -9.0f + 1.35f * f + (f % 3) * 0.4f;
    const float z = -2.5f + (f * 37 % 11) * 0.6f;
    Solid(PrimitiveType::Sphere, "Flower", {{x, 0.08f, z}, Vec3(0.22f)}, petals[f % 4]);
  }
}

// The cliff on the right with the waterfall over its face and a pool at its foot.
void Cliff(NatureProps& props) {
  ep::GameObject& cliff = rooms::Group("Cliff", {{8.6f, 0, 7}});
  ep::Transform* c = &cliff.transform();
  Solid(PrimitiveType::Cube, "Cliff Face", {{0, 3.2f, 0.6f}, {5, 6.4f, 2.4f}}, kRock, c);
  Solid(PrimitiveType::Cube, "Cliff Ledge", {{0.2f, 6.5f, 0.4f}, {5.6f, 0.4f, 2.8f}}, kRockDark, c);
  Solid(PrimitiveType::Sphere, "Cliff Top", {{0.4f, 6.9f, 0.8f}, {6, 1.6f, 3.2f}}, kHillNear, c);
  Solid(PrimitiveType::Sphere, "Boulder", {{-2.6f, 0.5f, -1.2f}, {1.6f, 1.1f, 1.3f}}, kRockDark, c);
  Solid(PrimitiveType::Cylinder, "Pool", {{-0.2f, 0.02f, -1.4f}, {4.4f, 0.02f, 2.2f}}, kWater, c);

  ep::GameObject& fall = rooms::Group("waterFall", {{-0.2f, 6.3f, -0.75f}}, c);
  auto& ps = fall.AddComponent<ep::ParticleSystem>();
  art::Waterfall(ps);
  ps.boxSize = {1.8f, 0.05f, 0.2f};
  ps.startLifetime = {1.05f, 1.2f};  // reaches the pool from the ledge
  if (fall.transform().childCount() > 0)
    fall.transform().GetChild(0).SetLocalPosition({0, -6.1f, -0.2f});
  LoopingSound(fall, "waterfall");
  fall.SetActive(false);
  props.waterFall = fall;
}

// Each tree grows from a sapling to full size on the trees button; the group carries the
// rustling sound.
void Trees(NatureProps& props) {
  ep::GameObject& group = rooms::Group("Tree Grove", {});
  auto& sound = group.AddComponent<ep::AudioSource>();
  sound.SetClip(sounds::Clip("trees"));
  struct Tree {
    Vec3 at;
    float size;
    Color leaves;
  };
  const Tree trees[] = {
      {{-7.6f, 0, 4.5f}, 1.25f, Hex(0x4FA83D)}, {{-4.6f, 0, 7}, 1.0f, Hex(0x5DBB46)},
      {{3.8f, 0, 5.5f}, 1.1f, Hex(0x48A03A)},   {{-10.5f, 0, 9}, 1.4f, Hex(0x3F9636)},
      {{12.5f, 0, 11}, 1.3f, Hex(0x54B043)},
  };
  int i = 0;
  for (const Tree& t : trees) {
    ep::GameObject& tree = rooms::Group("Tree " + std::to_string(i++), {t.at}, &group.transform());
    ep::Transform* tt = &tree.transform();
    Solid(PrimitiveType::Cylinder, "Trunk", {{0, 1.2f, 0}, {0.45f, 1.2f, 0.45f}}, kTrunk, tt);
    Solid(PrimitiveType::Sphere, "Crown", {{0, 3.1f, 0}, {2.6f, 2.4f, 2.4f}}, t.leaves, tt);
    Solid(PrimitiveType::Sphere, "Crown Left", {{-0.8f, 2.5f, -0.2f}, {1.6f, 1.5f, 1.5f}}, t.leaves,
          tt);
    Solid(PrimitiveType::Sphere, "Crown Right", {{0.85f, 2.6f, -0.1f}, {1.7f, 1.6f, 1.6f}},
          t.leaves, tt);
    auto& grow = tree.AddComponent<ep::TweenScale>();
    grow.from = Vec3(0.3f * t.size);
    grow.to = Vec3(t.size);
    grow.duration = 1.4f;
    grow.ease = ep::Tween::Ease::Overshoot;
    grow.SetEnabled(false);
    grow.Sample(0);
    props.trees.emplace_back(grow);
  }
}

// The sky follows the weather: blue when clear, greyer under clouds, a dark storm for the
// rain (so the lightning shows), a pale winter grey for the snow. Sky and sun ease into
// each new look together (the camera's LookFade), a share of 1.5 a second of what is left.
class WeatherSky : public ep::Component {
 public:
  static constexpr float kEaseRate = 1.5f;
  ep::Ref<ep::Light> sun;

  void OnUpdate() override {
    const auto* panel = VirtualRealityPanel::_instance.get();
    auto* fade = gameObject().GetComponent<ep::LookFade>();
    if (!panel || !fade) return;
    const int weather = std::clamp(panel->weather(), 0, 3);
    if (weather == shown_) return;
    shown_ = weather;
    struct Look {
      Color sky;
      float light;
    };
    const Look looks[] = {{Hex(0x8FD3FF), 0.6f},
                          {Hex(0x9FBCD6), 0.5f},
                          {Hex(0x4A5A74), 0.36f},
                          {Hex(0xC9D6E3), 0.5f}};
    const Look& want = looks[weather];
    fade->Start(want.sky, {{sun, want.light}}, kEaseRate);
  }

 private:
  int shown_ = VirtualRealityPanel::kClear;  // the look the stage is built in
};

}  // namespace

ep::MeshRenderer& Part(PrimitiveType type, const std::string& name, const Place& place, Color color,
                       ep::Transform* parent) {
  return rooms::Shape(ep::SharedPrimitive(type), name, place, color, parent);
}

void BuildStage(NatureProps& props) {
  ep::GameObject& cam = ep::CreateObject("Main Camera");
  cam.SetTag(ep::Camera::kMainTag);
  auto& camera = cam.AddComponent<ep::Camera>();
  camera.fieldOfView = 40;
  camera.backgroundColor = Hex(0x8FD3FF);
  camera.farClip = 200;
  cam.transform().SetPosition({0, 3.4f, -13});
  cam.transform().SetEulerAngles({6, 0, 0});

  ep::GameObject& sun = ep::CreateObject("Sun Light");
  auto& key = sun.AddComponent<ep::Light>();
  key.intensity = 0.6f;
  key.color = Hex(0xFFF4E0);
  sun.transform().SetEulerAngles({42, -30, 0});
  cam.AddComponent<ep::LookFade>();
  cam.AddComponent<WeatherSky>().sun = key;
  auto& disc = Solid(PrimitiveType::Sphere, "Sun", {{-15, 15, 40}, Vec3(3.2f)}, Hex(0xFFE27A));
  rooms::Unlit(disc);

  // The holder stands so that the pet's place under it is kPetSpot in the world.
  ep::GameObject& holder = ep::CreateObject("characterParent");
  holder.transform().SetEulerAngles({0, kHolderYaw, 0});
  holder.transform().SetLocalScale(Vec3(kHolderScale));
  holder.transform().SetPosition(
      kPetSpot - holder.transform().TransformDirection(kOutdoorPlace * kHolderScale));
  props.characterParent = holder;

  ep::GameObject& zs = ep::CreateObject("sleepParticles");
  zs.transform().SetPosition(kPetSpot + Vec3(0.6f, 2.2f, 0));
  auto& sleep = zs.AddComponent<ep::ParticleSystem>();
  art::SleepZs(sleep);
  // Seen from further than in the bedroom and against the sky: bigger, in night blue.
  sleep.startSize = {0.55f, 0.75f};
  sleep.startSpeed = {0.5f, 0.7f};
  const ep::Color night = Hex(0x3A4A9A);
  sleep.colorOverLifetime.keys = {{0, {night.r, night.g, night.b, 0}},
                                  {0.15f, night},
                                  {0.75f, night},
                                  {1, {night.r, night.g, night.b, 0}}};
  sleep.playOnAwake = false;
  props.sleepParticles = sleep;
}

void BuildLandscape(NatureProps& props) {
  Hills();
  Cliff(props);
  Trees(props);
  // The trampoline on the meadow, to the pet's left.
  ep::GameObject& trampoline = rooms::Group("Trampoline", {{-5.4f, 0, 1.2f}});
  ep::Transform* t = &trampoline.transform();
  Solid(PrimitiveType::Cylinder, "Trampoline Mat", {{0, 0.55f, 0}, {2.4f, 0.05f, 2.4f}},
        Hex(0x2B2B3A), t);
  auto& rim = rooms::Shape(std::make_shared<ep::Mesh>(ep::BuildTorus(1.25f, 0.12f, 28, 10)),
                           "Trampoline Rim", {{0, 0.6f, 0}}, Hex(0x4FB8FF), t);
  rooms::Shiny(rim, 0.4f);
  for (int leg = 0; leg < 4; ++leg) {
    const float x = leg % 2 ? 0.9f : -0.9f, z = leg / 2 ? 0.9f : -0.9f;
    Solid(PrimitiveType::Cylinder, "Trampoline Leg", {{x, 0.28f, z}, {0.1f, 0.28f, 0.1f}},
          Hex(0x7B8594), t);
  }
  props.trampoline = trampoline;
}

}  // namespace echopet::nature
