// The living background: butterfly swarms over the meadow and flocks of birds circling
// high above the hills, each bird flapping, gliding or beating fast by turns.
#include <memory>
#include <string>

#include "nature/swarm.h"
#include "platform/anim/animator.h"
#include "platform/core/objects.h"
#include "platform/render/icon_painter.h"
#include "scenes/art/particle_presets.h"
#include "scenes/nature/nature_design.h"
#include "scenes/rooms/room_kit.h"

namespace echopet::nature {
namespace {

using ep::Color;
using ep::Hex;
using ep::PrimitiveType;
using ep::Vec3;

// Each wing starts raised, is lowest at half the period and is raised again at the end; first and
// last keys match, so the loop has no jump. The right wing gets the negated angles as a mirror:
// for Flap the left goes 40, -35, 40 degrees at 0, 0.25 and 0.5 s while the right goes -40, 35,
// -40.
ep::AnimationClip WingBeat(const char* name, float period, float up, float down) {
  ep::AnimationClip clip(name, ep::WrapMode::Loop);
  clip.SetInterpolation(ep::Interpolation::Ease);
  for (const char* wing : {"Wing L", "Wing R"}) {
    // Index 5 is the letter after "Wing "; the names must match the groups BuildBird makes, or the
    // clip has nothing to turn.
    const float side = wing[5] == 'L' ? 1.0f : -1.0f;
    clip.Rotation(wing, 0, Vec3(0, 0, up * side))
        .Rotation(wing, period / 2, Vec3(0, 0, down * side))
        .Rotation(wing, period, Vec3(0, 0, up * side));
  }
  clip.SetLength(period);
  return clip;
}

// Flap, glide, beat fast; after each, a short "NewAnim" state where the bird draws the
// next one.
std::shared_ptr<const ep::AnimatorController> BirdController() {
  // Built once, when the first bird asks, then shared; it is const so that no bird can change the
  // states of the others.
  static std::shared_ptr<const ep::AnimatorController> shared = [] {
    auto c = std::make_shared<ep::AnimatorController>();
    c->AddInt("AnimNum");
    ep::AnimatorLayer& base = c->AddLayer("Base Layer");
    const char* states[] = {"Flap", "Glide", "FastFlap"};
    ep::AnimationClip clips[] = {WingBeat("Flap", 0.5f, 40, -35), WingBeat("Glide", 1.6f, 8, -6),
                                 WingBeat("FastFlap", 0.22f, 45, -40)};
    for (int i = 0; i < 3; ++i) base.AddState(states[i]).SetClip(std::move(clips[i]));
    // Longer than the fade into it, so the bird has drawn before the choice is made.
    base.AddState("Choose").SetTag("NewAnim").emptyLength = 0.25f;
    // Exit times count clip lengths: Flap lasts 2 x 0.5 = 1 s, Glide 1.6 s, FastFlap 4 x 0.22 =
    // 0.88 s.
    for (int i = 0; i < 3; ++i) {
      // Two, one and four beats of each before choosing again.
      base.AddTransition(states[i], "Choose")
          .SetExitTime(i == 1   ? 1.0f
                       : i == 0 ? 2.0f
                                : 4.0f)
          .SetDuration(0.05f);
      // A state's index is the AnimNum that picks it, so the two must stay in step; a value
      // outside 0 to 2 matches no transition and leaves the bird in Choose.
      base.AddTransition("Choose", states[i])
          .When("AnimNum", ep::Compare::Equals, i)
          .SetExitTime(1)
          .SetDuration(0.15f);
    }
    return c;
  }();
  return shared;
}

void BuildBird(ep::GameObject& root) {
  const Color body = Hex(0x3A4A6B), wing = Hex(0x566A94), beak = Hex(0xFFB000);
  ep::Transform* t = &root.transform();
  Part(PrimitiveType::Sphere, "Bird Body", {{0, 0, 0}, {0.35f, 0.3f, 0.7f}}, body, t);
  Part(PrimitiveType::Sphere, "Bird Head", {{0, 0.1f, -0.38f}, Vec3(0.26f)}, body, t);
  Part(PrimitiveType::Cone, "Bird Beak", {{0, 0.08f, -0.56f}, {0.08f, 0.16f, 0.08f}, {-90, 0, 0}},
       beak, t);
  for (const char* side : {"Wing L", "Wing R"}) {
    const float s = side[5] == 'L' ? 1.0f : -1.0f;
    // The group is the shoulder the clip turns. The feathers lie 0.42 out and are 0.85 wide, so
    // their inner edge meets the pivot and the wing swings from its root, not its middle.
    ep::GameObject& w = rooms::Group(side, {{0.12f * s, 0.06f, 0}}, t);
    Part(PrimitiveType::Sphere, "Feathers", {{0.42f * s, 0, 0.02f}, {0.85f, 0.06f, 0.36f}}, wing,
         &w.transform());
  }
  root.transform().SetLocalScale(Vec3(0.55f));
  auto& animator = root.AddComponent<ep::Animator>();
  animator.SetController(BirdController());
  auto& flock = root.AddComponent<BirdSwarm>();
  flock.speedX = 40;
  flock.speedY = 70;
  flock.speedZ = 50;
  flock.amplitudeX = 0.25f;
  flock.amplitudeY = 0.35f;
  flock.amplitudeZ = 0.25f;
}

void Flocks() {
  struct Flock {
    Vec3 centre;
    float radius, speed;
    int birds;
  };
  const Flock flocks[] = {
      {{-6, 9.5f, 22}, 7, 18, 6}, {{8, 11, 28}, 9, -14, 7}, {{0, 13, 40}, 12, 10, 5}};
  int i = 0;
  for (const Flock& f : flocks) {
    // The swarm hangs off this centre at the flock's radius, so turning the centre carries it
    // round a circle.
    ep::GameObject& centre = rooms::Group("SwarmCenter " + std::to_string(i++), {f.centre});
    centre.AddComponent<SwarmCenter>().speed = f.speed;
    // Birds fly along their -z; the centre turns the other way for a negative speed.
    ep::GameObject& swarmObject =
        rooms::Group("Swarm", {{f.radius, 0, 0}, Vec3(1), {0, f.speed < 0 ? 180.0f : 0, 0}},
                     &centre.transform());
    auto& swarm = swarmObject.AddComponent<Swarm>();
    swarm.bird = kBirdTemplate;
    swarm.birdsCount = f.birds;
    swarm.swarmRadius = 3;
    swarm.birdsDistance = 1;
    swarm.amplitude = 0.6f;
    swarm.speed = 45;
  }
}

}  // namespace

// The swarms name the bird by this template, so it has to be registered before one is made;
// RegisterNatureTemplates does it along with the pets.
void RegisterBirdTemplate() {
  ep::RegisterTemplate(kBirdTemplate, BuildBird);
}

void BuildCreatures(NatureProps& props) {
  const Vec3 swarms[] = {{-3.5f, 1.6f, -0.5f}, {3.2f, 1.9f, 2.5f}, {-8, 2.2f, 6}};
  int i = 0;
  for (const Vec3& at : swarms) {
    ep::GameObject& o = ep::CreateObject("butterflies " + std::to_string(i++));
    o.transform().SetPosition(at);
    auto& ps = o.AddComponent<ep::ParticleSystem>();
    art::Butterflies(ps);
    // Set after the preset, so that these sizes win over its own.
    ps.boxSize = {4, 1.2f, 2};
    ps.startSize = {0.35f, 0.5f};
    // Left off, and reachable through props.butterflies; the flocks below are left on.
    o.SetActive(false);
    props.butterflies.emplace_back(ps);
  }
  Flocks();
}

}  // namespace echopet::nature
