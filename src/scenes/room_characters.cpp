#include "scenes/room_characters.h"

#include <array>
#include <string>

#include "character/detect_actions.h"
#include "character/my_animations.h"
#include "character/my_colliders.h"
#include "character/my_soap.h"
#include "common/characters.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/objects.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderer.h"
#include "scenes/characters/character_model.h"
#include "scenes/characters/reaction_clips.h"
#include "voice/voice_recognition_repeating.h"

namespace echopet {
namespace {

using characters::CopyOfClip;

// Where each pet stands when woken in the bedroom: on the rug in front of the bed's foot,
// turned a little toward the bed, wholly in view.
struct AwakePose {
  ep::Vec3 position, euler;
};
const std::array<AwakePose, kCharacterCount> kAwakeInBed = {{
    {{0.3f, -1.3f, 0.5f}, {0, -12, 0}},
    {{0.3f, -1.3f, 0.5f}, {0, -12, 0}},
    {{0.3f, -1.3f, 0.5f}, {0, -16, 0}},
    {{0.3f, -1.3f, 0.5f}, {0, -12, 0}},
}};

constexpr float kPetMass = 2;

// On the toilet, behind the closed bathroom door (the door stands at z 1.75, the bowl's
// front at 2.3).
const ep::Vec3 kOnTheLoo{4.85f, -3.7f, 3.0f};
constexpr float kLooScale = 0.75f;

// Foam patches across the chest and belly; washing lays them on and rinses them off.
void AddSoapPatches(ep::GameObject& root, ep::Transform* chest) {
  ep::GameObject& group = ep::CreateObject("Soap", chest ? chest : &root.transform());
  group.AddComponent<MySoap>();
  // In front of the chest and belly: flat foam facing the player, which shows on round
  // and slim pets alike.
  const ep::Vec3 spots[] = {
      {0, 0.1f, -1.0f},        {-0.45f, -0.05f, -0.85f}, {0.45f, -0.05f, -0.85f},
      {-0.24f, -0.5f, -0.95f}, {0.26f, -0.55f, -0.95f},  {0, 0.55f, -0.85f},
  };
  int i = 0;
  for (const ep::Vec3& at : spots) {
    ep::GameObject& patch = ep::CreateObject("paste", &group.transform());
    patch.transform().SetLocalPosition(at);
    patch.transform().SetLocalEulerAngles({0, 0, 37.0f * i++});
    auto& foam = patch.AddComponent<ep::SpriteRenderer>("soap-foam");
    foam.pixelsPerUnit = 100;
    foam.sortingOrder = 3;
    // Off the touch layer: a hidden patch keeps its collider and must not hide a zone.
    patch.AddComponent<ep::BoxCollider>().SetSize({0.6f, 0.6f, 0.3f});
  }
}

void FinishCharacter(ep::GameObject& root, const characters::CharacterModel& model) {
  const int n = model.characterNo;
  const ep::ClipPlayer* clips = model.player.get();
  const characters::CharacterClips& names = model.clips;

  const MyAnimations& animations = characters::AddMyAnimations(root, model);
  auto& actions = root.AddComponent<DetectActions>();
  actions.idleAnim = animations.idleAnim;
  actions.tickleAnim = animations.tickleAnim;
  actions.hitAnim = animations.hitStartAnim;
  actions.fartAnim = animations.fartAnim;
  actions.slapAnimLeft = animations.slapAnimLeft;
  actions.slapAnimRight = animations.slapAnimRight;
  actions.successAnim = CopyOfClip(clips, names.success);
  actions.hitCompleteAnim = animations.hitCompleteAnim;
  actions.listenAnim = CopyOfClip(clips, names.listen);
  actions.towelAnim = CopyOfClip(clips, names.towel);
  actions.myPoitionInLoo = kOnTheLoo;
  actions.myScaleInLoo = ep::Vec3(kLooScale);
  actions.myShadow = model.shadow;
  actions.myPosAwakeInBed = kAwakeInBed[n].position;
  actions.myRotAwakeInBed = kAwakeInBed[n].euler;
  actions.myTowel = model.towel;

  auto& colliders = root.AddComponent<MyColliders>();
  colliders.head = model.head;
  colliders.tummy = model.spine;
  colliders.leftCheek = model.leftEye;
  colliders.rightCheek = model.rightEye;
  colliders.body = model.body;

  // Stays where the rooms put it until the trampoline frees its height; then the scene's
  // gravity and the bounce force (which this mass answers) make the bounces.
  auto& rigid = root.AddComponent<ep::RigidBody>();
  rigid.SetMass(kPetMass);
  rigid.SetConstraints(ep::Constraints::FreezeAll);

  AddSoapPatches(root, model.spine ? &model.spine->transform() : nullptr);
  // The listening source plays the live microphone clip for measuring only: the player
  // never hears their own voice echoed back as they speak.
  root.AddComponent<ep::AudioSource>().SetRoute(ep::AudioRoute::MeasureOnly);
  auto& voice = root.AddComponent<VoiceRecognitionRepeating>();
  voice.idleAnim = model.clips.idle;
  voice.myTalkAnimations = model.clips.talk;
  if (!model.clips.talk.empty()) voice.talkAnim = model.clips.talk.front();
  root.transform().SetLocalScale(ep::Vec3(n == kCat ? 1.2f : 1.0f));
}

}  // namespace

void RegisterRoomCharacters() {
  struct Entry {
    const char* name;
    int characterNo;
  };
  const Entry entries[] = {{kRoomTemplates[kDog], kDog},
                           {kRoomTemplates[kOwl], kOwl},
                           {kRoomTemplates[kTurtle], kTurtle},
                           {kRoomTemplates[kCat], kCat},
                           {kCarouselTemplates[kCat], kCat}};
  for (const Entry& e : entries)
    ep::RegisterTemplate(e.name, [n = e.characterNo](ep::GameObject& root) {
      FinishCharacter(root, characters::BuildCharacterModel(root, n));
    });
}

}  // namespace echopet
