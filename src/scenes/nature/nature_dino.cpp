// The dinosaur: a friendly green giant of primitives whose walk clip carries it across the
// meadow from the right, sends the pet walking back once it has passed, and ends the
// walk-through at the far left.
#include "nature/dino_move.h"
#include "platform/anim/clip_player.h"
#include "platform/core/objects.h"
#include "platform/render/icon_painter.h"
#include "scenes/nature/nature_design.h"
#include "scenes/rooms/room_kit.h"
#include "scenes/sounds/sound_bank.h"

namespace echopet::nature {
namespace {

using ep::Color;
using ep::Hex;
using ep::PrimitiveType;
using ep::Vec3;

constexpr const char* kWalkClip = "DinoWalk";
constexpr float kWalkSeconds = 10;
// The path scales by 0.25 from x = 3, so in the world the walk runs from 3 + 41 x 0.25 = 13.25 to
// 3 - 64 x 0.25 = -13.
constexpr float kStartX = 41, kEndX = -64;  // along the path, in its units
// At an even pace of 10.5 path units a second the dinosaur is then at 41 - 65.1 = -24.1, world x
// about -3, with the pet at -1.2. The time is fixed: change kWalkSeconds or the ends and it must
// be worked out again.
constexpr float kTurnBackAt = 6.2f;         // seconds: well past the pet

// Plays the walk from its start each time the dinosaur is switched on.
class WalkOnEnable : public ep::Component {
 public:
  void OnEnable() override {
    if (auto* player = gameObject().GetComponent<ep::ClipPlayer>()) player->Play(kWalkClip);
  }
};

// The groups are joints that WalkClip finds by name, so their names must match the clip's. The
// legs hang from the body and not from the hips, so the hips can bob without lifting the feet.
void BuildModel(ep::Transform& body) {
  const Color skin = Hex(0x6CC24A), belly = Hex(0xD9F2A0), spikes = Hex(0xFF9B3D);
  // The dinosaur walks towards -x: its head is on that side.
  ep::GameObject& hips = rooms::Group("Dino Hips", {{0, 2.2f, 0}}, &body);
  ep::Transform* h = &hips.transform();
  Part(PrimitiveType::Sphere, "Dino Body", {{0, 0.3f, 0}, {3.6f, 2.4f, 2.2f}}, skin, h);
  Part(PrimitiveType::Sphere, "Dino Belly", {{-0.4f, 0.05f, -0.55f}, {2.4f, 1.7f, 1.3f}}, belly, h);
  ep::GameObject& neck = rooms::Group("Dino Neck", {{-1.5f, 1.1f, 0}}, h);
  ep::Transform* n = &neck.transform();
  Part(PrimitiveType::Capsule, "Dino Neck Part",
       {{-0.4f, 0.6f, 0}, {0.9f, 0.8f, 0.9f}, {0, 0, -35}}, skin, n);
  ep::GameObject& head = rooms::Group("Dino Head", {{-0.9f, 1.5f, 0}}, n);
  ep::Transform* hd = &head.transform();
  Part(PrimitiveType::Sphere, "Dino Skull", {{-0.2f, 0, 0}, {1.6f, 1.1f, 1.1f}}, skin, hd);
  Part(PrimitiveType::Sphere, "Dino Snout", {{-0.85f, -0.2f, 0}, {1.0f, 0.7f, 0.85f}}, skin, hd);
  Part(PrimitiveType::Cube, "Dino Smile", {{-0.95f, -0.38f, -0.32f}, {0.7f, 0.06f, 0.08f}},
       Hex(0x2B3A2B), hd);
  for (float z : {-0.5f, 0.5f}) {
    Part(PrimitiveType::Sphere, "Dino Eye", {{-0.3f, 0.25f, z}, Vec3(0.34f)}, Hex(0xFFFFFF), hd);
    Part(PrimitiveType::Sphere, "Dino Pupil", {{-0.42f, 0.27f, z * 1.18f}, Vec3(0.17f)},
         Hex(0x1E1E2A), hd);
  }
  ep::GameObject& tail = rooms::Group("Dino Tail", {{1.6f, 0.1f, 0}}, h);
  Part(PrimitiveType::Cone, "Dino Tail Part", {{1.2f, -0.2f, 0}, {1.1f, 2.8f, 1.1f}, {0, 0, -80}},
       skin, &tail.transform());
  for (int i = 0; i < 4; ++i)
    Part(PrimitiveType::Cone, "Dino Spike",
         {{-1.1f + 0.75f * i, 1.55f - 0.08f * i, 0}, {0.45f, 0.6f, 0.3f}}, spikes, h);
  for (const char* side : {"Dino Leg L", "Dino Leg R"}) {
    const float z = side[9] == 'L' ? -0.7f : 0.7f;
    // The joint is at height 2 and the foot's lowest point at 2 - 1.85 - 0.2 = -0.05, so a
    // straight leg just meets the ground.
    ep::GameObject& leg = rooms::Group(side, {{0.2f, 2.0f, z}}, &body);
    Part(PrimitiveType::Capsule, "Dino Thigh", {{0, -0.9f, 0}, {0.85f, 0.9f, 0.85f}}, skin,
         &leg.transform());
    Part(PrimitiveType::Sphere, "Dino Foot", {{-0.25f, -1.85f, 0}, {1.1f, 0.4f, 0.8f}}, belly,
         &leg.transform());
  }
}

ep::AnimationClip WalkClip() {
  ep::AnimationClip clip(kWalkClip, ep::WrapMode::Once);
  clip.Position("", 0, {kStartX, 0, 0}).Position("", kWalkSeconds, {kEndX, 0, 0});
  const float step = 0.5f;  // one stomp a second, as the footsteps sound
  // Keys fall every 0.5 s from 0 to 10, 21 in all; the extra 0.01 keeps the last one in should the
  // sum come out a hair over. Even and odd keys mirror each other: at 1.5 s the index is 3, so the
  // left leg is at -22, the right at 22 and the hips up at 2.35.
  for (float t = 0; t <= kWalkSeconds + 0.01f; t += step) {
    const bool left = static_cast<int>(t / step) % 2 == 0;
    clip.Rotation("Dino Leg L", t, Vec3(0, 0, left ? 22.0f : -22.0f))
        .Rotation("Dino Leg R", t, Vec3(0, 0, left ? -22.0f : 22.0f))
        .Position("Dino Hips", t, {0, left ? 2.2f : 2.35f, 0})
        .Rotation("Dino Tail", t, Vec3(0, left ? 12.0f : -12.0f, 0))
        .Rotation("Dino Head", t, Vec3(0, 0, left ? 6.0f : -4.0f));
  }
  // The instance is looked up when the event fires, not when the clip is built, so without a
  // DinoMove nothing happens.
  clip.Event(kTurnBackAt, [](ep::GameObject&) {
    if (auto* dino = DinoMove::_instance.get()) dino->TurtleBack();
  });
  clip.Event(kWalkSeconds, [](ep::GameObject&) {
    if (auto* dino = DinoMove::_instance.get()) dino->ResetAll();
  });
  return clip;
}

ep::AudioSource& Sound(ep::GameObject& o, const char* clip) {
  auto& source = o.AddComponent<ep::AudioSource>();
  source.SetClip(sounds::Clip(clip));
  source.SetLoop(sounds::Loops(clip));
  return source;
}

}  // namespace

void BuildDino(NatureProps& props) {
  ep::GameObject& path = rooms::Group("Dino Path", {{3, 0, 4.5f}, Vec3(kDinoPathScale), {0, 0, 0}});
  // Stands where the clip's first key puts it, so it doesn't jump when the walk begins.
  ep::GameObject& dino = rooms::Group("myDino", {{kStartX, 0, 0}}, &path.transform());
  // Undoes the path's scale (4 x 0.25 = 1), so the model's sizes are world units while the walk is
  // in path units.
  ep::GameObject& body =
      rooms::Group("Dino Model", {{0, 0, 0}, Vec3(1 / kDinoPathScale)}, &dino.transform());
  BuildModel(body.transform());
  auto& player = dino.AddComponent<ep::ClipPlayer>();
  player.playAutomatically = false;
  player.AddClip(WalkClip());
  // Added after the clip, so that Play finds it whenever OnEnable runs.
  dino.AddComponent<WalkOnEnable>();
  dino.SetActive(false);
  props.myDino = dino;

  // The sounds stand apart from myDino, so switching the dinosaur off doesn't switch their objects
  // off with it.
  ep::GameObject& voices = ep::CreateObject("Dino Sounds");
  props.dinoRoar = Sound(ep::CreateObject("dinoRoar", &voices.transform()), "dinoRoar");
  props.dinoWalk = Sound(ep::CreateObject("dinoWalk", &voices.transform()), "dinoWalk");
  props.turtleScream = Sound(ep::CreateObject("turtleScream", &voices.transform()), "scream");
}

}  // namespace echopet::nature
