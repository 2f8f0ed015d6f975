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
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/icon_painter.h"
#include "platform/render/primitives.h"
#include "platform/render/renderer.h"
#include "voice/voice_recognition_repeating.h"

namespace echopet {
namespace {

// Where each pet stands when woken in the bedroom: on the rug in front of the bed,
// facing the player.
struct AwakePose {
  ep::Vec3 position, euler;
};
const std::array<AwakePose, kCharacterCount> kAwakeInBed = {{
    {{2.55f, -1.3f, 1.1f}, {0, -18, 0}},
    {{2.6f, -1.3f, 1.1f}, {0, -18, 0}},
    {{2.55f, -1.3f, 1.1f}, {0, -24, 0}},
    {{2.55f, -1.3f, 1.1f}, {0, -18, 0}},
}};

// On the toilet, behind the bathroom door.
const ep::Vec3 kOnTheLoo{4.72f, -3.55f, 1.55f};
constexpr float kLooScale = 0.85f;

ep::ClipHandle CopyOfClip(ep::ClipPlayer* clips, const char* name) {
  const ep::ClipState* state = clips ? clips->State(name) : nullptr;
  if (!state) return nullptr;
  return std::make_shared<const ep::AnimationClip>(state->clip());
}

ep::BoxCollider* ZoneCollider(ep::GameObject& root, const char* bone) {
  ep::Transform* t = root.transform().Find(bone);
  if (!t) {
    for (ep::BoxCollider* c : root.GetComponentsInChildren<ep::BoxCollider>(true))
      if (c->gameObject().name() == bone) return c;
    return nullptr;
  }
  return t->gameObject().GetComponent<ep::BoxCollider>();
}

ep::Transform* Bone(ep::GameObject& root, const char* name) {
  if (ep::BoxCollider* zone = ZoneCollider(root, name)) return &zone->transform();
  return nullptr;
}

// Foam patches across the chest and belly; washing lays them on and rinses them off.
void AddSoapPatches(ep::GameObject& root) {
  ep::Transform* spine = Bone(root, "Bip01 Spine1");
  ep::GameObject& group = ep::CreateObject("Soap", spine ? spine : &root.transform());
  group.SetLayer(0);
  group.AddComponent<MySoap>();
  const ep::Vec3 spots[] = {
      {0, 0.15f, -0.62f},      {-0.36f, -0.1f, -0.5f}, {0.36f, -0.1f, -0.5f},
      {-0.2f, -0.45f, -0.55f}, {0.22f, -0.5f, -0.52f}, {0, 0.55f, -0.45f},
  };
  int i = 0;
  for (const ep::Vec3& at : spots) {
    ep::GameObject& patch = ep::CreateObject("paste", &group.transform());
    patch.SetLayer(0);
    patch.transform().SetLocalPosition(at);
    patch.transform().SetLocalEulerAngles({0, 0, 37.0f * i++});
    auto& foam = patch.AddComponent<ep::SpriteRenderer>("soap-foam");
    foam.pixelsPerUnit = 150;
    foam.sortingOrder = 3;
    patch.AddComponent<ep::BoxCollider>().SetSize({0.42f, 0.42f, 0.3f});
  }
}

// A striped towel wrapped round the head, shown during the towel reaction.
ep::GameObject& AddTowel(ep::GameObject& root) {
  ep::Transform* head = Bone(root, "Bip01 Head");
  ep::GameObject& towel = ep::CreateObject("Towel", head ? head : &root.transform());
  towel.SetLayer(0);
  towel.transform().SetLocalPosition({0, 0.55f, 0.05f});
  const ep::Color pink = ep::Hex(0xFF8FB8), cream = ep::Hex(0xFFF4E6);
  ep::AddPart(towel.transform(),
              {ep::PrimitiveType::Sphere, {0, 0, 0}, {1.7f, 0.75f, 1.5f}, pink, {}, "Towel Wrap"});
  ep::AddPart(towel.transform(), {ep::PrimitiveType::Cylinder,
                                  {0, -0.05f, 0},
                                  {1.72f, 0.06f, 1.52f},
                                  cream,
                                  {},
                                  "Towel Stripe"});
  ep::AddPart(towel.transform(), {ep::PrimitiveType::Sphere,
                                  {0.15f, 0.35f, 0.1f},
                                  {0.75f, 0.5f, 0.7f},
                                  pink,
                                  {0, 0, -25},
                                  "Towel Knot"});
  towel.SetActive(false);
  return towel;
}

void FinishCharacter(ep::GameObject& root, int n) {
  auto* clips = root.GetComponent<ep::ClipPlayer>();
  if (!clips) ep::LogError("character " + std::to_string(n) + " has no clip player");

  auto& actions = root.AddComponent<DetectActions>();
  actions.idleAnim = CopyOfClip(clips, clip_names::kIdle);
  actions.tickleAnim = CopyOfClip(clips, clip_names::kTickle);
  actions.hitAnim = CopyOfClip(clips, clip_names::kHitStart);
  actions.fartAnim = CopyOfClip(clips, clip_names::kFart);
  actions.slapAnimLeft = CopyOfClip(clips, clip_names::kSlapLeft);
  actions.slapAnimRight = CopyOfClip(clips, clip_names::kSlapRight);
  actions.successAnim = CopyOfClip(clips, clip_names::kSuccess);
  actions.hitCompleteAnim = CopyOfClip(clips, clip_names::kHit);
  actions.listenAnim = CopyOfClip(clips, clip_names::kListen);
  actions.towelAnim = CopyOfClip(clips, clip_names::kTowel);
  actions.myPoitionInLoo = kOnTheLoo;
  actions.myScaleInLoo = ep::Vec3(kLooScale);
  actions.myPosAwakeInBed = kAwakeInBed[n].position;
  actions.myRotAwakeInBed = kAwakeInBed[n].euler;
  actions.myTowel = AddTowel(root);

  auto& animations = root.AddComponent<MyAnimations>();
  animations.idleAnim = actions.idleAnim;
  animations.tickleAnim = actions.tickleAnim;
  animations.hitStartAnim = actions.hitAnim;
  animations.slapAnimLeft = actions.slapAnimLeft;
  animations.slapAnimRight = actions.slapAnimRight;
  animations.hitCompleteAnim = actions.hitCompleteAnim;
  animations.fartAnim = actions.fartAnim;

  auto& colliders = root.AddComponent<MyColliders>();
  colliders.head = ZoneCollider(root, "Bip01 Head");
  colliders.tummy = ZoneCollider(root, "Bip01 Spine1");
  colliders.leftCheek = ZoneCollider(root, "Eye Left");
  colliders.rightCheek = ZoneCollider(root, "Eye Right");
  // The whole body, for landing on the trampoline; off the touch layer.
  ep::GameObject& body = ep::CreateObject("Body Collider", &root.transform());
  body.SetLayer(0);
  auto& box = body.AddComponent<ep::BoxCollider>();
  box.SetCenter({0, 1.4f, 0});
  box.SetSize({1.8f, 2.8f, 1.6f});
  colliders.body = box;

  // Stays where the rooms put it until an activity hands it to gravity.
  auto& rigid = root.AddComponent<ep::RigidBody>();
  rigid.SetUseGravity(false);
  rigid.SetConstraints(ep::Constraints::FreezeAll);

  AddSoapPatches(root);
  root.AddComponent<ep::AudioSource>();  // the listening source
  root.AddComponent<VoiceRecognitionRepeating>();
  root.transform().SetLocalScale(ep::Vec3(n == kCat ? 1.2f : 1.0f));
}

}  // namespace

void RegisterRoomCharacters(CharacterModelBuilder buildModel) {
  if (!buildModel) return;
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
    ep::RegisterTemplate(e.name, [buildModel, n = e.characterNo](ep::GameObject& root) {
      buildModel(root, n);
      FinishCharacter(root, n);
    });
}

}  // namespace echopet
