// The pets of the nature scene ("CatVirtual", "DogVirtual", "OwlVirtual",
// "TurtleVirtual"): the asset kit's models (their layer-8 touch zones and every clip) with
// their touch reactions and reaction clips, a voice, and a stride that makes the run and
// the walk back of the dinosaur walk-through cover ground.
#include "common/characters.h"
#include "nature/detect_actions_virtual.h"
#include "nature/outdoor_character.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/objects.h"
#include "platform/core/time.h"
#include "scenes/characters/character_clips.h"
#include "scenes/characters/character_model.h"
#include "scenes/characters/reaction_clips.h"
#include "scenes/nature/nature_design.h"

namespace echopet::nature {
namespace {

// Moves the pet while its run or walk clip plays: running straight ahead, walking back
// towards its place under the holder. Speeds are in the holder's units.
class OutdoorStride : public ep::Component {
 public:
  float runSpeed = 6, walkSpeed = 10;

  void OnUpdate() override {
    auto* player = gameObject().GetComponent<ep::ClipPlayer>();
    if (!player) return;
    ep::Transform& t = transform();
    const float dt = ep::Time::deltaTime();
    if (player->IsPlaying(characters::clips::kRun)) {
      // The model looks along its local -z.
      const ep::Vec3 ahead = t.localRotation() * ep::Vec3(0, 0, -1);
      t.SetLocalPosition(t.localPosition() + ahead * (runSpeed * dt));
    } else if (player->IsPlaying(characters::clips::kWalk)) {
      ep::Vec3 home = kOutdoorPlace - t.localPosition();
      home.y = 0;
      const float left = glm::length(home);
      if (left < 0.3f) return;
      const ep::Vec3 way = home / left;
      t.SetLocalEulerAngles({0, glm::degrees(std::atan2(-way.x, -way.z)), 0});
      t.SetLocalPosition(t.localPosition() + way * std::min(left, walkSpeed * dt));
    }
  }
};

void BuildOutdoorPet(ep::GameObject& root, int characterNo) {
  const characters::CharacterModel model = characters::BuildCharacterModel(root, characterNo);
  if (auto* player = model.player.get()) player->SetDefaultClip(model.clips.idle);
  const MyAnimations& animations = characters::AddMyAnimations(root, model);
  auto& touches = root.AddComponent<DetectActionsVirtual>();
  touches.idleAnim = animations.idleAnim;
  touches.tickleAnim = animations.tickleAnim;
  touches.hitAnim = animations.hitStartAnim;
  touches.slapAnimLeft = animations.slapAnimLeft;
  touches.slapAnimRight = animations.slapAnimRight;
  touches.hitCompleteAnim = animations.hitCompleteAnim;
  touches.fartAnim = animations.fartAnim;
  // The pet's voice: its screams and sounds of the outdoor actions.
  root.AddComponent<ep::AudioSource>().SetLoop(true);
  root.AddComponent<OutdoorStride>();
}

}  // namespace

void RegisterNatureTemplates() {
  for (int n = 0; n < kCharacterCount; ++n)
    ep::RegisterTemplate(kNatureTemplates[static_cast<size_t>(n)],
                         [n](ep::GameObject& root) { BuildOutdoorPet(root, n); });
  RegisterBirdTemplate();
}

}  // namespace echopet::nature
